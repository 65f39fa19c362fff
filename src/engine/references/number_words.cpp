/*
 * Recognises a single upper-cased word as a number by looking it up in fixed tables. English
 * ordinals and the cardinals must match a whole word, while Russian ordinals are split into a stem
 * and a case ending that must both be known. The tables are converted to Windows-1251 once, on
 * first use, so later calls only compare bytes.
 */
#include "engine/references/number_words.h"

#include <string>
#include <vector>

#include "texts/windows1251.h"

namespace oramiq {
namespace {

// For the cardinals and English ordinals, Letters holds the whole word; only the Russian ordinals
// leave the ending off.
struct Stem {
    std::string Letters;  // upper-cased Windows-1251
    int Value;
};

std::vector<Stem> Stems(std::initializer_list<std::pair<const char*, int>> utf8) {
    std::vector<Stem> out;
    for (const auto& [w, v] : utf8) out.push_back({W1251(w), v});
    return out;
}

// The stems of the Russian ordinals, Ё written as Е.
const std::vector<Stem>& RussianOrdinalStems() {
    // Each stem stops where the endings begin, so ТРЕТ serves both ТРЕТИЙ and ТРЕТЬЕЙ. A new stem
    // must fit the endings listed in IsOrdinalEnding.
    static const std::vector<Stem> stems = Stems({
        {"ПЕРВ", 1},         {"ВТОР", 2},       {"ТРЕТ", 3},         {"ЧЕТВЕРТ", 4},      {"ПЯТ", 5},
        {"ШЕСТ", 6},         {"СЕДЬМ", 7},      {"ВОСЬМ", 8},        {"ДЕВЯТ", 9},        {"ДЕСЯТ", 10},
        {"ОДИННАДЦАТ", 11},  {"ДВЕНАДЦАТ", 12}, {"ТРИНАДЦАТ", 13},   {"ЧЕТЫРНАДЦАТ", 14}, {"ПЯТНАДЦАТ", 15},
        {"ШЕСТНАДЦАТ", 16},  {"СЕМНАДЦАТ", 17}, {"ВОСЕМНАДЦАТ", 18}, {"ДЕВЯТНАДЦАТ", 19}, {"ДВАДЦАТ", 20},
        {"ТРИДЦАТ", 30},     {"СОРОКОВ", 40},   {"ПЯТИДЕСЯТ", 50},   {"ШЕСТИДЕСЯТ", 60},  {"СЕМИДЕСЯТ", 70},
        {"ВОСЬМИДЕСЯТ", 80}, {"ДЕВЯНОСТ", 90},  {"СОТ", 100},
    });
    return stems;
}

// The endings of an ordinal in every gender, number and case.
bool IsOrdinalEnding(std::string_view e) {
    // The forms with Ь serve words like ТРЕТЬЯ. The whole remainder must equal an ending: ПЕРВЕНЕЦ
    // leaves ЕНЕЦ after ПЕРВ and is no number, and ТРЕТЬ leaves only Ь.
    static const std::vector<std::string> endings = [] {
        std::vector<std::string> out;
        for (const char* w : {"ЫЙ",   "ИЙ",  "ОЙ",  "АЯ",   "ЯЯ", "ЬЯ",  "ОЕ",  "ЕЕ",  "ЬЕ",  "ОГО", "ЕГО",
                              "ЬЕГО", "ОМУ", "ЕМУ", "ЬЕМУ", "ЫМ", "ИМ",  "ЬИМ", "ОМ",  "ЕМ",  "ЬЕМ", "УЮ",
                              "ЮЮ",   "ЬЮ",  "ЫЕ",  "ЬИ",   "ЫХ", "ЬИХ", "ЕЙ",  "ЬЕЙ", "ЫМИ", "ЬИМИ"})
            out.push_back(W1251(w));
        return out;
    }();
    for (const std::string& ending : endings)
        if (ending == e) return true;
    return false;
}

// Holds only the tens from twenty up and the hundred, the words that can stand before a further
// number word.
const std::vector<Stem>& Cardinals() {
    static const std::vector<Stem> words = Stems({
        {"СТО", 100},
        {"ДВАДЦАТЬ", 20},
        {"ТРИДЦАТЬ", 30},
        {"СОРОК", 40},
        {"ПЯТЬДЕСЯТ", 50},
        {"ШЕСТЬДЕСЯТ", 60},
        {"СЕМЬДЕСЯТ", 70},
        {"ВОСЕМЬДЕСЯТ", 80},
        {"ДЕВЯНОСТО", 90},
        {"TWENTY", 20},
        {"THIRTY", 30},
        {"FORTY", 40},
        {"FIFTY", 50},
        {"SIXTY", 60},
        {"SEVENTY", 70},
        {"EIGHTY", 80},
        {"NINETY", 90},
        {"HUNDRED", 100},
    });
    return words;
}

const std::vector<Stem>& EnglishOrdinals() {
    static const std::vector<Stem> words = Stems({
        {"FIRST", 1},      {"SECOND", 2},       {"THIRD", 3},       {"FOURTH", 4},      {"FIFTH", 5},
        {"SIXTH", 6},      {"SEVENTH", 7},      {"EIGHTH", 8},      {"NINTH", 9},       {"TENTH", 10},
        {"ELEVENTH", 11},  {"TWELFTH", 12},     {"THIRTEENTH", 13}, {"FOURTEENTH", 14}, {"FIFTEENTH", 15},
        {"SIXTEENTH", 16}, {"SEVENTEENTH", 17}, {"EIGHTEENTH", 18}, {"NINETEENTH", 19}, {"TWENTIETH", 20},
        {"THIRTIETH", 30}, {"FORTIETH", 40},    {"FIFTIETH", 50},   {"SIXTIETH", 60},   {"SEVENTIETH", 70},
        {"EIGHTIETH", 80}, {"NINETIETH", 90},   {"HUNDREDTH", 100},
    });
    return words;
}

}  // namespace

NumberWord ReadNumberWord(std::string_view w) {
    // One byte is one letter here, so the limits count letters. The shortest entry, СТО, has 3,
    // and the longest stem with the longest ending has 15. A longer entry would need a higher
    // limit.
    if (w.size() < 3 || w.size() > 16) return {};
    for (const Stem& s : EnglishOrdinals())
        if (s.Letters == w) return {s.Value, true};
    for (const Stem& s : Cardinals())
        if (s.Letters == w) return {s.Value, false};
    // The longest stem with a valid ending wins, whatever the table's order. ПЯТИДЕСЯТОМ begins
    // with ПЯТ, but ИДЕСЯТОМ is no ending; ПЯТИДЕСЯТ leaves ОМ and gives 50. Without a match, best
    // keeps Value 0.
    NumberWord best;
    std::size_t bestLength = 0;
    for (const Stem& s : RussianOrdinalStems())
        if (s.Letters.size() > bestLength && w.size() > s.Letters.size() &&
            w.substr(0, s.Letters.size()) == s.Letters && IsOrdinalEnding(w.substr(s.Letters.size()))) {
            best = {s.Value, true};
            bestLength = s.Letters.size();
        }
    return best;
}

}  // namespace oramiq
