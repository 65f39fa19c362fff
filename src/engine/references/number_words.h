// Numbers written in words, as prose names a chapter or a psalm: "в третьей
// главе", "сто третий псалом", "the third chapter".
#pragma once

#include <string_view>

namespace oramiq {

struct NumberWord {
    int Value = 0;         // 0: no number word
    bool Ordinal = false;  // "третий", "third"; otherwise a cardinal ("сто", "twenty")
};

// One word of a numeral, upper-cased Windows-1251 (as BookNameKey makes its
// letters): a Russian ordinal in any gender and case ("третьей", "пятидесятом"),
// a Russian cardinal that begins a compound ("сто", "двадцать"), an English
// ordinal ("third", "twentieth") or cardinal ("twenty").
NumberWord ReadNumberWord(std::string_view upperWord);

}  // namespace oramiq
