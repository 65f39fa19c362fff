// The program's documents (About.pvr, Help.pvr, Logo.pvr) built into it as
// resources, so that a program copied without them still has its help.  A
// file of the same name beside the program overrides the built-in copy.
#pragma once

#include <QString>
#include <string>

namespace oramiq {

// Whether the program carries a document of that file name.
bool HasBuiltInDocument(const std::string& fileName);

// The resource path of the built-in copy, for reading as a file.
QString BuiltInDocumentPath(const std::string& fileName);

}  // namespace oramiq
