// How many times the text of each version file has been read from its file,
// whole or a chapter at a time: the one measure of whether every reader of a
// version goes through the version in use instead of the file.  Kept from the
// start of the process; tests and benchmarks read it.
#pragma once

#include <filesystem>

namespace oramiq {

// One read of the text of `file` begins (VersionText::Read, a chapter read
// alone).
void CountVersionTextRead(const std::filesystem::path& file);

// The reads of `file`'s text counted so far.
int VersionTextReads(const std::filesystem::path& file);

// The reads of every file's text counted so far.
int AllVersionTextReads();

}  // namespace oramiq
