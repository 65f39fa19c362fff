// A fresh temporary directory per test, removed afterwards, with helpers to
// write small fixture files byte for byte.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace oramiq::testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes the bytes as they are; returns the file's full path.
    std::filesystem::path Write(const std::string& name, std::string_view bytes) const;

    // Writes UTF-8 text converted to Windows-1251 with every "\n" turned into
    // CR LF, as version files are stored.
    std::filesystem::path WriteVersion(const std::string& name, std::string_view utf8Text) const;

private:
    std::filesystem::path path_;
};

std::string ReadAll(const std::filesystem::path& file);

// The shared Russian Synodal text and its verse list, beside the repository
// (or in the folder ORAMIQ_SHARED_DATA names) when they are there.  Without
// the shared text, the same text kept compressed in the repository
// (data/texts/rst.txn.xz), which the build unpacks into its tree; the verse
// list is only beside the repository.
std::filesystem::path SharedText();
std::filesystem::path SharedVerseList();

// The World English Bible imported once for the tests, as a version file;
// empty, with the reason in `why`, when it is not there.
std::filesystem::path ImportedWeb(std::string& why);

// A few chapters of the same text kept with the tests (Быт 1, Ин 3, Рим 8,
// 1Кор 13, the whole header), for tests that must run on a bare clone.
std::filesystem::path ExcerptText();

}  // namespace oramiq::testing
