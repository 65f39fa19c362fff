// The split of a header line of a version file: "#", key, "=", first value,
// ",", second value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace oramiq {

struct HeaderLineParts {
    std::string Key;
    std::string Value1;
    std::string Value2;
};

// Nothing for a line shorter than 4 characters.  The first character (the
// "#") never belongs to the key; it is not tested.
std::optional<HeaderLineParts> SplitHeaderLine(std::string_view line);

}  // namespace oramiq
