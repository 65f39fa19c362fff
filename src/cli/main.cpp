#include <ostream>
#include <string>
#include <vector>

#include "app/file_locations.h"
#include "cli/cli.h"
#include "platform/command_line.h"
#include "platform/console_streams.h"
#include "platform/executable_dir.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args = oramiq::CommandLineArguments(argc, argv);
    std::ostream& out = oramiq::StandardOutput();
    const oramiq::FileLocations where = oramiq::LocateProgramFiles(oramiq::ExecutableDirectory());
    // A run for one command reads only the chapters it shows, through the
    // layouts kept, and searches through the word indexes kept.
    const int code = oramiq::RunCli(args, out, oramiq::StandardError(), where.TextDirectories, where.SettingsFile,
                                    where.ThesaurusDirectories, oramiq::ProgramCacheFolders());
    out.flush();
    return code;
}
