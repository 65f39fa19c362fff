// oramiq-numbering-data [FILE]: writes the numbering systems of the SWORD
// library as the program's data source (engine/numbering/numbering_data.cpp) to FILE,
// or to the standard output.
#include <exception>
#include <fstream>
#include <iostream>

#include "import/numbering_export.h"

int main(int argc, char** argv) {
    try {
        const std::string source = oramiq::NumberingDataSource();
        if (argc < 2) {
            std::cout << source;
            return std::cout.flush() ? 0 : 1;
        }
        std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
        file << source;
        file.close();
        if (!file) {
            std::cerr << "oramiq-numbering-data: cannot write " << argv[1] << "\n";
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "oramiq-numbering-data: " << e.what() << "\n";
        return 1;
    }
}
