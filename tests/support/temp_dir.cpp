/*
 * Gives each test a folder of its own to write fixtures into, and finds the larger texts that some
 * tests read. A TempDir creates its folder when constructed and deletes it with its contents when
 * destroyed, so the paths its write methods return are good only while the object lives. The
 * lookups further down try an environment variable, paths set at build time, or both, and the path
 * they return may name a file that does not exist, so a caller checks before reading.
 */
#include "support/temp_dir.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "texts/windows1251.h"

namespace oramiq::testing {

TempDir::TempDir() {
    // Shared by all objects in the process, so names differ here even if the random number
    // repeats; the random part separates processes running at once.
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    for (;;) {
        path_ = std::filesystem::temp_directory_path() /
                ("oramiq-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
        // An existing folder gives false rather than an exception, so a taken name leads to
        // another round; other failures throw.
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    // Whatever a test made read-only is made writable first: on Windows a
    // read-only file cannot be deleted, and elsewhere a folder without
    // write permission keeps its entries.
    std::error_code ec;
    const auto writable = std::filesystem::perms::owner_all;
    // The folder itself comes first: without read and search permission on it the walk below could
    // not start.
    std::filesystem::permissions(path_, writable, std::filesystem::perm_options::add, ec);
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code ignored;
        // Setting permissions follows links, so a link's target, perhaps outside this folder,
        // would be changed.
        if (!it->is_symlink(ignored))
            std::filesystem::permissions(it->path(), writable, std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(const std::string& name, std::string_view bytes) const {
    const auto file = path_ / std::filesystem::u8path(name);
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write fixture " + name);
    return file;
}

std::filesystem::path TempDir::WriteVersion(const std::string& name, std::string_view utf8Text) const {
    const auto converted = Utf8ToWindows1251(utf8Text);
    if (!converted.ok()) throw std::runtime_error("fixture not in Windows-1251: " + converted.error);
    std::string bytes;
    for (char c : converted.text) {
        // "a\nb" is written as "a\r\nb"; a CR already in the text stays, so fixtures must use a
        // bare "\n".
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    return Write(name, bytes);
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The folder may be named in ORAMIQ_SHARED_DATA instead: the test command
// names a missing one to check that every test passes or skips without it.
static std::filesystem::path SharedData() {
    // An empty variable counts as unset.
    if (const char* named = std::getenv("ORAMIQ_SHARED_DATA"); named != nullptr && *named != '\0') return named;
    return ORAMIQ_SHARED_DATA;
}
std::filesystem::path SharedText() {
    const std::filesystem::path shared = SharedData() / "rst.txn";
    std::error_code ec;
    if (std::filesystem::exists(shared, ec)) return shared;
    const std::filesystem::path unpacked = ORAMIQ_REPOSITORY_TEXT;
    if (std::filesystem::exists(unpacked, ec)) return unpacked;
    return shared;
}
std::filesystem::path SharedVerseList() { return SharedData() / "rst-verses.tsv"; }
std::filesystem::path ImportedWeb(std::string& why) {
#ifdef ORAMIQ_IMPORTED_WEB
    const std::filesystem::path file = ORAMIQ_IMPORTED_WEB;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) return file;
    // The suffix is appended, not swapped for the extension: "x.txn" gives "x.txn.missing", whose
    // content becomes the reason.
    std::filesystem::path missing = file;
    missing += ".missing";
    why = std::filesystem::exists(missing, ec)
              ? ReadAll(missing)
              : "the World English Bible imported for the tests is not there: no " + file.string();
#else
    why =
        "no World English Bible for the tests: this build imports none (it has no oramiq-import that reads "
        "SWORD modules, as for Windows), and no other build's import was named (ORAMIQ_IMPORTED_WEB)";
#endif
    return {};
}

std::filesystem::path ExcerptText() {
    return std::filesystem::path(ORAMIQ_TEST_FIXTURES) / "versions" / "synodal_excerpt.txn";
}

}  // namespace oramiq::testing
