/*
 * Fills the program's shared state from a set of file locations; the single-folder constructor
 * delegates to the general one.
 */
#include "ui/program_wide.h"

#include "app/settings.h"

namespace oramiq {

ProgramWide::ProgramWide(std::filesystem::path programDir)
    : ProgramWide(FileLocations{SettingsFilePath(programDir), {programDir}, programDir, {}, {programDir}}) {}

// Translation and Settings are built from SettingsFile, so it must stay declared before them.
ProgramWide::ProgramWide(const FileLocations& where)
    : ProgramDir(where.DocumentDirectory),
      TextDirectories(where.TextDirectories),
      SettingsFile(where.SettingsFile),
      Synonyms(where.ThesaurusDirectories) {}

}  // namespace oramiq
