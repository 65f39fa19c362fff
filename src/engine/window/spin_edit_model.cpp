/*
 * Holds a number between a movable minimum and a fixed maximum, and reports whether the value
 * changed.
 */
#include "engine/window/spin_edit_model.h"

#include <algorithm>

#include "texts/integer_text.h"

namespace oramiq {

bool SpinEditModel::SetValue(int value) {
    const int clamped = std::clamp(value, minimum_, kMaximum);
    if (clamped == value_) return false;
    value_ = clamped;
    return true;
}

bool SpinEditModel::SetMinimum(int minimum) {
    // A minimum at or above kMaximum is ignored, which keeps the bounds given to std::clamp in
    // order.
    if (minimum == minimum_ || minimum >= kMaximum) return false;
    minimum_ = minimum;
    if (value_ < minimum_) {
        value_ = minimum_;
        return true;
    }
    return false;
}

bool SpinEditModel::SetFromText(std::string_view text) {
    const auto parsed = ParseWholeNumber(text, HexPrefixes::Rejected);
    return SetValue(parsed ? *parsed : minimum_);
}

}  // namespace oramiq
