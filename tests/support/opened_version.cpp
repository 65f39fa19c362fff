/*
 * Opens a version file and looks a passage up in it, so callers handle no version object.
 */
#include "support/opened_version.h"

#include "engine/versions/open_version.h"

namespace oramiq::testing {

PassageLookup LookupPassageInFile(const std::filesystem::path& file, int book, int chapter, int verse1, int verse2) {
    return LookupPassage(*OpenVersion::Open(file), book, chapter, verse1, verse2);
}

}  // namespace oramiq::testing
