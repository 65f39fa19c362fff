#include "import/numbering_export.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <swlog.h>
#include <swversion.h>
#include <versificationmgr.h>

namespace oramiq {
namespace {

using sword::VersificationMgr;

struct Target {
    std::string Book;  // empty: no verse
    int Chapter = 0;
    int Verse = 0;
    int End = 0;  // 0: a single verse
};

constexpr int kNoBook = 0xFFFF;

// Where SWORD puts verse k:v of `book` of `from` in `to`.
Target Translate(const VersificationMgr::System& from, const VersificationMgr::System& to, const char* book,
                 int chapter, int verse) {
    const int k = chapter, v = verse;
    const char* b = book;
    int end = 0;
    from.translateVerse(&to, &b, &chapter, &verse, &end);
    if (b == nullptr) return {};  // SWORD's tables of a few systems lose a verse
    if (chapter < 0 || verse < 0 || end < 0)
        throw std::runtime_error(std::string(from.getName()) + " " + book + " " + std::to_string(k) + ":" +
                                 std::to_string(v) + " maps to no verse of " + to.getName());
    return {b, chapter, verse, end > verse ? end : 0};
}

// The verse-by-verse mapping from `from` to `to` where it is not the same
// place, as rows of eight numbers: source book, chapter, first verse, count
// of verses, target book, chapter, first verse, last verse of a target range
// (0: each source verse goes to one verse, the next ones to the verses after
// it).  Books are indices into `books`; kNoBook for a verse SWORD maps to
// none.
class RowWriter {
public:
    RowWriter(std::vector<std::string>& books, std::vector<int>& rows) : books_(books), rows_(rows) {}

    void Add(const std::string& book, int chapter, int verse, const Target& to) {
        const int from = BookIndex(book), target = to.Book.empty() ? kNoBook : BookIndex(to.Book);
        if (from == target && chapter == to.Chapter && verse == to.Verse && to.End == 0) return;
        const std::size_t n = rows_.size();
        if (n >= 8 && to.End == 0 && rows_[n - 1] == 0 && rows_[n - 8] == from && rows_[n - 7] == chapter &&
            rows_[n - 6] + rows_[n - 5] == verse && rows_[n - 4] == target && rows_[n - 3] == to.Chapter &&
            rows_[n - 2] + rows_[n - 5] == to.Verse) {
            ++rows_[n - 5];
            return;
        }
        rows_.insert(rows_.end(), {from, chapter, verse, 1, target, to.Chapter, to.Verse, to.End});
    }

    int BookIndex(const std::string& osis) {
        const auto it = std::find(books_.begin(), books_.end(), osis);
        if (it != books_.end()) return static_cast<int>(it - books_.begin());
        books_.push_back(osis);
        return static_cast<int>(books_.size()) - 1;
    }

private:
    std::vector<std::string>& books_;
    std::vector<int>& rows_;
};

struct SystemRows {
    std::string Name;
    std::vector<int> Chapters;  // book, chapter count, the verses of each chapter; book after book
    std::vector<int> ToHub, FromHub;
};

void WriteNumbers(std::ostringstream& out, std::string_view name, const std::vector<int>& numbers, int perRow) {
    out << "constexpr std::uint16_t " << name << "[] = {";
    if (numbers.empty()) out << "0";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i % static_cast<std::size_t>(perRow) == 0) out << "\n    ";
        out << numbers[i] << ",";
    }
    out << "\n};\n";
}

}  // namespace

