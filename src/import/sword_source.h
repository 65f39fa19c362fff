// The Bible modules of the SWORD library, read as plain verse text.
#pragma once

#include <memory>

#include "import/import_tool.h"

namespace oramiq {

// Modules are found as SWORD finds them (SWORD_PATH, /usr/share/sword,
// ~/.sword).  Verse text is rendered as plain text with footnotes,
// cross-references, Strong's numbers, morphology, headings and the red
// letters of the words of Christ switched off, each note's place kept (see
// verse_text.h).
std::unique_ptr<BibleSource> MakeSwordSource();

}  // namespace oramiq
