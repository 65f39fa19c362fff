// The first step of reading a word: one spelling for the forms that differ
// only in how they are written.  Letters become lower-case (the code page's
// own pairs), «ё» becomes «е», and the typographic apostrophes become "'".
#pragma once

#include <string>
#include <string_view>

namespace oramiq {

// Appends the folded word to `out`.
void AppendFoldedWord(std::string_view word, std::string& out);

std::string FoldWord(std::string_view word);

}  // namespace oramiq
