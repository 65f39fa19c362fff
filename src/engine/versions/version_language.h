// The language a version is written in, as far as the pane words the
// program's own notes beside its text for it (the pointer after its empty
// verses: "see Rom 14:23" or «см. Рим 14:23»).  The version file does not
// name its language; the script of its book names tells it, and those are
// the names the note cites.
#pragma once

#include "texts/book_table.h"

namespace oramiq {

enum class VersionLanguage { Russian, English };

// English when the names and abbreviations of the books hold more Latin
// letters than Cyrillic ones; otherwise (Cyrillic names, or no letters at
// all) Russian, the program's own language.
VersionLanguage LanguageOfBooks(const BookTable& books);

}  // namespace oramiq
