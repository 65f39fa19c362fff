/*
 * Runs the import tool on the real console and SWORD library, with RunImport's result as the exit
 * status.
 */
#include <ostream>
#include <string>
#include <vector>

#include "import/import_tool.h"
#include "import/sword_source.h"
#include "platform/command_line.h"
#include "platform/console_streams.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args = oramiq::CommandLineArguments(argc, argv);
    const auto source = oramiq::MakeSwordSource();
    std::ostream& out = oramiq::StandardOutput();
    const int code = oramiq::RunImport(args, out, oramiq::StandardError(), *source);
    // Pushes out any report text still buffered before the process ends.
    out.flush();
    return code;
}
