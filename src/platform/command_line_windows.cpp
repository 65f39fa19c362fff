// The wide command line split by the system's own rules (the rules of the C
// runtime's argv: quotes, backslashes before quotes), each argument converted
// from UTF-16 to UTF-8.
#include "platform/command_line.h"

#include <windows.h>

// After windows.h, which it builds on.
#include <shellapi.h>

#include "platform/utf16.h"

namespace oramiq {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return argc < 1 ? std::vector<std::string>{} : std::vector<std::string>(argv + 1, argv + argc);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) args.push_back(Utf16ToUtf8(wide[i]));
    LocalFree(wide);
    return args;
}

}  // namespace oramiq
