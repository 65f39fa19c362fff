#include <iostream>
#include <string>
#include <vector>

#include "import/import_tool.h"
#include "import/sword_source.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto source = oramiq::MakeSwordSource();
    const int code = oramiq::RunImport(args, std::cout, std::cerr, *source);
    std::cout.flush();
    return code;
}
