// The numbering systems (versifications) of the SWORD library written out as
// a C++ source file, so that the program knows them without the library:
// each system's books with the verses of every chapter, and the verse-by-verse
// mapping SWORD makes between each system and its hub, KJVA.  Needs libsword.
#pragma once

#include <string>

namespace oramiq {

// SWORD's name of the system every mapping goes through.
inline constexpr const char* kNumberingHub = "KJVA";

// The whole source file (engine/numbering/numbering_data.cpp).
std::string NumberingDataSource();

}  // namespace oramiq
