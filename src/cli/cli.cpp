/*
 * Runs one command of the command-line tool. The arguments become an Invocation, the command's row
 * in kCommands is found, and its handler runs on a Command that carries the invocation, the output
 * and the version in use. Handlers gather UTF-8 output in a string that RunCli writes when the run
 * ends, while warnings go to the error stream at once. References and verses are Windows-1251
 * inside and are converted on the way out. Failures travel as exceptions up to RunCli, which turns
 * them into the exit status.
 */
#include "cli/cli.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "app/bookmarks.h"
#include "app/default_version.h"
#include "app/file_locations.h"
#include "app/kept_file.h"
#include "app/lookup_row.h"
#include "app/profile_file.h"
#include "app/reading_history.h"
#include "app/settings.h"
#include "app/version_numbering_settings.h"
#include "engine/numbering/passage_mapping.h"
#include "engine/passages/lookup.h"
#include "engine/passages/passage_list.h"
#include "engine/passages/passage_retrieval.h"
#include "engine/passages/quotation.h"
#include "engine/references/citation_reader.h"
#include "engine/references/find_book.h"
#include "engine/references/reference.h"
#include "engine/references/reference_reading.h"
#include "engine/search/near_search.h"
#include "engine/search/phrase_search.h"
#include "engine/versions/open_version.h"
#include "engine/versions/passage_in_version.h"
#include "engine/versions/version_contents.h"
#include "engine/versions/version_in_use.h"
#include "texts/book_table.h"
#include "texts/readable_text.h"
#include "texts/text_errors.h"
#include "texts/utf8.h"
#include "texts/version_catalogue.h"
#include "texts/version_header.h"
#include "texts/windows1251.h"
#include "words/thesaurus.h"

