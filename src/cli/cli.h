// oramiq-cli: the program's look-up, search and quotation for terminals and
// scripts.  Arguments and output are UTF-8; every rule comes from the core.
#pragma once

#include <filesystem>
#include <ostream>
#include <span>
#include <string>

namespace oramiq {

enum ExitCode : int {
    kExitOk = 0,
    kExitNotFound = 1,   // nothing found, or the verse does not exist
    kExitFailure = 2,    // usage errors and file errors
};

// Runs one command.  `args` excludes the program name; `programDir` is where
// version files are looked for unless --dir says otherwise.
int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           const std::filesystem::path& programDir);

}  // namespace oramiq
