// Opening a file by its path, with the path in the platform's own form (wide
// characters on Windows), so that any file name the system allows can be
// read and written.
#pragma once

#include <cstdio>
#include <filesystem>

namespace oramiq {

// Opens a file with an fopen() mode ("rb", "wbx", ...).  Returns null with
// errno set on failure.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

// Opens a regular file for binary reading without ever waiting on it: a pipe
// or a device under the name is not read.  Returns null with `error` set to
// an errno value, or to kNotARegularFile (texts/text_errors.h).
std::FILE* OpenRegularFile(const std::filesystem::path& path, int& error);

}  // namespace oramiq
