#include "cli/cli.h"

#include <optional>
#include <vector>

#include "app/lookup_row.h"
#include "app/settings.h"
#include "app/version_numbering_settings.h"
#include "engine/numbering/passage_mapping.h"
#include "engine/passages/lookup.h"
#include "engine/passages/passage_list.h"
#include "engine/passages/passage_retrieval.h"
#include "engine/passages/quotation.h"
#include "engine/references/citation_reader.h"
#include "engine/references/reference.h"
#include "engine/references/reference_reading.h"
#include "engine/search/near_search.h"
#include "engine/search/phrase_search.h"
#include "engine/versions/open_version.h"
#include "engine/versions/version_contents.h"
#include "texts/book_table.h"
#include "texts/readable_text.h"
#include "texts/text_encoding.h"
#include "texts/text_errors.h"
#include "texts/version_catalogue.h"
#include "texts/version_file_size.h"
#include "texts/version_header.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

constexpr const char* kUsage =
    "Usage: oramiq-cli [--dir DIR] [--text TITLE_OR_FILE] COMMAND ...\n"
    "\n"
    "Looks up Bible passages in the version files (*.txn) of DIR, by default\n"
    "the folders the program reads its texts from (its own directory and, when\n"
    "installed for all users, the user's data folder), using the first version\n"
    "found unless --text names another by its title or file name.\n"
    "\n"
    "Commands:\n"
    "  versions                 list the versions: index, title, file name,\n"
    "                           numbering system (\"-\": none known)\n"
    "  books                    list the books: number, name, abbreviation\n"
    "  parse REF                show how a reference is understood\n"
    "  refs TEXT                list the passages cited anywhere in TEXT, one\n"
    "                           canonical reference a line\n"
    "  lookup REF               print the canonical reference and the verses;\n"
    "                           a reference without verses prints the chapter;\n"
    "                           citations as texts write them (\"Ин. 3:16\",\n"
    "                           \"1 Кор. 8:1, 10; 10:23\") print each passage\n"
    "  lookup REF --also VERSION\n"
    "                           then the same passage in VERSION (a title or\n"
    "                           file name), in that version's numbering\n"
    "  map REF --to VERSION     the passage in VERSION's numbering (\"Пс 22:1\"\n"
    "                           of the Synodal text is \"Ps 23:1\" in English\n"
    "                           texts): one canonical reference a line\n"
    "  search PHRASE [--exact] [--limit N]\n"
    "                           list the verses containing PHRASE as typed (any\n"
    "                           case), one canonical reference a line; then a\n"
    "                           line \"--\" and the near matches, best first: the\n"
    "                           verses holding PHRASE's words in any form and\n"
    "                           order (at most N, by default 20); --exact lists\n"
    "                           the exact hits alone"
    "  quote REF [--no-nums] [--quotes] [--reference]\n"
    "                           print the passage as a quotation\n"
    "\n"
    "Examples:\n"
    "  oramiq-cli lookup \"Ин 3:16-18\"\n"
    "  oramiq-cli refs \"см. Рим. 5:9; Еф. 1:7 и Кол. 1:14\"\n"
    "  oramiq-cli search \"и сказал\"\n"
    "  oramiq-cli quote 1Кор13:4 --no-nums --quotes --reference\n"
    "  oramiq-cli map \"Пс 22:1\" --to web.txn\n"
    "\n"
    "Exit status: 0 success, 1 nothing found (for search: neither kind of hit) or\n"
    "no such verse, 2 usage or file error.\n";

