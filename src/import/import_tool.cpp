/*
 * Runs the oramiq-import command: it reads the arguments, then lists the installed modules,
 * converts a UTF-8 version file or imports a module. RunImport chooses the path and returns the
 * exit status. An import reads the module through BibleSource, finds a locale for the names, lets
 * BuildVersion turn everything into Windows-1251, and writes the file before PrintReport describes
 * it. Errors and warnings go to err and results to out, so that the output can be piped. Text is
 * held in Windows-1251 once converted and turned back to UTF-8 for messages.
 */
#include "import/import_tool.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <stdexcept>

#include "import/text_conversion.h"
#include "texts/integer_text.h"
#include "texts/open_file.h"
#include "texts/text_errors.h"
#include "texts/utf8.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

// The text promises what the code below does: the default output name, the options that exclude
// each other, and the exit statuses 0, 1 and 2. A change there needs a change here.
constexpr const char* kUsage =
    "Usage: oramiq-import MODULE [OUT.txn] [--title TITLE] [--names ru|en|module]\n"
    "                     [--locale LANGUAGE|FILE] [--font \"NAME,SIZE\"]\n"
    "       oramiq-import --list\n"
    "       oramiq-import --from-text FILE OUT.txn\n"
    "\n"
    "Writes the Bible module MODULE of the SWORD library as a version file\n"
    "(Windows-1251, CR LF) that Oramiq reads: OUT.txn, by default MODULE.txn in\n"
    "the current directory.  An existing file is replaced only once the new one\n"
    "is complete and reads back as written.\n"
    "\n"
    "Options:\n"
    "  --list            list the installed Bible modules: name, description,\n"
    "                    language (tab-separated)\n"
    "  --from-text       convert FILE, a version file saved in UTF-8 (as editors\n"
    "                    on Linux save text), into OUT.txn in Windows-1251 with\n"
    "                    CR LF line ends, line for line; OUT.txn may be FILE\n"
    "  --title TITLE     the version's title (default: the module's description)\n"
    "  --names ru        Russian book names and abbreviations (the default):\n"
    "                    Бытие (Быт), ..., Откровение (Откр)\n"
    "  --names en        English: Genesis (Gen), ..., Revelation (Rev)\n"
    "  --names module    the books named in the module's language: the names and\n"
    "                    abbreviations of SWORD's locale for it (Juan, Jn for\n"
    "                    Spanish), the English names where it has none\n"
    "  --locale LANG     with --names module: the names of this language (es,\n"
    "                    pt_BR) or of this SWORD locale file instead\n"
    "  --font NAME,SIZE  the display font of the version, e.g. \"Times New Roman,12\"\n"
    "  --help, --version\n"
    "\n"
    "Verse text is plain: notes, cross-references, Strong's numbers,\n"
    "morphology and headings are left out.  Characters that Windows-1251 lacks\n"
    "are written as their nearest form (é as e) or as \"?\", and counted in the\n"
    "report.  Abbreviations are lengthened where needed so that every reference\n"
    "written with them finds its book again.\n"
    "\n"
    "SWORD finds modules in the directories of SWORD_PATH, /usr/share/sword and\n"
    "~/.sword.\n"
    "\n"
    "Exit status: 0 success, 1 no such module, 2 usage or file error.\n";

// Marks a mistake in the command line. RunImport catches this type alone around the parsing and
// adds the hint about --help.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the command line asked for. The operands are the module and an optional output path, or
// with --from-text the source and the target. ParseArguments checks how the fields fit together,
// so the functions that receive an Invocation index the operands without testing their number
// again.
struct Invocation {
    bool help = false;
    bool version = false;
    bool list = false;
    bool fromText = false;
    std::vector<std::string> operands;
    ImportSettings settings;
};

