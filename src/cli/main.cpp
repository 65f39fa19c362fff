#include <iostream>
#include <string>
#include <vector>

#include "app/file_locations.h"
#include "cli/cli.h"
#include "platform/executable_dir.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int code = oramiq::RunCli(args, std::cout, std::cerr,
                                  oramiq::LocateProgramFiles(oramiq::ExecutableDirectory()).TextDirectories);
    std::cout.flush();
    return code;
}