struct Invocation {
    std::vector<std::filesystem::path> dirs;  // scanned in this order
    std::filesystem::path settingsFile;
    std::optional<std::string> text;
    std::optional<std::string> other;  // --to, --also: the version a passage is mapped into
    std::string otherOption;
    std::string command;
    std::vector<std::string> operands;
    QuotationOptions quoteOptions{false, false, false};
    bool exactOnly = false;                // search --exact
    std::optional<std::size_t> nearLimit;  // search --limit
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Invocation ParseArguments(std::span<const std::string> args, const std::vector<std::filesystem::path>& textDirs,
                          const std::filesystem::path& settingsFile) {
    Invocation inv;
    inv.dirs = textDirs;
    inv.settingsFile = settingsFile;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError("option " + a + " needs a value");
            return args[++i];
        };
        if (a == "--dir") {
            inv.dirs = {std::filesystem::u8path(value())};
            inv.settingsFile = SettingsFilePath(inv.dirs.front());
        } else if (a == "--text") {
            inv.text = value();
        } else if (a == "--to" || a == "--also") {
            if (inv.other) throw UsageError("--to and --also are given once");
            inv.otherOption = a;
            inv.other = value();
        } else if (a == "--no-nums") {
            inv.quoteOptions.NoNums = true;
        } else if (a == "--quotes") {
            inv.quoteOptions.AddQuotes = true;
        } else if (a == "--reference") {
            inv.quoteOptions.AddReference = true;
        } else if (a == "--exact") {
            inv.exactOnly = true;
        } else if (a == "--limit") {
            const std::string& n = value();
            std::size_t limit = 0;
            const bool digits = !n.empty() && n.size() <= 6 && n.find_first_not_of("0123456789") == std::string::npos;
            if (digits) limit = std::stoul(n);
            if (!digits || limit == 0) throw UsageError("--limit needs a whole number from 1 to 999999");
            inv.nearLimit = limit;
        } else if (a == "--") {
            inv.operands.insert(inv.operands.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        } else if (a.size() > 1 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9')) {
            throw UsageError("unknown option " + a);
        } else if (inv.command.empty()) {
            inv.command = a;
        } else {
            inv.operands.push_back(a);
        }
    }
    if (inv.command.empty()) throw UsageError("no command given");
    const bool quoteFlags = inv.quoteOptions.NoNums || inv.quoteOptions.AddQuotes || inv.quoteOptions.AddReference;
    if (quoteFlags && inv.command != "quote") throw UsageError("--no-nums, --quotes and --reference belong to quote");
    if ((inv.exactOnly || inv.nearLimit) && inv.command != "search")
        throw UsageError("--exact and --limit belong to search");
    if (inv.exactOnly && inv.nearLimit) throw UsageError("--limit counts near matches, which --exact leaves out");
    if (inv.otherOption == "--to" && inv.command != "map") throw UsageError("--to belongs to map");
    if (inv.otherOption == "--also" && inv.command != "lookup") throw UsageError("--also belongs to lookup");
    if (inv.command == "map" && !inv.other) throw UsageError("map needs --to VERSION");
    const size_t wanted = inv.command == "versions" || inv.command == "books" ? 0 : 1;
    if (inv.command != "versions" && inv.command != "books" && inv.command != "parse" && inv.command != "lookup" &&
        inv.command != "search" && inv.command != "quote" && inv.command != "refs" && inv.command != "map")
        throw UsageError("unknown command " + inv.command);
    if (inv.operands.size() != wanted)
        throw UsageError(inv.command + (wanted == 0 ? " takes no argument" : " takes exactly one argument"));
    return inv;
}

IoError NoTexts(const std::vector<std::filesystem::path>& dirs) {
    std::string where;
    for (const auto& dir : dirs) where += (where.empty() ? "«" : ", «") + DisplayPath(dir) + "»";
    const char* const folders = dirs.size() == 1 ? "папка " : "папки ";
    return IoError("Не найдено ни одного текста! (" + std::string(folders) + where + ")");
}

std::string ReadableReference(const std::string& utf8) {
    bool valid = true;
    std::string text = ReadableWindows1251FromUtf8(utf8, &valid);
    if (!valid) throw UsageError("reference: текст не в кодировке UTF-8");
    return text;
}

// The version a command reads: `named` (--text, or the other version of
// map and --also) as a title, a file name in the directory or a path;
// otherwise the first version of the folders.  Only the version used is read
// whole.
std::shared_ptr<const OpenVersion> ChooseVersion(const Invocation& inv, const std::optional<std::string>& named,
                                                 std::ostream& err) {
    VersionScan scan;
    std::shared_ptr<const OpenVersion> version;
    if (named) {
        scan = ScanVersions(inv.dirs);
    } else {
        version = OpenFirstVersion(inv.dirs, scan);
    }
    if (!scan.Error.empty()) err << scan.Error << '\n';
    for (const std::string& line : scan.Skipped) err << line << '\n';
    if (version != nullptr) return version;
    if (named) {
        const std::string& text = *named;
        const auto asTitle = Utf8ToWindows1251(text);
        if (asTitle.ok())
            for (const auto& v : scan.Versions)
                if (v.Title == asTitle.text) return OpenVersion::Open(v.Path());
        const auto asPath = std::filesystem::u8path(text);
        for (const auto& v : scan.Versions)
            if (v.FileName == asPath) return OpenVersion::Open(v.Path());
        std::error_code ec;
        if (std::filesystem::is_regular_file(asPath, ec)) {
            // Refused before its encoding is looked for through all of it.
            if (VersionFileTooLarge(asPath)) throw IoError(VersionFileTooLargeMessage(asPath));
            if (DetectFileEncoding(asPath) == TextEncoding::Utf8) throw IoError(Utf8VersionFileMessage(asPath));
            return OpenVersion::Open(asPath);
        }
        throw IoError("Текст «" + text + "» не найден: нет версии с таким названием или файлом");
    }
    throw NoTexts(inv.dirs);
}

