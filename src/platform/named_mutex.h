// The named mutex "Oramiq": created at start and held while the program
// runs.  Nothing ever asks whether it already existed; a second copy of the
// program starts and runs like the first.
#pragma once

namespace oramiq {

void CreateStartupMutex();

}  // namespace oramiq
