// The version the main window reads: its file, and that file opened, kept
// while the file is unchanged.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/versions/open_version.h"

namespace oramiq {

struct VersionInUse {
    // The version opened; read afresh when its file changed.  Throws IoError.
    std::shared_ptr<const OpenVersion> Open() { return Keeper.Get(File); }

    std::filesystem::path File;  // the full path
    VersionKeeper Keeper;
};

}  // namespace oramiq
