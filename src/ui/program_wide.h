// What the whole program shares while it runs: where it lives, the books of
// the version in use and the display font from the settings file.
#pragma once

#include <filesystem>

#include "app/profile_file.h"
#include "texts/book_table.h"
#include "texts/version_header.h"

namespace oramiq {

struct ProgramWide {
    explicit ProgramWide(std::filesystem::path programDir);

    std::filesystem::path ProgramDir;
    ProfileFile SettingsFile;  // pelvar.ini in the program directory
    BookTable Books;
    DisplayFont DefaultFont{"Verdana", 8};
};

}  // namespace oramiq
