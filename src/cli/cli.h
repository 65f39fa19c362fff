// oramiq-cli: the program's look-up, search and quotation for terminals and
// scripts.  Arguments and output are UTF-8; every rule comes from the core.
#pragma once

#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "engine/versions/cache_file.h"

namespace oramiq {

enum ExitCode : int {
    kExitOk = 0,
    kExitNotFound = 1,  // nothing found, or the verse does not exist
    kExitFailure = 2,   // usage errors and file errors
};

// Runs one command.  `args` excludes the program name; `textDirs` are the
// folders searched for version files, in order, unless --dir says otherwise;
// `settingsFile` is the program's settings file (with --dir DIR, DIR's own);
// `thesaurusDirs` are where the search looks for the thesauri of its
// synonyms (after DIR, with --dir DIR), none when empty; `caches` where the
// versions read keep their layouts and word indexes.
int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           const std::vector<std::filesystem::path>& textDirs, const std::filesystem::path& settingsFile = {},
           const std::vector<std::filesystem::path>& thesaurusDirs = {}, const CacheFolders& caches = {});

}  // namespace oramiq
