// The tip of the notification-area icon: the application title, shortened
// where the system allows fewer characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace oramiq {

// The passage title followed by " - Oramiq": the title of the program's
// window in the task bar.
std::string ComposeApplicationTitle(std::string_view passageTitle);

// The application title of the passage title when it has at most `limit`
// characters.  Otherwise the passage title loses its end, back to the last
// whole word or reference that fits, marked by "…", and " - Oramiq" stays
// whole.  Windows-1251.
std::string ComposeTrayTip(std::string_view passageTitle, std::size_t limit);

}  // namespace oramiq
