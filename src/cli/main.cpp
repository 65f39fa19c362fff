#include <ostream>
#include <string>
#include <vector>

#include "app/file_locations.h"
#include "cli/cli.h"
#include "engine/search/word_index_file.h"
#include "engine/versions/version_layout_file.h"
#include "platform/command_line.h"
#include "platform/console_streams.h"
#include "platform/executable_dir.h"
#include "platform/user_dirs.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args = oramiq::CommandLineArguments(argc, argv);
    std::ostream& out = oramiq::StandardOutput();
    const oramiq::FileLocations where = oramiq::LocateProgramFiles(oramiq::ExecutableDirectory());
    oramiq::SetWordIndexCacheFolder(oramiq::UserCacheDirectory() / "word-index");
    oramiq::SetVersionLayoutCacheFolder(oramiq::UserCacheDirectory() / "version-layout");
    const int code = oramiq::RunCli(args, out, oramiq::StandardError(), where.TextDirectories, where.SettingsFile,
                                    where.ThesaurusDirectories);
    out.flush();
    return code;
}
