// The standard output and error streams for UTF-8 text.
//
// On Windows, a stream that is a console gets its text through WriteConsoleW,
// so Cyrillic shows as Cyrillic whatever the console's code page; a stream
// that is redirected to a file or a pipe gets the UTF-8 bytes exactly as
// written, with "\n" line ends (no CR is added: the output is the same bytes
// as on every other system, which scripts and today's editors read as they
// are).  Elsewhere these are std::cout and std::cerr.
#pragma once

#include <ostream>

namespace oramiq {

std::ostream& StandardOutput();
std::ostream& StandardError();

}  // namespace oramiq
