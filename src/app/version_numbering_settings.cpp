#include "app/version_numbering_settings.h"

#include "app/settings.h"
#include "engine/references/book_names.h"
#include "engine/versions/open_version.h"

namespace oramiq {

VersionNumbering NumberingForVersion(const std::filesystem::path& settingsFile,
                                     const std::filesystem::path& versionFile) {
    const std::string named =
        settingsFile.empty() ? std::string() : NumberingNamedFor(ReadOptions(ProfileFile(settingsFile)), versionFile);
    return ChooseNumbering(named, [&] { return ReadVersionNumbering(versionFile); });
}

VersionNumbering NumberingForVersion(const Options& options, const OpenVersion& version) {
    return ChooseNumbering(NumberingNamedFor(options, version.Path()), [&] {
        NumberingFit found;
        found.System = version.Numbering();
        return found;
    });
}

VersionNumbering NumberingForVersion(const std::filesystem::path& settingsFile, const OpenVersion& version) {
    return NumberingForVersion(settingsFile.empty() ? Options{} : ReadOptions(ProfileFile(settingsFile)), version);
}

VersionNumbering NumberingForVersion(const Options& options, const std::filesystem::path& versionFile,
                                     const BookTable& books, const VersionContents& contents) {
    return ChooseNumbering(NumberingNamedFor(options, versionFile),
                           [&] { return ClosestNumbering(VersionChapters(contents, IdentifyVersionBooks(books))); });
}

}  // namespace oramiq