// The title given with --title in Windows-1251; throws std::invalid_argument.
std::string CheckedTitle(const std::string& utf8) {
    // Converted first, so that the checks below see the bytes that will be written. Unlike a
    // module's description, a title that fails to convert is refused and not approximated: the
    // user can type another.
    const Windows1251Conversion title = Utf8ToWindows1251(utf8);
    if (!title.ok()) throw std::invalid_argument("--title: " + title.error);
    if (title.text.empty()) throw std::invalid_argument("--title: the title is empty");
    if (title.text.find(',') != std::string::npos)
        throw std::invalid_argument("--title: a title cannot hold a comma (the title line ends at the first one)");
    if (title.text.find_first_of("\r\n\x1A") != std::string::npos)
        throw std::invalid_argument("--title: a title cannot hold a line break");
    return title.text;
}

DisplayFont ParseFont(const std::string& text) {
    // The last comma separates the size: "Times New Roman,12" gives the name "Times New Roman" and
    // the size 12. A comma at position 0 would mean an empty name.
    const std::size_t comma = text.rfind(',');
    if (comma == std::string::npos || comma == 0)
        throw UsageError("--font wants \"NAME,SIZE\", e.g. \"Times New Roman,12\"");
    const auto size = ParseDigits(text.substr(comma + 1));
    // Sizes from 1 to 1000 are accepted.
    if (!size || *size <= 0 || *size > 1000) throw UsageError("--font: the size must be a whole number of points");
    const Windows1251Conversion name = Utf8ToWindows1251(text.substr(0, comma));
    if (!name.ok()) throw UsageError("--font: " + name.error);
    // For "A,B,12" the split leaves "A,B", which is refused here.
    if (name.text.find(',') != std::string::npos) throw UsageError("--font: a font name cannot hold a comma");
    return DisplayFont{name.text, *size};
}

Invocation ParseArguments(std::span<const std::string> args) {
    Invocation inv;
    // Remembers that --names was given. settings.Names holds a value either way, so it cannot tell
    // a default from a choice.
    bool names = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string option = a;
        std::optional<std::string> inlineValue;
        // Splits at the first "=", so "--title=A=B" gives the option "--title" and the value
        // "A=B".
        if (a.starts_with("--") && a.find('=') != std::string::npos) {
            option = a.substr(0, a.find('='));
            inlineValue = a.substr(a.find('=') + 1);
        }
        // Takes the inline value or else the next argument, whatever it begins with. It moves i
        // past that argument, so an option must call it only once.
        const auto value = [&]() -> std::string {
            if (inlineValue) return *inlineValue;
            if (i + 1 >= args.size()) throw UsageError("option " + option + " needs a value");
            return args[++i];
        };
        if (option == "--help" || option == "-h") {
            inv.help = true;
        } else if (option == "--version") {
            inv.version = true;
        } else if (option == "--list") {
            inv.list = true;
        } else if (option == "--from-text") {
            inv.fromText = true;
        } else if (option == "--title") {
            inv.settings.Title = value();
            // The converted title is dropped here; BuildVersion makes it again. The call serves to
            // report a bad title as a usage error before a module is read.
            try {
                CheckedTitle(*inv.settings.Title);
            } catch (const std::invalid_argument& e) {
                throw UsageError(e.what());
            }
        } else if (option == "--names") {
            const std::string v = value();
            const auto scheme = ParseNameScheme(v);
            if (!scheme) throw UsageError("--names takes ru, en or module, not \"" + v + "\"");
            inv.settings.Names = *scheme;
            names = true;
        } else if (option == "--locale") {
            inv.settings.Locale = value();
            if (inv.settings.Locale->empty()) throw UsageError("--locale wants a language, e.g. es, or a locale file");
        } else if (option == "--font") {
            inv.settings.Font = ParseFont(value());
        } else if (a == "--") {
            // Everything after "--" is an operand, even if it begins with a dash.
            inv.operands.insert(inv.operands.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        } else if (a.size() > 1 && a[0] == '-') {
            throw UsageError("unknown option " + a);
        } else {
            inv.operands.push_back(a);
        }
    }
    // Help and version need no operands, so they leave before the checks of what belongs together.
    // A malformed option has already thrown in the loop.
    if (inv.help || inv.version) return inv;
    if (inv.list) {
        // Options that would have no effect on a list are refused instead of being passed over in
        // silence.
        if (!inv.operands.empty() || inv.fromText || inv.settings.Title || inv.settings.Font || names ||
            inv.settings.Locale)
            throw UsageError("--list takes no module and no other options");
        return inv;
    }
    if (inv.fromText) {
        if (inv.settings.Title || inv.settings.Font || names || inv.settings.Locale)
            throw UsageError(
                "--from-text takes no --title, --names, --locale or --font: the file keeps its own header");
        if (inv.operands.size() != 2) throw UsageError("--from-text wants the file to convert and the file to write");
        return inv;
    }
    // Checked after the loop, so the order of --locale and --names does not matter. --locale alone
    // implies the module's names; beside --names ru or en it is a contradiction.
    if (inv.settings.Locale) {
        if (names && inv.settings.Names != NameScheme::Module)
            throw UsageError("--locale names the books of --names module, not of --names " +
                             std::string(NameSchemeKey(inv.settings.Names)));
        inv.settings.Names = NameScheme::Module;
    }
    if (inv.operands.empty()) throw UsageError("name the module to import (oramiq-import --list shows them)");
    if (inv.operands.size() > 2) throw UsageError("too many arguments: \"" + inv.operands[2] + "\"");
    // An empty argument, as an unset shell variable in quotes gives, counts as an operand and so
    // passes the test above.
    if (inv.operands[0].empty()) throw UsageError("the module name is empty");
    return inv;
}

