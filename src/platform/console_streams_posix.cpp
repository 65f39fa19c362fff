/*
 * Hands out the library's own streams, with no buffer of its own.
 */
#include "platform/console_streams.h"

#include <iostream>

namespace oramiq {

std::ostream& StandardOutput() { return std::cout; }

std::ostream& StandardError() { return std::cerr; }

}  // namespace oramiq