namespace oramiq {
namespace {

// Repeats by hand what ParseArguments and kCommands accept, so a new option or command has to be
// added here too.
constexpr const char* kUsage =
    "Usage: oramiq-cli [--dir DIR] [--text TITLE_OR_FILE] COMMAND ...\n"
    "\n"
    "Looks up Bible passages in the version files (*.txn) of DIR, by default\n"
    "the folders the program reads its texts from (its own directory and, when\n"
    "installed for all users, the user's data folder).  The version used is the\n"
    "one --text names by its title or file name; else the default version of\n"
    "the settings file (pelvar.ini; with --dir, the one in DIR) when it names\n"
    "one; else the first by file name.\n"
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
    "                           the exact hits alone\n"
    "  quote REF [--no-nums] [--quotes] [--reference]\n"
    "                           print the passage as a quotation\n"
    "  bookmarks                list the window's bookmarks: reference, label\n"
    "  bookmarks add REF [LABEL]\n"
    "                           keep a bookmark (REF written canonically)\n"
    "  bookmarks remove REF     remove the bookmark of REF\n"
    "  history                  list the last passages the window showed, oldest\n"
    "                           first: reference (or HELP, ABOUT, LOGO, VER),\n"
    "                           version file\n"
    "\n"
    "Examples:\n"
    "  oramiq-cli lookup \"Ин 3:16-18\"\n"
    "  oramiq-cli refs \"см. Рим. 5:9; Еф. 1:7 и Кол. 1:14\"\n"
    "  oramiq-cli search \"и сказал\"\n"
    "  oramiq-cli quote 1Кор13:4 --no-nums --quotes --reference\n"
    "  oramiq-cli map \"Пс 22:1\" --to web.txn\n"
    "  oramiq-cli bookmarks add \"Ин 3:16\" \"к воскресенью\"\n"
    "\n"
    "Exit status: 0 success, 1 nothing found (for search: neither kind of hit) or\n"
    "no such verse, 2 usage or file error.\n";

struct Invocation;
class Command;

// A command's handler: the output into `out`, warnings and errors to `err`;
// returns the exit status.
using Handler = int (*)(Command&);

// A row of the command table. When MoreOperands is 0 the count must equal Operands; otherwise it
// may run up to the sum of both, so bookmarks, with 0 and 3, takes none to three.
struct CommandEntry {
    std::string_view Name;
    std::size_t Operands;  // exactly this many
    // False for commands that need no single version, or that open one only on the path that needs
    // it, as bookmarks does in CanonicalReference.
    bool ReadsVersion;     // the version chosen is opened before the handler runs
    Handler Run;
    std::size_t MoreOperands = 0;  // up to this many more
};

// Declared ahead: ParseArguments checks the command against a table whose rows name handlers
// defined further down.
const CommandEntry* FindCommand(std::string_view name);

// What the arguments ask for, checked as a whole by ParseArguments. Command keeps a reference to
// it, so it has to outlive the run.
struct Invocation {
    std::vector<std::filesystem::path> dirs;  // scanned in this order
    // Read for the default version and for the numbering names; an empty path gives neither.
    std::filesystem::path settingsFile;
    // The settings file the window would use, beside which the history and
    // the bookmarks lie.
    std::filesystem::path keptBeside;
    std::vector<std::filesystem::path> thesaurusDirs;  // looked in in this order
    CacheFolders caches;
    std::optional<std::string> text;
    std::optional<std::string> other;  // --to, --also: the version a passage is mapped into
    // Which of the two options filled `other`, so that each can be refused with a command it does
    // not belong to.
    std::string otherOption;
    std::string command;
    std::vector<std::string> operands;
    QuotationOptions quoteOptions{false, false, false};
    bool exactOnly = false;                // search --exact
    std::optional<std::size_t> nearLimit;  // search --limit
};

// Kept apart from other errors because RunCli answers it with the hint to --help and drops the
// output gathered so far.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Takes options and operands in any order; the first word that is not an option is the command.
// What belongs to which command is checked after the loop, because an option may stand before its
// command. Problems are thrown as UsageError, so a returned Invocation names a known command with
// an allowed number of operands.
Invocation ParseArguments(std::span<const std::string> args, const std::vector<std::filesystem::path>& textDirs,
                          const std::filesystem::path& settingsFile,
                          const std::vector<std::filesystem::path>& thesaurusDirs) {
    Invocation inv;
    inv.dirs = textDirs;
    inv.settingsFile = settingsFile;
    inv.keptBeside = settingsFile;
    inv.thesaurusDirs = thesaurusDirs;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value, whatever it looks like, and moves the loop past
        // it: "--text --exact" asks for a version named "--exact". `a` still refers to the option
        // itself, which the message needs.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError("option " + a + " needs a value");
            return args[++i];
        };
        if (a == "--dir") {
            inv.dirs = {std::filesystem::u8path(value())};
            // DIR replaces the caller's folders and settings file; it is not added to them.
            inv.settingsFile = SettingsFilePath(inv.dirs.front());
            inv.keptBeside = LocateProgramFiles(inv.dirs.front()).SettingsFile;
            // Thesauri in DIR come before the caller's. An empty list stays empty, so a caller
            // that gives no thesaurus folders gets none through --dir either.
            if (!inv.thesaurusDirs.empty()) inv.thesaurusDirs.insert(inv.thesaurusDirs.begin(), inv.dirs.front());
        } else if (a == "--text") {
            inv.text = value();
        } else if (a == "--to" || a == "--also") {
            // Both options share one field, so a second one is refused, even the same option
            // again, and cannot silently replace the first.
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
            // At most six digits keep std::stoul far from overflow, and digits alone shut out
            // "-5", "+5" and "1.5". "007" is read as 7; "0" passes here and is refused by the test
            // for zero below.
            const bool digits = !n.empty() && n.size() <= 6 && n.find_first_not_of("0123456789") == std::string::npos;
            if (digits) limit = std::stoul(n);
            if (!digits || limit == 0) throw UsageError("--limit needs a whole number from 1 to 999999");
            inv.nearLimit = limit;
        } else if (a == "--") {
            // Everything after "--" is an operand, even a word that begins with a hyphen. The
            // command has to stand before it, or the check after the loop finds none.
            inv.operands.insert(inv.operands.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        } else if (a.size() > 1 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9')) {
            // A hyphen alone, or one followed by a digit, does not get here: "-5" is taken as a
            // command or an operand like any other word.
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
    // Without this, Choose would get no name for the other version and would map into the first
    // one found.
    if (inv.command == "map" && !inv.other) throw UsageError("map needs --to VERSION");
    const CommandEntry* command = FindCommand(inv.command);
    if (command == nullptr) throw UsageError("unknown command " + inv.command);
    const size_t wanted = command->Operands;
    if (command->MoreOperands > 0) {
        // The message gives only the upper limit. That suffices while bookmarks is the only row
        // with a range, since its lower limit is 0; a row with a higher one would need a message
        // for too few operands.
        if (inv.operands.size() < wanted || inv.operands.size() > wanted + command->MoreOperands)
            throw UsageError(inv.command + " takes at most " + std::to_string(wanted + command->MoreOperands) +
                             " arguments");
    } else if (inv.operands.size() != wanted) {
        throw UsageError(inv.command + (wanted == 0 ? " takes no argument" : " takes exactly one argument"));
    }
    return inv;
}

// Converts a typed reference to the Windows-1251 the engine reads. Bytes that are not UTF-8 and
// text of nothing but blanks end in UsageError; \xA0 is the no-break space of Windows-1251, so the
// blank test has to follow the conversion.
std::string ReadableReference(const std::string& utf8) {
    bool valid = true;
    std::string text = ReadableWindows1251FromUtf8(utf8, &valid);
    if (!valid) throw UsageError("reference: текст не в кодировке UTF-8");
    // Blanks alone name no place: said as such, not as a verse of no book.
    if (text.find_first_not_of(" \t\r\n\xA0") == std::string::npos) throw UsageError("the reference is empty");
    return text;
}

// Takes Windows-1251 only. Text already in UTF-8, such as file names and bookmark labels, is
// appended to the output directly, since a second conversion would garble it.
void WriteLine(std::string& out, std::string_view windows1251) {
    out += Windows1251ToUtf8(windows1251);
    out += '\n';
}

void WritePassages(std::string& out, std::span<const ShownPassage> shown) {
    for (const ShownPassage& s : shown) {
        WriteLine(out, s.Reference);
        for (const auto& line : s.Lines) WriteLine(out, line);
    }
}

// One command run: the invocation, the output, and the version in use with
// the numberings the settings file names.
class Command {
public:
    // The settings file is not read here: NumberingNamesIn reads it when a numbering name is first
    // asked for, so an unreadable file fails in the middle of a command, as an IoError.
    Command(const Invocation& inv, std::string& out, std::ostream& err)
        : Inv(inv), Out(out), Err(err), versions_(NumberingNamesIn(inv.settingsFile), inv.caches) {}

    // The three references are borrowed from RunCli, which keeps the objects until the handler has
    // returned.
    const Invocation& Inv;
    std::string& Out;
    std::ostream& Err;

    // The version `named` names (--text, or the other version of map and
    // --also), else the first of the folders; what the scan could not read
    // is told first.
    std::shared_ptr<const OpenVersion> Choose(const std::optional<std::string>& named) {
        VersionScan scan;
        // Used on both ways out, so that the warnings of the scan are told before the error when
        // no version can be opened.
        const auto report = [&] {
            if (!scan.Error.empty()) Err << scan.Error << '\n';
            for (const std::string& line : scan.Skipped) Err << line << '\n';
        };
        try {
            std::shared_ptr<const OpenVersion> version = OpenNamedVersion(Inv.dirs, named, scan, Inv.caches);
            report();
            return version;
        } catch (const IoError&) {
            report();
            throw;
        }
    }

    // Has to run before Version, Versions().NumberingInForce for the version in use, or any
    // lookup. The pointer is copied first and moved second, so both members get the same version.
    void Use(std::shared_ptr<const OpenVersion> version) {
        version_ = version;
        versions_.Use(std::move(version));
    }
    // Dereferences without a check: Use must have been called. Run does so for rows that read a
    // version, CanonicalReference for bookmarks.
    const OpenVersion& Version() const { return *version_; }
    VersionInUse& Versions() { return versions_; }

    // The numbering in force for the version: citations read two numbers of
    // a chapter by it.
    const NumberingSystem* Numbering() { return versions_.NumberingInForce(Version()); }

    // The operand read as the window reads a pasted reference.
    std::string Reference() const { return ReadableReference(Inv.operands.front()); }

private:
    VersionInUse versions_;
    std::shared_ptr<const OpenVersion> version_;  // the version in use
};

// Scans the folders itself, since it describes every version found and uses none. An empty scan is
// thrown as an error, not printed as an empty list.
int ListVersions(Command& c) {
    VersionScan scan = ScanVersions(c.Inv.dirs);
    if (!scan.Error.empty()) c.Err << scan.Error << '\n';
    for (const std::string& line : scan.Skipped) c.Err << line << '\n';
    if (scan.Versions.empty()) throw NoVersionFound(c.Inv.dirs);
    for (size_t i = 0; i < scan.Versions.size(); ++i) {
        // In C++20 u8string holds char8_t, which std::string does not take; its bytes are copied
        // unchanged when the line is put together.
        const auto name = scan.Versions[i].FileName.u8string();
        VersionNumbering numbering;
        // The failure is caught inside the loop, so a version whose numbering cannot be read costs
        // a warning and still gets its line, and the rest are listed.
        try {
            numbering = c.Versions().NumberingOf(scan.Versions[i].Path());
        } catch (const IoError& e) {
            c.Err << e.what() << '\n';
        }
        if (!numbering.UnknownName.empty())
            c.Err << "Нумерация «" << Windows1251ToUtf8(numbering.UnknownName) << "» неизвестна\n";
        // "-" fills the column when no system is known, so each line keeps its four fields.
        const std::string_view system = numbering.System != nullptr ? numbering.System->Name() : "-";
        c.Out += std::to_string(i) + '\t' + Windows1251ToUtf8(scan.Versions[i].Title) + '\t' +
                 std::string(name.begin(), name.end()) + '\t' + std::string(system) + '\n';
    }
    return kExitOk;
}

// Names and abbreviations are Windows-1251, so the whole line goes through WriteLine; digits and
// tabs are the same bytes in both encodings.
int ListBooks(Command& c) {
    const BookTable& books = c.Version().Books();
    for (int n : books.Books())
        WriteLine(c.Out, std::to_string(n) + '\t' + books.Entry(n).Name + '\t' + books.Entry(n).Abbrev);
    return kExitOk;
}

// Shows both stages of reading: the pieces of text ParseReference cut the operand into, then the
// numbers a LookupRow makes of them. Comparing the two tells at which stage a reference was
// misunderstood.
int Parse(Command& c) {
    const BookTable& books = c.Version().Books();
    const TypedReference typed = ParseReference(c.Reference(), books);
    LookupRow row;
    // Fills the row; its chapter, verses and title are read only after this.
    row.Take(typed, books);
    WriteLine(c.Out, "book_text=" + typed.Parts.BookText);
    WriteLine(c.Out, "chapter_text=" + typed.Parts.ChapterText);
    WriteLine(c.Out, "verse_from_text=" + typed.Parts.VerseFromText);
    WriteLine(c.Out, "verse_to_text=" + typed.Parts.VerseToText);
    WriteLine(c.Out, "book=" + std::to_string(typed.Book));
    WriteLine(c.Out, "chapter=" + std::to_string(row.Chapter.Value()));
    WriteLine(c.Out, "verse1=" + std::to_string(row.Verse1().Value()));
    WriteLine(c.Out, "verse2=" + std::to_string(row.Verse2().Value()));
    WriteLine(c.Out, "title=" + RowTitle(row, typed, books));
    return kExitOk;
}

int Refs(Command& c) {
    const std::string operand = c.Reference();
    const std::vector<CitedPassage> passages = CitedPassages(c.Version(), operand, c.Numbering());
    if (passages.empty()) {
        c.Err << "Ссылок не найдено\n";
        // Citing nothing counts as nothing found, with status 1, and not as an error.
        return kExitNotFound;
    }
    for (const CitedPassage& p : passages) WriteLine(c.Out, PassageReference(c.Version().Books(), p));
    return kExitOk;
}

// map and --also: the reference carried into the other version's numbering.
struct OtherVersion {
    // Keeps the other version open until WriteOther has looked up the passages and named them by
    // its books.
    std::shared_ptr<const OpenVersion> Version;
    ReferenceInVersion Mapped;
};

// Opens the version --to or --also names and maps the operand into it from the version in use.
// None, told on the error stream, means the operand could not be read as a place. An operand that
// was read but maps to no passage still gives a value, and WriteOther turns that into status 1.
std::optional<OtherVersion> MapIntoOther(Command& c, const std::string& operand) {
    OtherVersion other;
    other.Version = c.Choose(c.Inv.other);
    const NumberedVersion from{c.Version(), c.Numbering()};
    other.Mapped = MapReference(operand, from, {*other.Version, c.Versions().NumberingInForce(*other.Version)});
    if (!other.Mapped.Read) {
        c.Err << "Такого места в этом переводе нет\n";
        return std::nullopt;
    }
    return other;
}

// What --also and map add: the mapped passages, and a note where the
// mapping did not carry every verse whole.
int WriteOther(Command& c, const OtherVersion& other, bool withVerses) {
    // The note is a warning: it is told whether or not passages follow, and does not change the
    // status by itself.
    if (!other.Mapped.Note.empty()) c.Err << Windows1251ToUtf8(other.Mapped.Note) << '\n';
    const std::vector<CitedPassage>& passages = other.Mapped.Mapping.Passages;
    if (passages.empty()) return kExitNotFound;
    if (withVerses) {
        // The numbering is handed over as a function for LookupPassages to call when it needs it;
        // the references it captures last through the call.
        WritePassages(c.Out, LookupPassages(*other.Version, passages,
                                            [&c, &other] { return c.Versions().NumberingInForce(*other.Version); }));
    } else {
        for (const CitedPassage& p : passages) WriteLine(c.Out, PassageReference(other.Version->Books(), p));
    }
    return kExitOk;
}

// Maps from the version in use to the one --to names and prints references alone, without verses.
int Map(Command& c) {
    const std::optional<OtherVersion> other = MapIntoOther(c, c.Reference());
    return other ? WriteOther(c, *other, false) : kExitNotFound;
}

// lookup and quote: the reserved words are the window's, not read here.
std::optional<LookupAnswer> LookUpOperand(Command& c, const std::string& operand) {
    LookupAnswer answer = LookUp(c.Version(), {operand, std::nullopt, std::nullopt, [&c] { return c.Numbering(); }});
    // A message is the one kind of answer with nothing to print as output. It goes to the error
    // stream, and the callers take the empty result as not found.
    if (answer.What != LookupAnswer::Kind::Message) return answer;
    c.Err << Windows1251ToUtf8(answer.Message) << '\n';
    return std::nullopt;
}

int Lookup(Command& c) {
    const std::string operand = c.Reference();
    std::optional<OtherVersion> other;
    // Mapping comes before any output, so a reference the mapping cannot read ends the command
    // with nothing printed.
    if (c.Inv.other && !(other = MapIntoOther(c, operand))) return kExitNotFound;
    const std::optional<LookupAnswer> answer = LookUpOperand(c, operand);
    if (!answer) return kExitNotFound;
    // Several passages each come with a heading of their own; any other answer has one reference
    // followed by the lines of the pane.
    if (answer->What == LookupAnswer::Kind::Passages) {
        WritePassages(c.Out, answer->Shown);
    } else {
        WriteLine(c.Out, answer->Reference);
        for (const PaneLine& line : answer->Lines()) WriteLine(c.Out, line.Text);
    }
    // With --also the status is that of the second version: it is 1 when no passage was mapped,
    // even though the verses of the first were printed.
    return other ? WriteOther(c, *other, true) : kExitOk;
}

// quote: the whole passage as the pane shows it.
int Quote(Command& c) {
    const std::optional<LookupAnswer> answer = LookUpOperand(c, c.Reference());
    if (!answer) return kExitNotFound;
    WriteLine(c.Out, QuoteAnswer(*answer, c.Inv.quoteOptions));
    return kExitOk;
}

// search: the exact hits, then "--" and the near matches.  A phrase with a
// character the code page lacks has no exact hit in any text; its near
// matches are looked for by the words that remain.
int Search(Command& c) {
    // The operand is taken raw, not through Reference(), whose conversion and messages are meant
    // for references.
    const std::string& utf8 = c.Inv.operands.front();
    const Windows1251Conversion exact = Utf8ToWindows1251(utf8);
    // An exact search needs each character in the code page. With --exact nothing else could be
    // searched, so the phrase is refused; otherwise the near search goes on with the readable
    // form.
    if (!exact.ok() && c.Inv.exactOnly) throw UsageError("phrase: " + exact.error);
    bool valid = true;
    const std::string phrase = exact.ok() ? exact.text : ReadableWindows1251FromUtf8(utf8, &valid);
    if (!valid) throw UsageError("phrase: текст не в кодировке UTF-8");
    // Counted after the conversion, where a character is one byte: a three-letter Russian word is
    // 6 bytes in UTF-8 but 3 here, and passes.
    if (phrase.size() < kMinimumPhraseLength) throw UsageError("the phrase must have at least 3 characters");
    const OpenVersion& version = c.Version();
    // Stays empty when the exact search is left out, so the tests of its entries below hold on
    // both paths.
    PhraseSearch search;
    if (exact.ok()) {
        search = SearchPhrase(version, phrase);
        for (const auto& entry : search.Entries) WriteLine(c.Out, entry);
        if (!search.Error.empty()) {
            c.Err << search.Error << '\n';
            // Hits printed before the error are kept: this is an ordinary return, after which
            // RunCli writes the output.
            return kExitFailure;
        }
    } else {
        c.Err << "Точных совпадений нет: " << exact.error << '\n';
    }
    std::size_t similar = 0;
    if (!c.Inv.exactOnly) {
        Thesauri thesauri(c.Inv.thesaurusDirs);
        // The thesaurus is picked by the language of the version's words, not by that of the
        // phrase.
        const NearSearch found = SearchNear(version, phrase, c.Inv.nearLimit.value_or(kNearHitsPrinted),
                                            thesauri.For(version.Words().Language()));
        if (found.Shortened) c.Err << "Похожие стихи искались по первым " << kMostQueryWords << " словам фразы\n";
        similar = found.Entries.size();
        // Printed when either kind has hits, so the near matches can be told from the exact ones.
        // Three exact hits and no near one give three lines and "--"; no exact hit and two near
        // ones give "--" and two lines.
        if (!search.Entries.empty() || similar > 0) c.Out += "--\n";
        for (const auto& entry : found.Entries) WriteLine(c.Out, entry);
    }
    // With --exact `similar` is still 0, so the exact hits alone decide.
    if (search.Entries.empty() && similar == 0) {
        c.Err << "Не найдено\n";
        return kExitNotFound;
    }
    return kExitOk;
}

// What reading a kept file found wrong, told on the error stream; true when
// the file must not be written.
bool ReportKeptFile(Command& c, const KeptFileState& state, const std::filesystem::path& file) {
    const std::string name = DisplayPath(file);
    switch (state.What) {
        case KeptFileState::Problem::None: return false;
        case KeptFileState::Problem::Damaged:
            c.Err << name << ": " << state.BadLines << " line(s) could not be read; they are kept as they are\n";
            // Damage is only a warning: the file may still be changed and written.
            return false;
        case KeptFileState::Problem::FutureFormat:
            c.Err << name << ": written by a later version of the program; read as far as understood, not written\n";
            return true;
        case KeptFileState::Problem::Unreadable:
            // strerror needs a positive errno value; where the state has none, the text of EIO
            // stands in.
            c.Err << name << ": could not be read (" << std::strerror(state.Error > 0 ? state.Error : EIO) << ")\n";
            return true;
    }
    // Only a value that none of the cases names gets here; it counts as a file not to be written.
    return true;
}

// The canonical reference of a typed one, read as the window reads it; none
// (said on the error stream) when it names no passage.
std::optional<std::string> CanonicalReference(Command& c, const std::string& typed) {
    // The version is opened here because the bookmarks row does not ask Run for one; LookUpOperand
    // needs it in place. Listing bookmarks therefore works without any version file.
    c.Use(c.Choose(c.Inv.text));
    const std::optional<LookupAnswer> answer = LookUpOperand(c, typed);
    if (!answer) return std::nullopt;
    // An answer that shows something other than passages has no reference a bookmark could keep.
    if (answer->What != LookupAnswer::Kind::Passage && answer->What != LookupAnswer::Kind::Passages) {
        c.Err << "not a passage: " << Windows1251ToUtf8(typed) << '\n';
        return std::nullopt;
    }
    return answer->Reference;
}

// bookmarks [add REF [LABEL] | remove REF]: the window's bookmarks file.
int Bookmarks(Command& c) {
    if (c.Inv.keptBeside.empty()) throw UsageError("bookmarks needs --dir DIR");
    const std::filesystem::path file = BookmarksFilePath(c.Inv.keptBeside);
    BookmarkList::Read read = BookmarkList::FromLines(ReadKeptLines(file, "bookmarks"));
    // The state is told for a listing too, but the result matters only once the file is to be
    // changed.
    const bool protectedFile = ReportKeptFile(c, read.State, file);
    const std::vector<std::string>& ops = c.Inv.operands;
    if (ops.empty()) {
        // Only an unreadable file fails here; one in a later format is listed as far as it was
        // understood.
        if (read.State.What == KeptFileState::Problem::Unreadable) return kExitFailure;
        for (const Bookmark& b : read.List.Items()) c.Out += Windows1251ToUtf8(b.Reference) + '\t' + b.Label + '\n';
        return kExitOk;
    }
    const std::string& action = ops[0];
    // The table allows up to three operands but cannot tell the forms apart: "add" alone fails for
    // want of a reference, "remove REF LABEL" for the extra word.
    if ((action != "add" && action != "remove") || ops.size() < 2 || (action == "remove" && ops.size() > 2))
        throw UsageError("bookmarks takes nothing, add REF [LABEL] or remove REF");
    // Stops before a version is opened or the list is touched, so a file that must not be written
    // costs no further work.
    if (protectedFile) return kExitFailure;
    const std::string typed = ReadableReference(ops[1]);
    if (action == "add") {
        const std::optional<std::string> reference = CanonicalReference(c, typed);
        if (!reference) return kExitNotFound;
        std::string label = ops.size() > 2 ? ops[2] : std::string();
        // The label is kept as typed, without the conversion a reference goes through, so its
        // encoding has to be checked here. A label left out is stored as an empty one.
        if (FirstInvalidUtf8(label) != std::string::npos) throw UsageError("label: текст не в кодировке UTF-8");
        read.List.Add({*reference, std::move(label), {}});
        WriteLine(c.Out, *reference);
    } else if (!read.List.Remove(typed)) {
        // The text as typed matched no bookmark, so its canonical form is tried. Trying the typed
        // text first lets a bookmark be removed without opening a version.
        const std::optional<std::string> reference = CanonicalReference(c, typed);
        if (!reference || !read.List.Remove(*reference)) {
            c.Err << "no bookmark of " << ops[1] << '\n';
            return kExitNotFound;
        }
    }
    // Until here the change exists only in memory, so each earlier return leaves the file as it
    // was. The result is 0 or an errno value.
    if (const int error = WriteKeptFile(file, read.List.FileText()); error != 0) {
        c.Err << DisplayPath(file) << ": could not be written (" << std::strerror(error) << ")\n";
        return kExitFailure;
    }
    return kExitOk;
}

// history: the steps the window keeps, oldest first.
int History(Command& c) {
    if (c.Inv.keptBeside.empty()) throw UsageError("history needs --dir DIR");
    const std::filesystem::path file = HistoryFilePath(c.Inv.keptBeside);
    const ReadingHistory::Read read = ReadingHistory::FromLines(ReadKeptLines(file, "history"));
    // The result is not needed, as history never writes the file; a file in a later format is
    // still listed.
    ReportKeptFile(c, read.State, file);
    if (read.State.What == KeptFileState::Problem::Unreadable) return kExitFailure;
    for (const ShownPlace& step : read.History.Steps()) {
        std::string shown;
        switch (step.Kind) {
            case ShownKind::Passage:
            case ShownKind::Hit: shown = Windows1251ToUtf8(step.Reference); break;
            case ShownKind::Help: shown = "HELP"; break;
            case ShownKind::About: shown = "ABOUT"; break;
            case ShownKind::Logo: shown = "LOGO"; break;
            case ShownKind::Report: shown = "VER"; break;
            // Goes on with the next step of the loop, so a step that showed nothing gets no line.
            case ShownKind::Nothing: continue;
        }
        // The temporary u8string lives to the end of the statement, long enough for its bytes to
        // be appended. A step with an empty version path ends in the tab.
        c.Out += shown + '\t' + reinterpret_cast<const char*>(step.Version.u8string().c_str()) + '\n';
    }
    return kExitOk;
}

// Columns: name, operands, whether a version is opened first, handler, further operands allowed.
// Values of options are not operands, so map counts 1 although it also needs --to.
constexpr CommandEntry kCommands[] = {
    {"versions", 0, false, ListVersions},
    {"books", 0, true, ListBooks},
    {"parse", 1, true, Parse},
    {"refs", 1, true, Refs},
    {"lookup", 1, true, Lookup},
    {"map", 1, true, Map},
    {"search", 1, true, Search},
    {"quote", 1, true, Quote},
    {"bookmarks", 0, false, Bookmarks, 3},
    {"history", 0, false, History},
};

// Compares names exactly, letter case included. Null for an unknown name, which ParseArguments
// reports as a usage error.
const CommandEntry* FindCommand(std::string_view name) {
    for (const CommandEntry& command : kCommands)
        if (command.Name == name) return &command;
    return nullptr;
}

// The version a window started with the settings file would open on, by
// its path, when the settings ask for a default version that the folders
// hold; else nothing, and the first version by name is used.
std::optional<std::string> DefaultVersion(const Invocation& inv) {
    if (inv.settingsFile.empty()) return std::nullopt;
    const Options options = ReadOptions(ProfileFile(inv.settingsFile));
    if (!options.LoadDefaultText) return std::nullopt;
    // What this scan could not read is not told here, because Choose reports the scan made when
    // the version is opened, and the same lines could appear twice.
    const VersionScan scan = ScanVersions(inv.dirs);
    const std::optional<std::size_t> index = DefaultVersionIndex(scan.Versions, options);
    if (!index) return std::nullopt;
    // A path picks out one file, where a title could be shared by several.
    const auto path = scan.Versions[*index].Path().u8string();
    return std::string(path.begin(), path.end());
}

int Run(const Invocation& inv, std::string& out, std::ostream& err) {
    // Never null here, since ParseArguments has already looked the name up.
    const CommandEntry& command = *FindCommand(inv.command);
    Command run(inv, out, err);
    // The settings are asked for a default only when --text is absent. A version that cannot be
    // opened throws here, before the handler has begun.
    if (command.ReadsVersion) run.Use(run.Choose(inv.text ? inv.text : DefaultVersion(inv)));
    return command.Run(run);
}

}  // namespace

int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           const std::vector<std::filesystem::path>& textDirs, const std::filesystem::path& settingsFile,
           const std::vector<std::filesystem::path>& thesaurusDirs, const CacheFolders& caches) {
    // Looked for before any parsing, so both work without a command and beside arguments that
    // would be refused. What follows "--" is operand text and is not looked at.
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
    // Declared outside the try block, so the handler of other errors can still write what was
    // gathered before the failure.
    std::string text;
    try {
        Invocation inv = ParseArguments(args, textDirs, settingsFile, thesaurusDirs);
        // Has to be set before Run, whose Command hands the caches on as it is constructed.
        inv.caches = caches;
        const int code = Run(inv, text, err);
        out << text;
        return code;
    } catch (const UsageError& e) {
        // UsageError is itself a std::exception, so its handler has to come first.
        err << "oramiq-cli: " << e.what() << "\nTry 'oramiq-cli --help'.\n";
    } catch (const std::exception& e) {
        // Finished output is not lost: when lookup --also fails on the second version, the verses
        // of the first are still written, ahead of the error.
        out << text;
        err << "oramiq-cli: " << e.what() << '\n';
    }
    // Reached only after one of the two handlers above.
    return kExitFailure;
}

}  // namespace oramiq
