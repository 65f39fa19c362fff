// The number held by a spin edit of the look-up row (chapter, first and last
// verse): a whole number from a minimum to the notation's highest number.
#pragma once

#include <string_view>

#include "engine/references/reference.h"

namespace oramiq {

class SpinEditModel {
public:
    static constexpr int kMinimum = kLowestNumber;
    static constexpr int kMaximum = kHighestNumber;

    int Value() const { return value_; }
    int Minimum() const { return minimum_; }
    int Maximum() const { return kMaximum; }

    // Sets the value clamped to [Minimum, Maximum]; true when it changed.
    bool SetValue(int value);

    // A new minimum takes effect only when it differs from the old one and
    // lies below the maximum; a value below it rises to it.  True when the
    // value changed.
    bool SetMinimum(int minimum);

    // The value of the field's text: a whole number, clamped; an empty or
    // non-numeric text gives the minimum.  True when the value changed.
    bool SetFromText(std::string_view text);

private:
    int value_ = 1;
    int minimum_ = kMinimum;
};

}  // namespace oramiq
