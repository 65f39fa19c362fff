/*
 * Chooses the Windows-1251 name and abbreviation of each imported book, then tests the
 * abbreviations by writing references and parsing them again. NameBooks takes a built-in name
 * where the scheme has one, and otherwise the locale's or the module's name, cleaned and shortened
 * by the helpers here. All the names then go into one BookTable, on which failing abbreviations
 * are lengthened in book order. That order matters, because an earlier book can capture a later
 * one's abbreviation.
 */
#include "import/book_names.h"

#include <algorithm>

#include "engine/references/book_names.h"
#include "engine/references/reference.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

// The importer's tables are the names the program's book-name knowledge
// gives each book for a Russian and an English version.
std::vector<BuiltInBookName> SchemeTable(NameScheme scheme) {
    std::vector<BuiltInBookName> table;
    for (const KnownBook& b : KnownBooks()) {
        // For NameScheme::Module neither test holds, and the table stays empty.
        if (scheme == NameScheme::Russian) table.push_back({b.Osis, b.RussianName, b.RussianAbbrev});
        if (scheme == NameScheme::English) table.push_back({b.Osis, b.EnglishName, b.EnglishAbbrev});
    }
    return table;
}

// Letters of Windows-1251: Latin, and the Cyrillic letters of the code page.
bool IsLetter(unsigned char c) {
    // The parameter is unsigned so that bytes above 0x7F compare as 128 to 255; a plain char may
    // be negative there.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0) return true;
    switch (c) {
        case 0x80:
        case 0x81:
        case 0x83:
        case 0x8A:
        case 0x8C:
        case 0x8D:
        case 0x8E:
        case 0x8F:
        case 0x90:
        case 0x9A:
        case 0x9C:
        case 0x9D:
        case 0x9E:
        case 0x9F:
        case 0xA1:
        case 0xA2:
        case 0xA3:
        case 0xA5:
        case 0xA8:
        case 0xAA:
        case 0xAF:
        case 0xB2:
        case 0xB3:
        case 0xB4:
        case 0xB8:
        case 0xBA:
        case 0xBC:
        case 0xBD:
        case 0xBE:
        case 0xBF: return true;
        default: return false;
    }
}

// A name fit for a book line: no comma (it would end the name), no line
// break, and not empty.
std::string SanitizeName(std::string name, std::string_view fallback) {
    for (char& c : name)
        if (c == ',' || c == '\r' || c == '\n' || c == '\t' || c == '\x1A') c = ' ';
    std::string out;
    for (char c : name) {
        // Skips a blank at the start or after another blank, so "Song,  of" first becomes "Song
        // of" and then "Song of".
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out.empty() ? std::string(fallback) : out;
}

// Longer abbreviations to try for a book whose abbreviation fails.
std::vector<std::string> LongerAbbreviations(std::string_view abbrev, std::string_view name) {
    const std::string letters = AbbreviationLetters(name);
    std::vector<std::string> out;
    // An abbreviation that begins the name's letters grows by one: "1Sa" of "1Samuel" gives
    // "1Sam", "1Samu" and so on. One that does not, such as "Jn" of "John", is replaced by the
    // name's own letters from one letter longer: "Joh", "John".
    const std::size_t from =
        letters.starts_with(abbrev) ? abbrev.size() + 1 : std::max<std::size_t>(abbrev.size() + 1, 2);
    for (std::size_t length = from; length <= letters.size(); ++length) out.push_back(letters.substr(0, length));
    // Reached when the abbreviation is at least as long as the letters: "Jhn" for "Job" leaves the
    // loop empty, and "Job" itself is the one candidate.
    if (out.empty() && !letters.empty() && letters != abbrev) out.push_back(letters);
    return out;
}

}  // namespace

std::optional<NameScheme> ParseNameScheme(std::string_view text) {
    if (text == "ru") return NameScheme::Russian;
    if (text == "en") return NameScheme::English;
    if (text == "module") return NameScheme::Module;
    return std::nullopt;
}

