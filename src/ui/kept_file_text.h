// What went wrong with a kept file (the history, the bookmarks), worded in
// the window's language.
#pragma once

#include <QString>
#include <filesystem>

#include "app/kept_file.h"

namespace oramiq {

enum class KeptFileKind { History, Bookmarks };

// One message for what reading the file found wrong; empty when nothing.
QString KeptFileProblemText(KeptFileKind kind, const KeptFileState& state, const std::filesystem::path& file);

// The file could not be written (an errno value); the old one is as it was.
QString KeptFileWriteText(KeptFileKind kind, int error, const std::filesystem::path& file);

}  // namespace oramiq
