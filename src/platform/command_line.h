// The program's arguments as UTF-8, whatever the system hands to main().
#pragma once

#include <string>
#include <vector>

namespace oramiq {

// The arguments after the program's name, in UTF-8.  On Windows they are
// taken from the wide command line (main's narrow argv is in the ANSI code
// page, which cannot hold every character and turns the rest into "?");
// elsewhere argv is already UTF-8 and is taken as it is.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

}  // namespace oramiq
