/*
 * Copies argv after its first entry; an empty argv gives no arguments.
 */
#include "platform/command_line.h"

namespace oramiq {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    if (argc < 1) return {};
    return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace oramiq