// A text from the library that should be UTF-8; Latin-1 when it is not.
std::string AsUtf8(std::string_view text) {
    std::string out;
    std::size_t pos = 0;
    bool valid = true;
    while (pos < text.size() && valid) DecodeUtf8(text, pos, &valid);
    if (valid) return std::string(text);
    // A Latin-1 byte has the same value as its code point, so the byte E9 becomes U+00E9, the
    // letter é. One malformed sequence makes the whole text count as Latin-1, with no mixing of
    // the two readings.
    for (char c : text) AppendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

std::string CollapseBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Drops leading blanks and all but the first of a run: "  a   b " becomes "a b " here, and
        // the loop below takes the last blank. Only the space counts; tabs and line breaks pass
        // unchanged.
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Written front to back: GCC 12 at -O3 warns falsely (-Wrestrict) about
// inserting into the string in place.
std::string WithThousands(std::uint64_t n) {
    const std::string digits = std::to_string(n);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left, this one included, are a multiple of
        // three. For 1234567 that is at i = 1 (six left) and i = 4 (three left), giving
        // "1,234,567"; i > 0 keeps 123 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

// The number n is 1-based and the name is in Windows-1251, while messages are written in UTF-8.
std::string BookLabel(const BookNaming& book, int n) { return std::to_string(n) + " " + Windows1251ToUtf8(book.Name); }

// The locale of the module's names: the one --locale gives (a file, or a
// language's code) or the module's language's.  Nothing when the language
// has none; throws std::runtime_error for a --locale that cannot be had.
std::optional<SwordLocale> NamesLocale(const ImportSettings& settings, const ModuleInfo& module,
                                       const BibleSource& source) {
    if (settings.Names != NameScheme::Module) return std::nullopt;
    const std::vector<std::filesystem::path> dirs = source.LocaleDirs();
    if (settings.Locale) {
        const std::filesystem::path given = std::filesystem::u8path(*settings.Locale);
        std::error_code ec;
        // A name ending in .conf is read as a file even if none exists, so a mistyped path fails
        // as a file and is not looked up as a language. Any other existing file comes before a
        // language code too: a file called "es" in the current directory wins over the language
        // es.
        if (given.extension() == ".conf" || std::filesystem::is_regular_file(given, ec)) return ReadSwordLocale(given);
        if (const auto file = FindSwordLocale(*settings.Locale, dirs)) return ReadSwordLocale(*file);
        // A locale asked for by name must be found, or the import stops.
        throw std::runtime_error("SWORD has no locale for the language \"" + *settings.Locale + "\"");
    }
    // Here a missing locale is no error: the caller gets nothing, and NameBooks keeps the module's
    // own names.
    if (const auto file = FindSwordLocale(AsUtf8(module.Language), dirs)) return ReadSwordLocale(*file);
    return std::nullopt;
}

void PrintReport(std::ostream& out, const ModuleText& module, const std::filesystem::path& target,
                 const ImportSettings& settings, const ImportedVersion& version, const VersionCheck& check,
                 const SwordLocale* locale, double seconds) {
    // The totals come from the check that the write returned, not from the module's text, so they
    // describe the written file.
    std::uint64_t chapters = 0, verses = 0;
    for (int c : check.ChaptersPerBook) chapters += static_cast<std::uint64_t>(c);
    for (std::uint64_t v : check.VersesPerBook) verses += v;
    char time[32];
    std::snprintf(time, sizeof time, "%.1f s", seconds);
    const auto& books = version.Names.Books;
    // Book numbers in the report's lists are 1-based, and the vector starts at 0.
    const auto label = [&](int n) { return BookLabel(books[static_cast<std::size_t>(n - 1)], n); };

    out << "Imported " << module.Info.Name << " to " << DisplayPath(target) << " in " << time << "\n"
        << "  Title:     " << Windows1251ToUtf8(check.Title) << "\n"
        << "  Books:     " << check.BookCount << " (names: " << NameSchemeKey(settings.Names);
    // With a locale, its description is shown, or its name if it has none. The second branch
    // explains why --names module still gave English names; for ru and en neither applies.
    if (locale != nullptr)
        out << ", " << (locale->Description.empty() ? locale->Name : locale->Description) << " from "
            << DisplayPath(locale->File);
    else if (settings.Names == NameScheme::Module)
        out << ", English: SWORD has no locale for the module's language \"" << AsUtf8(module.Info.Language) << "\"";
    out << ")\n"
        << "  Chapters:  " << WithThousands(chapters) << "\n"
        << "  Verses:    " << WithThousands(verses) << ", of them empty: " << WithThousands(check.EmptyVerses) << "\n";
    if (!version.Names.NamedFromModule.empty()) {
        // NamedFromModule has two meanings, matching NameBooks: books the locale lacks, or books
        // the Russian or English table lacks.
        if (locale != nullptr)
            out << "  Not in the locale " << locale->Name << ", named in English:";
        else
            out << "  Not in the " << NameSchemeKey(settings.Names) << " table, named as in the module:";
        for (int n : version.Names.NamedFromModule) out << " " << label(n) << ";";
        out << "\n";
    }
    for (const AbbreviationChange& c : version.Names.Lengthened)
        out << "  Abbreviation lengthened so that its references find the book: " << label(c.Book) << ": "
            << Windows1251ToUtf8(c.From) << " -> " << Windows1251ToUtf8(c.To) << "\n";
    const auto replaced = version.Replaced.Entries();
    out << "  Replaced characters: " << WithThousands(version.Replaced.Total());
    // BuildVersion has already added these to the total above, so they are shown as a part of it
    // and not as a further sum.
    if (version.NamesReplaced.Total() != 0)
        out << ", of them in the book names: " << WithThousands(version.NamesReplaced.Total());
    out << "\n";
    for (const CharacterReplacement& r : replaced)
        out << "    " << DescribeCodePoint(r.CodePoint) << " -> \"" << Windows1251ToUtf8(r.Replacement)
            << "\": " << WithThousands(r.Count) << "\n";
    for (const std::string& note : version.Notes) out << "  Note: " << note << "\n";
    out << "  Read back: the title, " << check.BookCount << " books and every marker and verse line as written\n";
    out.flush();
}

// --from-text: a UTF-8 version file written again in Windows-1251.
int ConvertTextFile(const Invocation& inv, std::ostream& out, std::ostream& err, const WriteOptions& writeOptions) {
    // A steady clock, so that setting the system's time during the run cannot distort the
    // duration.
    const auto started = std::chrono::steady_clock::now();
    const std::filesystem::path source = std::filesystem::u8path(inv.operands[0]);
    const std::filesystem::path target = std::filesystem::u8path(inv.operands[1]);
    // The whole source is read, and its file closed at the end of the inner block, before anything
    // is written. That is what allows the target to be the source file itself.
    std::string bytes;
    {
        std::FILE* file = OpenFile(source, "rb");
        if (file == nullptr) {
            err << "oramiq-import: " << OpenFailureMessage(source, errno) << "\n";
            return 2;
        }
        char block[64 * 1024];
        std::size_t read = 0;
        while ((read = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, read);
        // fread() returns 0 both at the end and on an error; only ferror() tells them apart. It
        // and errno are read before fclose(), which ends the stream and may change errno.
        const bool failed = std::ferror(file) != 0;
        const int error = errno;
        std::fclose(file);
        if (failed) {
            err << "oramiq-import: " << ReadFailureMessage(source, error != 0 ? error : EIO) << "\n";
            return 2;
        }
    }
    ConvertedText text;
    try {
        // A text that cannot be converted ends the run before the target is touched.
        text = ConvertUtf8Text(bytes);
    } catch (const std::invalid_argument& e) {
        err << "oramiq-import: " << DisplayPath(source) << ": " << e.what() << "\n";
        return 2;
    }
    std::string extension = DisplayPath(target.extension());
    // Lower-cased so that ".TXN" passes too. Another ending only draws a warning, and the file is
    // still written under the name given.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".txn") err << "oramiq-import: warning: Oramiq lists only files whose names end in .txn\n";

    VersionCheck check;
    try {
        check = WriteVersionLines(text.Lines, target, writeOptions);
    } catch (const VersionWriteError& e) {
        err << "oramiq-import: " << e.what() << "\n";
        return 2;
    }
    std::uint64_t chapters = 0, verses = 0;
    for (int c : check.ChaptersPerBook) chapters += static_cast<std::uint64_t>(c);
    for (std::uint64_t v : check.VersesPerBook) verses += v;
    char time[32];
    std::snprintf(time, sizeof time, "%.1f s",
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    out << "Converted " << DisplayPath(source) << " from UTF-8 to " << DisplayPath(target) << " in " << time << "\n"
        << "  Title:     " << Windows1251ToUtf8(check.Title) << "\n"
        << "  Books:     " << check.BookCount << "\n"
        << "  Chapters:  " << WithThousands(chapters) << "\n"
        << "  Verses:    " << WithThousands(verses) << "\n"
        << "  Replaced characters: " << WithThousands(text.Replaced.Total()) << "\n";
    for (const CharacterReplacement& r : text.Replaced.Entries())
        out << "    " << DescribeCodePoint(r.CodePoint) << " -> \"" << Windows1251ToUtf8(r.Replacement)
            << "\": " << WithThousands(r.Count) << "\n";
    for (const std::string& note : text.Notes) out << "  Note: " << note << "\n";
    // The count is of all lines, the title and markers included, since this path writes line for
    // line.
    out << "  Read back: the title, " << check.BookCount << " books and all " << WithThousands(text.Lines.size())
        << " lines as written\n";
    out.flush();
    return 0;
}

}  // namespace

// Turns a module's text into the content of a version file without writing anything. Each
// approximated character is counted in version.Replaced. A title in the settings that CheckedTitle
// refuses throws std::invalid_argument.
ImportedVersion BuildVersion(const ModuleText& module, const ImportSettings& settings, const SwordLocale* locale) {
    ImportedVersion version;
    VersionFileContent& text = version.Text;

    if (settings.Title) {
        text.Title = CheckedTitle(*settings.Title);
    } else {
        // A module without a description is titled with its name.
        std::string description = module.Info.Description.empty() ? module.Info.Name : module.Info.Description;
        std::string title = CollapseBlanks(ToWindows1251Lossy(description, version.Replaced));
        bool comma = false;
        // The title line ends at its first comma and cannot hold a line break. "Bible, 1900"
        // followed by CR LF and "Edition" becomes "Bible; 1900  Edition" here, with two blanks for
        // the two line-end characters.
        for (char& c : title) {
            if (c == ',') c = ';', comma = true;
            if (c == '\r' || c == '\n' || c == '\t' || c == '\x1A') c = ' ';
        }
        // Collapsed a second time, because the loop above may have made new blanks.
        title = CollapseBlanks(title);
        if (comma)
            version.Notes.push_back(
                "the title's commas are written as semicolons: a title line ends at its first comma");
        text.Title = title;
    }
    text.Font = settings.Font;

    std::vector<ModuleBook> books;
    for (const ModuleBookText& b : module.Books) books.push_back(b.Book);
    // The names are logged apart, so that the report can give their share of the replaced
    // characters.
    version.Names = NameBooks(books, settings.Names, version.NamesReplaced, locale);
    // Merges the names' replacements into the total, one Add() for each counted character.
    for (const CharacterReplacement& r : version.NamesReplaced.Entries())
        for (std::uint64_t k = 0; k < r.Count; ++k) version.Replaced.Add(r.CodePoint, r.Replacement);

    for (std::size_t b = 0; b < module.Books.size(); ++b) {
        VersionBook book;
        // NameBooks returns exactly one entry for each book, in the same order, so b fits both
        // lists.
        book.Name = version.Names.Books[b].Name;
        book.Abbrev = version.Names.Books[b].Abbrev;
        book.Chapters.reserve(module.Books[b].Chapters.size());
        for (const auto& chapter : module.Books[b].Chapters) {
            std::vector<std::string> verses;
            verses.reserve(chapter.size());
            // An empty verse is kept as an empty string; leaving it out would move every later
            // verse of the chapter up by one.
            for (const std::string& verse : chapter)
                verses.push_back(CollapseBlanks(ToWindows1251Lossy(verse, version.Replaced)));
            book.Chapters.push_back(std::move(verses));
        }
        text.Books.push_back(std::move(book));
    }
    return version;
}

namespace {

// --list: the Bible modules installed, one a line.
int ListModules(std::ostream& out, std::ostream& err, BibleSource& source) {
    const std::vector<ModuleInfo> modules = source.ListBibles();
    for (const ModuleInfo& m : modules)
        out << AsUtf8(m.Name) << '\t' << AsUtf8(m.Description) << '\t' << AsUtf8(m.Language) << '\n';
    // The message goes to err, so a script that reads the list gets no line that is not a module.
    // The status is still 0, since an empty list is a valid answer.
    if (modules.empty())
        err << "oramiq-import: no Bible modules are installed (SWORD looks in SWORD_PATH, /usr/share/sword "
               "and ~/.sword)\n";
    return 0;
}

// A module read and written as a version file, with the report of it.
int ImportModule(const Invocation& inv, std::ostream& out, std::ostream& err, BibleSource& source,
                 const WriteOptions& writeOptions) {
    const std::string& moduleName = inv.operands[0];
    // The output's directory is checked before the module is read, which
    // takes a while; the write checks everything again.
    std::filesystem::path target =
        inv.operands.size() > 1 ? std::filesystem::u8path(inv.operands[1]) : std::filesystem::path();
    if (!target.empty()) {
        std::error_code ec;
        const std::filesystem::path dir = target.parent_path();
        // An existing directory is accepted as the target, because the file name is added to it
        // later. An empty parent means the current directory and needs no check.
        if (!std::filesystem::is_directory(target, ec) && !dir.empty() && !std::filesystem::is_directory(dir, ec)) {
            err << "oramiq-import: cannot write " << DisplayPath(target) << ": the directory " << DisplayPath(dir)
                << " does not exist\n";
            return 2;
        }
    }

    const auto started = std::chrono::steady_clock::now();
    // Three outcomes are told apart: an exception is a read failure with status 2, no value means
    // that no such module exists, and a module without books holds nothing to write; the last two
    // return 1.
    std::optional<ModuleText> module;
    try {
        module = source.ReadBible(moduleName);
    } catch (const std::exception& e) {
        err << "oramiq-import: cannot read the module " << moduleName << ": " << e.what() << "\n";
        return 2;
    }
    if (!module) {
        err << "oramiq-import: there is no Bible module named \"" << moduleName
            << "\"; \"oramiq-import --list\" lists the installed ones\n";
        return 1;
    }
    if (module->Books.empty()) {
        err << "oramiq-import: the module " << module->Info.Name << " holds no Bible text\n";
        return 1;
    }
    if (target.empty()) {
        // The file takes the name the library reports in module->Info, not the spelling typed on
        // the command line.
        target = std::filesystem::u8path(module->Info.Name + ".txn");
    } else {
        std::error_code ec;
        if (std::filesystem::is_directory(target, ec)) target /= std::filesystem::u8path(module->Info.Name + ".txn");
    }
    // Checked only now, when the target has its final name: a directory given as OUT would
    // otherwise draw the warning.
    std::string extension = DisplayPath(target.extension());
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".txn") err << "oramiq-import: warning: Oramiq lists only files whose names end in .txn\n";

    std::optional<SwordLocale> locale;
    // Only a --locale that cannot be had, or a locale file that cannot be read, ends the import
    // here; a language without a locale does not.
    try {
        locale = NamesLocale(inv.settings, module->Info, source);
    } catch (const std::runtime_error& e) {
        err << "oramiq-import: " << e.what() << "\n";
        return 2;
    }

    ImportedVersion version;
    try {
        // The pointer refers to the local optional, which lives until the report is printed. Null
        // tells BuildVersion and PrintReport that there is no locale.
        version = BuildVersion(*module, inv.settings, locale ? &*locale : nullptr);
    } catch (const std::invalid_argument& e) {
        err << "oramiq-import: " << e.what() << "\n";
        return 2;
    }
    // Only a warning: the book's text is complete and the version is still written, though
    // references with this abbreviation lead elsewhere.
    for (int n : version.Names.Unresolved) {
        const BookNaming& book = version.Names.Books[static_cast<std::size_t>(n - 1)];
        err << "oramiq-import: warning: references to book " << BookLabel(book, n) << " written with \""
            << Windows1251ToUtf8(book.Abbrev) << "\" find another book, and no longer abbreviation taken from its "
            << "name helps\n";
    }

    VersionCheck check;
    try {
        check = WriteVersionFile(version.Text, target, writeOptions);
    } catch (const VersionWriteError& e) {
        err << "oramiq-import: " << e.what() << "\n";
        return 2;
    }
    // Measured after the write, so the time covers reading, converting, writing and the check, but
    // not the report.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    PrintReport(out, *module, target, inv.settings, version, check, locale ? &*locale : nullptr, seconds);
    return 0;
}

}  // namespace

// Returns the process's exit status. The source and both streams are passed in, so the caller
// decides where modules come from and where the output goes.
int RunImport(std::span<const std::string> args, std::ostream& out, std::ostream& err, BibleSource& source,
              const WriteOptions& writeOptions) {
    Invocation inv;
    try {
        inv = ParseArguments(args);
    } catch (const UsageError& e) {
        err << "oramiq-import: " << e.what() << "\n"
            << "Try \"oramiq-import --help\".\n";
        return 2;
    }
    // Help comes before version if both are given. The order of the two tests for --from-text and
    // --list does not matter, as ParseArguments refuses them together.
    if (inv.help) {
        out << kUsage;
        return 0;
    }
    if (inv.version) {
        out << "oramiq-import " << ORAMIQ_VERSION << " (" << source.LibraryVersion() << ")\n";
        return 0;
    }
    if (inv.fromText) return ConvertTextFile(inv, out, err, writeOptions);
    if (inv.list) return ListModules(out, err, source);
    return ImportModule(inv, out, err, source, writeOptions);
}

}  // namespace oramiq
