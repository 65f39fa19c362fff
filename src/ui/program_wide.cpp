#include "ui/program_wide.h"

#include "app/settings.h"

namespace oramiq {

ProgramWide::ProgramWide(std::filesystem::path programDir)
    : ProgramDir(std::move(programDir)), SettingsFile(SettingsFilePath(ProgramDir)) {}

}  // namespace oramiq