std::string NumberingDataSource() {
    sword::SWLog::getSystemLog()->setLogLevel(sword::SWLog::LOG_ERROR);
    const VersificationMgr* manager = VersificationMgr::getSystemVersificationMgr();
    const VersificationMgr::System* hub = manager->getVersificationSystem(kNumberingHub);
    if (hub == nullptr) throw std::runtime_error("SWORD knows no KJVA versification");

    std::vector<std::string> names;
    for (const auto& name : manager->getVersificationSystems()) names.emplace_back(name.c_str());
    std::sort(names.begin(), names.end());

    std::vector<std::string> books;
    std::vector<SystemRows> systems;
    for (const std::string& name : names) {
        const VersificationMgr::System* system = manager->getVersificationSystem(name.c_str());
        SystemRows rows{name, {}, {}, {}};
        RowWriter toHub(books, rows.ToHub), fromHub(books, rows.FromHub);
        for (int b = 0; b < system->getBookCount(); ++b) {
            const VersificationMgr::Book* book = system->getBook(b);
            const std::string osis = book->getOSISName();
            rows.Chapters.push_back(toHub.BookIndex(osis));
            rows.Chapters.push_back(book->getChapterMax());
            for (int c = 1; c <= book->getChapterMax(); ++c) rows.Chapters.push_back(book->getVerseMax(c));
            for (int c = 1; c <= book->getChapterMax(); ++c)
                for (int v = 1; v <= book->getVerseMax(c); ++v)
                    toHub.Add(osis, c, v, Translate(*system, *hub, osis.c_str(), c, v));
        }
        for (int b = 0; b < hub->getBookCount(); ++b) {
            const VersificationMgr::Book* book = hub->getBook(b);
            const std::string osis = book->getOSISName();
            for (int c = 1; c <= book->getChapterMax(); ++c)
                for (int v = 1; v <= book->getVerseMax(c); ++v)
                    fromHub.Add(osis, c, v, Translate(*hub, *system, osis.c_str(), c, v));
        }
        systems.push_back(std::move(rows));
    }

    std::ostringstream out;
    out << "// The numbering systems of the SWORD library (" << sword::SWVersion::currentVersion.getText()
        << "), generated by\n"
           "// oramiq-numbering-data from the library's versification data: do not edit.\n"
           "// Each system lists its books (indices into kBooks, OSIS ids), each with\n"
           "// its chapter count and the verses of every chapter; its mapping to and\n"
           "// from the hub, "
        << kNumberingHub
        << ", holds rows of eight numbers where a verse is not at the same\n"
           "// place: source book, chapter, first verse, count of verses, target book,\n"
           "// chapter, first verse, last verse of a target range (0: one verse each);\n"
           "// target book 65535: no verse.\n"
           "#include \"engine/numbering/numbering_data.h\"\n\n"
           "namespace oramiq {\n"
           "namespace {\n\n"
           "// clang-format off\n"
           "constexpr std::string_view kBooks[] = {";
    for (std::size_t i = 0; i < books.size(); ++i) out << (i % 10 == 0 ? "\n    " : " ") << '"' << books[i] << "\",";
    out << "\n};\n\n";
    for (std::size_t i = 0; i < systems.size(); ++i) {
        const std::string n = std::to_string(i);
        out << "// " << systems[i].Name << "\n";
        WriteNumbers(out, "kChapters" + n, systems[i].Chapters, 20);
        WriteNumbers(out, "kToHub" + n, systems[i].ToHub, 16);
        WriteNumbers(out, "kFromHub" + n, systems[i].FromHub, 16);
        out << "\n";
    }
    out << "constexpr NumberingSystemData kSystems[] = {\n";
    for (std::size_t i = 0; i < systems.size(); ++i) {
        const std::string n = std::to_string(i);
        auto size = [](const std::vector<int>& v) { return std::to_string(v.size()); };
        out << "    {\"" << systems[i].Name << "\", {kChapters" << n << ", " << size(systems[i].Chapters)
            << "}, {kToHub" << n << ", " << size(systems[i].ToHub) << "}, {kFromHub" << n << ", "
            << size(systems[i].FromHub) << "}},\n";
    }
    out << "};\n"
           "// clang-format on\n\n"
           "}  // namespace\n\n"
           "std::string_view NumberingHubName() { return \""
        << kNumberingHub
        << "\"; }\n"
           "std::span<const std::string_view> NumberingDataBooks() { return kBooks; }\n"
           "std::span<const NumberingSystemData> NumberingDataSystems() { return kSystems; }\n\n"
           "}  // namespace oramiq\n";
    return out.str();
}

}  // namespace oramiq