void WriteLine(std::string& out, std::string_view windows1251) {
    out += Windows1251ToUtf8(windows1251);
    out += '\n';
}

// search: the exact hits, then "--" and the near matches.  A phrase with a
// character the code page lacks has no exact hit in any text; its near
// matches are looked for by the words that remain.
int Search(const Invocation& inv, const OpenVersion& version, std::string& out, std::ostream& err) {
    const std::string& utf8 = inv.operands.front();
    const Windows1251Conversion exact = Utf8ToWindows1251(utf8);
    if (!exact.ok() && inv.exactOnly) throw UsageError("phrase: " + exact.error);
    bool valid = true;
    const std::string phrase = exact.ok() ? exact.text : ReadableWindows1251FromUtf8(utf8, &valid);
    if (!valid) throw UsageError("phrase: текст не в кодировке UTF-8");
    if (phrase.size() < kMinimumPhraseLength) throw UsageError("the phrase must have at least 3 characters");
    PhraseSearch search;
    if (exact.ok()) {
        search = SearchPhrase(version, phrase);
        for (const auto& entry : search.Entries) WriteLine(out, entry);
        if (!search.Error.empty()) {
            err << search.Error << '\n';
            return kExitFailure;
        }
    } else {
        err << "Точных совпадений нет: " << exact.error << '\n';
    }
    std::size_t similar = 0;
    if (!inv.exactOnly) {
        const NearSearch found = SearchNear(version, phrase, inv.nearLimit.value_or(kNearHitsPrinted));
        if (found.Shortened) err << "Похожие стихи искались по первым " << kMostQueryWords << " словам фразы\n";
        similar = found.Entries.size();
        if (!search.Entries.empty() || similar > 0) out += "--\n";
        for (const auto& entry : found.Entries) WriteLine(out, entry);
    }
    if (search.Entries.empty() && similar == 0) {
        err << "Не найдено\n";
        return kExitNotFound;
    }
    return kExitOk;
}

