#include "app/version_numbering_settings.h"

#include "app/settings.h"

namespace oramiq {

VersionNumbering NumberingForVersion(const std::filesystem::path& settingsFile,
                                     const std::filesystem::path& versionFile) {
    const std::string named =
        settingsFile.empty() ? std::string() : NumberingNamedFor(ReadOptions(ProfileFile(settingsFile)), versionFile);
    return ChooseNumbering(named, [&] { return ReadVersionNumbering(versionFile); });
}

}  // namespace oramiq
