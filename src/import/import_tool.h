// oramiq-import: writes a Bible module of the SWORD library as a version file.
//
// The tool itself (arguments, names, text, writing and the report) knows
// nothing of SWORD: it reads the module through BibleSource, which the SWORD
// reader implements and tests can replace.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "import/book_names.h"
#include "import/transliteration.h"
#include "import/version_writer.h"

namespace oramiq {

// All texts UTF-8.
struct ModuleInfo {
    std::string Name;         // "engWEB2015eb"
    std::string Description;  // "World English Bible with Deuterocanon"
    std::string Language;     // "en"
};

struct ModuleBookText {
    ModuleBook Book;
    // Every verse slot of the versification, chapter k verse v at [k-1][v-1]:
    // plain text as CleanVerseText gives it, empty for a verse the module
    // leaves empty.
    std::vector<std::vector<std::string>> Chapters;
};

struct ModuleText {
    ModuleInfo Info;
    std::vector<ModuleBookText> Books;  // the books the module holds, in its order
};

class BibleSource {
public:
    virtual ~BibleSource() = default;

    // The installed Bible modules, by name.
    virtual std::vector<ModuleInfo> ListBibles() = 0;

    // The whole text of the Bible module of that name (a name that differs
    // only in case is accepted); nothing when there is no such module.
    virtual std::optional<ModuleText> ReadBible(std::string_view name) = 0;

    // "SWORD 1.9.0", for --version.
    virtual std::string LibraryVersion() const = 0;

    // Where the library's locales lie, in the order it reads them.
    virtual std::vector<std::filesystem::path> LocaleDirs() const { return SwordLocaleDirs(); }
};

struct ImportSettings {
    NameScheme Names = NameScheme::Russian;
    // The SWORD locale of the module's names: a language's code ("es") or a
    // locale file; the module's language when absent.
    std::optional<std::string> Locale;
    std::optional<std::string> Title;  // UTF-8; the module's description when absent
    std::optional<DisplayFont> Font;   // name in Windows-1251
};

struct ImportedVersion {
    VersionFileContent Text;
    BookNames Names;
    ReplacementLog Replaced;         // every character replaced, in the book names too
    ReplacementLog NamesReplaced;    // those of the book names
    std::vector<std::string> Notes;  // UTF-8, for the report
};

// The version file's content from the module's text, its books named from
// `locale` for NameScheme::Module.  Throws std::invalid_argument (UTF-8
// message) for a title that cannot be written.
ImportedVersion BuildVersion(const ModuleText& module, const ImportSettings& settings,
                             const SwordLocale* locale = nullptr);

// Runs the tool: args without the program name; the report goes to `out`,
// errors and warnings to `err`.  Returns the exit status: 0 success, 1 no such
// module, 2 usage or file error.
int RunImport(std::span<const std::string> args, std::ostream& out, std::ostream& err, BibleSource& source,
              const WriteOptions& writeOptions = {});

}  // namespace oramiq
