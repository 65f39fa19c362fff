/*
 * Resolves version files to the numbering names a settings file gives them, reading that file at
 * the first question and keeping the options for the later ones.
 */
#include "app/version_numbering_settings.h"

#include <memory>
#include <optional>

#include "app/settings.h"
#include "engine/references/book_names.h"
#include "engine/versions/open_version.h"

namespace oramiq {
namespace {

Options OptionsIn(const std::filesystem::path& settingsFile) {
    return settingsFile.empty() ? Options{} : ReadOptions(ProfileFile(settingsFile));
}

}  // namespace

VersionInUse::NumberingNames NumberingNamesIn(const std::filesystem::path& settingsFile) {
    // Shared, so copies of the returned function use one reading; a read that throws leaves it
    // empty and is tried again.
    auto read = std::make_shared<std::optional<Options>>();
    return [settingsFile, read](const std::filesystem::path& file) {
        if (!*read) *read = OptionsIn(settingsFile);
        return NumberingNamedFor(**read, file);
    };
}

}  // namespace oramiq