int Run(const Invocation& inv, std::string& out, std::ostream& err) {
    if (inv.command == "versions") {
        const VersionScan scan = ScanVersions(inv.dirs);
        if (!scan.Error.empty()) err << scan.Error << '\n';
        for (const std::string& line : scan.Skipped) err << line << '\n';
        if (scan.Versions.empty()) throw NoTexts(inv.dirs);
        for (size_t i = 0; i < scan.Versions.size(); ++i) {
            const auto name = scan.Versions[i].FileName.u8string();
            VersionNumbering numbering;
            try {
                numbering = NumberingForVersion(inv.settingsFile, scan.Versions[i].Path());
            } catch (const IoError& e) {
                err << e.what() << '\n';
            }
            if (!numbering.UnknownName.empty())
                err << "Нумерация «" << Windows1251ToUtf8(numbering.UnknownName) << "» неизвестна\n";
            const std::string_view system = numbering.System != nullptr ? numbering.System->Name() : "-";
            out += std::to_string(i) + '\t' + Windows1251ToUtf8(scan.Versions[i].Title) + '\t' +
                   std::string(name.begin(), name.end()) + '\t' + std::string(system) + '\n';
        }
        return kExitOk;
    }

    const std::shared_ptr<const OpenVersion> version = ChooseVersion(inv, inv.text, err);
    const BookTable& books = version->Books();

    if (inv.command == "books") {
        for (int n : books.Books())
            WriteLine(out, std::to_string(n) + '\t' + books.Entry(n).Name + '\t' + books.Entry(n).Abbrev);
        return kExitOk;
    }

    if (inv.command == "search") return Search(inv, *version, out, err);

    // A reference is read as the window reads a pasted one.
    const std::string operand = ReadableReference(inv.operands.front());

    if (inv.command == "parse") {
        const TypedReference typed = ParseReference(operand, books);
        LookupRow row;
        row.Take(typed, books);
        WriteLine(out, "book_text=" + typed.Parts.BookText);
        WriteLine(out, "chapter_text=" + typed.Parts.ChapterText);
        WriteLine(out, "verse_from_text=" + typed.Parts.VerseFromText);
        WriteLine(out, "verse_to_text=" + typed.Parts.VerseToText);
        WriteLine(out, "book=" + std::to_string(typed.Book));
        WriteLine(out, "chapter=" + std::to_string(row.Chapter.Value()));
        WriteLine(out, "verse1=" + std::to_string(row.Verse1().Value()));
        WriteLine(out, "verse2=" + std::to_string(row.Verse2().Value()));
        WriteLine(out, "title=" + RowTitle(row, typed, books));
        return kExitOk;
    }

    // The numbering in force for the version (the one the settings name, else
    // the one its chapters tell): citations read two numbers of a chapter by
    // it.  Found when first asked for: a look-up in the program's notation
    // needs none.
    std::optional<const NumberingSystem*> found;
    const auto numberingInForce = [&] {
        if (!found) found = NumberingForVersion(inv.settingsFile, *version).System;
        return *found;
    };

    if (inv.command == "refs") {
        const std::vector<CitedPassage> passages = CitedPassages(*version, operand, numberingInForce());
        if (passages.empty()) {
            err << "Ссылок не найдено\n";
            return kExitNotFound;
        }
        for (const CitedPassage& p : passages) WriteLine(out, PassageReference(books, p));
        return kExitOk;
    }

    // map and --also: the passages carried into the other version's numbering.
    std::shared_ptr<const OpenVersion> other;
    PassageMapping mapping;
    if (inv.other) {
        other = ChooseVersion(inv, inv.other, err);
        const NumberingSystem* numbering = numberingInForce();
        const MappedVersion from(books, version->Contents(), numbering);
        const MappedVersion to(other->Books(), other->Contents(), NumberingForVersion(inv.settingsFile, *other).System);
        const std::vector<CitedPassage> passages = ReferencePassages(operand, version->Citations(numbering));
        if (passages.empty()) {
            err << "Такого места в этом переводе нет\n";
            return kExitNotFound;
        }
        mapping = MapPassages(passages, from, to);
    }
    // What --also and map add: the mapped passages, and a note where the
    // mapping did not carry every verse whole.
    const auto otherPart = [&](bool withVerses) {
        const std::string note = MappingNote(mapping, other->Title());
        if (!note.empty()) err << Windows1251ToUtf8(note) << '\n';
        if (mapping.Passages.empty()) return kExitNotFound;
        if (!withVerses) {
            for (const CitedPassage& p : mapping.Passages) WriteLine(out, PassageReference(other->Books(), p));
            return kExitOk;
        }
        for (const ShownPassage& s : LookupPassages(*other, mapping.Passages)) {
            WriteLine(out, s.Reference);
            for (const auto& line : s.Lines) WriteLine(out, line);
        }
        return kExitOk;
    };
    if (inv.command == "map") return otherPart(false);

    // lookup and quote: the reserved words are the window's, not read here.
    const LookupAnswer answer = LookUp(*version, {operand, std::nullopt, std::nullopt, numberingInForce});
    if (answer.What == LookupAnswer::Kind::Message) {
        err << Windows1251ToUtf8(answer.Message) << '\n';
        return kExitNotFound;
    }
    if (inv.command == "lookup") {
        if (answer.What == LookupAnswer::Kind::Passages) {
            for (const ShownPassage& s : answer.Shown) {
                WriteLine(out, s.Reference);
                for (const auto& line : s.Lines) WriteLine(out, line);
            }
        } else {
            WriteLine(out, answer.Reference);
            for (const PaneLine& line : answer.Lines()) WriteLine(out, line.Text);
        }
        return other ? otherPart(true) : kExitOk;
    }
    // quote: the whole passage as the pane shows it, one paragraph a line;
    // the headings of a list keep their digits.
    std::string shown;
    std::vector<std::string> headings;
    for (const PaneLine& line : answer.Lines()) {
        if (!shown.empty()) shown += '\n';
        shown += line.Text;
        if (line.Heading) headings.push_back(line.Text);
    }
    WriteLine(out, ShapeQuotation(shown, inv.quoteOptions, answer.Reference, headings));
    return kExitOk;
}

}  // namespace

int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           const std::vector<std::filesystem::path>& textDirs, const std::filesystem::path& settingsFile) {
    for (const auto& a : args) {
        if (a == "--") break;
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return kExitOk;
        }
        if (a == "--version") {
            out << "oramiq-cli " ORAMIQ_VERSION "\n";
            return kExitOk;
        }
    }
    std::string text;
    try {
        const Invocation inv = ParseArguments(args, textDirs, settingsFile);
        const int code = Run(inv, text, err);
        out << text;
        return code;
    } catch (const UsageError& e) {
        err << "oramiq-cli: " << e.what() << "\nTry 'oramiq-cli --help'.\n";
    } catch (const std::exception& e) {
        out << text;
        err << "oramiq-cli: " << e.what() << '\n';
    }
    return kExitFailure;
}

}  // namespace oramiq