std::string_view NameSchemeKey(NameScheme scheme) {
    switch (scheme) {
        case NameScheme::Russian: return "ru";
        case NameScheme::English: return "en";
        case NameScheme::Module: break;
    }
    return "module";
}

std::span<const BuiltInBookName> BuiltInBookNames(NameScheme scheme) {
    // Both tables are built once, at the first call, and live until the program ends, so the spans
    // and the pointers from FindBuiltInBookName stay valid.
    static const std::vector<BuiltInBookName> russian = SchemeTable(NameScheme::Russian);
    static const std::vector<BuiltInBookName> english = SchemeTable(NameScheme::English);
    switch (scheme) {
        case NameScheme::Russian: return russian;
        case NameScheme::English: return english;
        case NameScheme::Module: break;
    }
    return {};
}

const BuiltInBookName* FindBuiltInBookName(NameScheme scheme, std::string_view osis) {
    for (const BuiltInBookName& b : BuiltInBookNames(scheme))
        if (b.Osis == osis) return &b;
    return nullptr;
}

std::string AbbreviationLetters(std::string_view name) {
    std::string out;
    std::size_t i = 0;
    // The blank is part of each numeral, so "Isaiah" is not read as book 1 and "II Kings" does not
    // match "I ".
    static constexpr std::pair<std::string_view, char> kRoman[] = {{"IV ", '4'},
                                                                   {"III ", '3'},
                                                                   {"II ", '2'},
                                                                   {"I ", '1'}};
    for (const auto& [roman, digit] : kRoman) {
        if (name.starts_with(roman)) {
            out += digit;
            i = roman.size();
            break;
        }
    }
    // Only one leading digit is kept, and only if no Roman numeral was found. Later digits are
    // dropped, as IsLetter refuses them.
    if (out.empty() && !name.empty() && name[0] >= '1' && name[0] <= '9') {
        out += name[0];
        i = 1;
    }
    for (; i < name.size(); ++i)
        if (IsLetter(static_cast<unsigned char>(name[i]))) out += name[i];
    return out;
}

std::string DeriveAbbreviation(std::string_view name) {
    const std::string letters = AbbreviationLetters(name);
    // The number does not count towards the three letters: "1Samuel" gives "1Sam", "Genesis" gives
    // "Gen". Shorter names are taken whole, and an empty one gives an empty abbreviation.
    const std::size_t number = (!letters.empty() && letters[0] >= '1' && letters[0] <= '9') ? 1 : 0;
    return letters.substr(0, number + 3);
}

BookTable MakeBookTable(std::span<const BookNaming> books) {
    BookTable table;
    // The table counts books from 1, the span from 0.
    for (std::size_t i = 0; i < books.size(); ++i) table.Set(static_cast<int>(i) + 1, books[i].Name, books[i].Abbrev);
    return table;
}

bool ReferenceResolvesBack(const BookTable& table, int book) {
    const std::string& abbrev = table.Entry(book).Abbrev;
    // Blanks would not break the look-up (it ignores them), but a reference
    // with a blank inside its book is not one the program writes.
    if (abbrev.find(' ') != std::string::npos) return false;
    struct Probe {
        int chapter, verse1, verse2;
    };
    // The probes cover one-digit numbers, two-digit numbers and a verse range. For the first two,
    // equal verses mean that the parsed end verse must be empty.
    for (const Probe p : {Probe{1, 1, 1}, Probe{12, 34, 34}, Probe{12, 34, 36}}) {
        const TypedReference typed = ParseReference(CanonicalReference(abbrev, p.chapter, p.verse1, p.verse2), table);
        const ReferenceParts& parts = typed.Parts;
        if (typed.Book != book) return false;
        if (parts.ChapterText != std::to_string(p.chapter)) return false;
        if (parts.VerseFromText != std::to_string(p.verse1)) return false;
        if (parts.VerseToText != (p.verse2 != p.verse1 ? std::to_string(p.verse2) : std::string())) return false;
    }
    return true;
}

