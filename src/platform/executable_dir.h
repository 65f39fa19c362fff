// The program directory: where the executable lies, with its texts, documents
// and settings file beside it.
#pragma once

#include <filesystem>

namespace oramiq {

// The directory part of the running executable's full path; empty when the
// system does not tell.
std::filesystem::path ExecutableDirectory();

}  // namespace oramiq
