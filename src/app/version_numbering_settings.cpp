#include "app/version_numbering_settings.h"

#include <memory>
#include <optional>

#include "app/settings.h"
#include "engine/open_version.h"

namespace oramiq {
namespace {

Options OptionsIn(const std::filesystem::path& settingsFile) {
    return settingsFile.empty() ? Options{} : ReadOptions(ProfileFile(settingsFile));
}

}  // namespace

VersionInUse::NumberingNames NumberingNamesIn(const std::filesystem::path& settingsFile) {
    auto read = std::make_shared<std::optional<Options>>();
    return [settingsFile, read](const std::filesystem::path& file) {
        if (!*read) *read = OptionsIn(settingsFile);
        return NumberingNamedFor(**read, file);
    };
}

VersionNumbering NumberingForVersion(const Options& options, const OpenVersion& version) {
    return NumberingInForce(NumberingNamedFor(options, version.Path()), version);
}

VersionNumbering NumberingForVersion(const std::filesystem::path& settingsFile, const OpenVersion& version) {
    return NumberingForVersion(OptionsIn(settingsFile), version);
}

}  // namespace oramiq