std::vector<int> BooksNotResolvingBack(std::span<const BookNaming> books) {
    const BookTable table = MakeBookTable(books);
    std::vector<int> out;
    for (std::size_t i = 0; i < books.size(); ++i)
        if (!ReferenceResolvesBack(table, static_cast<int>(i) + 1)) out.push_back(static_cast<int>(i) + 1);
    return out;
}

BookNames NameBooks(std::span<const ModuleBook> books, NameScheme scheme, ReplacementLog& log,
                    const SwordLocale* locale) {
    BookNames result;
    for (std::size_t i = 0; i < books.size(); ++i) {
        const ModuleBook& book = books[i];
        if (const BuiltInBookName* builtIn = FindBuiltInBookName(scheme, book.Osis)) {
            result.Books.push_back({W1251(builtIn->Name), W1251(builtIn->Abbrev)});
            continue;
        }
        // The locale is asked for a name by the module's long name, but for an abbreviation by the
        // OSIS id.
        const std::string* localName =
            scheme == NameScheme::Module && locale != nullptr ? locale->NameOf(book.Name) : nullptr;
        // With the Russian or English scheme, coming this far means the table lacks the book. With
        // the module's scheme a book is listed only if a locale was given and lacks it; without a
        // locale, module names are the expected result.
        if (scheme != NameScheme::Module || (locale != nullptr && localName == nullptr))
            result.NamedFromModule.push_back(static_cast<int>(i) + 1);
        // Made first because it is the fallback for the name; the "?" keeps both from being empty.
        const std::string osis = SanitizeName(ToWindows1251Lossy(book.Osis, log), "?");
        const std::string name =
            SanitizeName(ToWindows1251Lossy(localName != nullptr ? *localName : book.Name, log), osis);
        std::string abbrev;
        // A preferred abbreviation is used only together with the locale's name. A localName also
        // proves that locale is not null.
        if (const std::string* preferred = localName != nullptr ? locale->AbbreviationOf(book.Osis) : nullptr) {
            // "1 Sam" as the references write it, "1Sam".
            for (char c : SanitizeName(ToWindows1251Lossy(*preferred, log), ""))
                if (c != ' ') abbrev += c;
        }
        // Without a preferred abbreviation, "I Samuel" gives "1Sam". A name with no letters or
        // leading number falls back to the OSIS id.
        if (abbrev.empty()) abbrev = DeriveAbbreviation(name);
        if (abbrev.empty()) abbrev = DeriveAbbreviation(osis);
        result.Books.push_back({name, abbrev});
    }

    // Book n resolves or not by the books before it and its own entry alone,
    // so the books are checked and repaired in order, once each.
    BookTable table = MakeBookTable(result.Books);
    // If Judges and a later Jude both have "Jud", Jude's references find Judges. "Jude" is the
    // first longer candidate and no longer begins the earlier name, so it stays in the table for
    // the checks that follow.
    for (std::size_t i = 0; i < result.Books.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        if (ReferenceResolvesBack(table, n)) continue;
        BookNaming& book = result.Books[i];
        bool repaired = false;
        for (const std::string& candidate : LongerAbbreviations(book.Abbrev, book.Name)) {
            table.Set(n, book.Name, candidate);
            if (ReferenceResolvesBack(table, n)) {
                // Recorded before the assignment below, while book.Abbrev still holds the old
                // form.
                result.Lengthened.push_back({n, book.Abbrev, candidate});
                book.Abbrev = candidate;
                repaired = true;
                break;
            }
        }
        if (!repaired) {
            // The last failed candidate is still in the table; putting the original back keeps the
            // table equal to result.Books.
            table.Set(n, book.Name, book.Abbrev);
            result.Unresolved.push_back(n);
        }
    }
    return result;
}

}  // namespace oramiq
