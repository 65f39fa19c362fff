// Writing a file so that it is never seen half-written: the new content goes
// to a fresh file beside the old one, is flushed to the disk, takes the old
// file's permissions and then its place in one step.  Whatever fails, the old
// file stays as it was and the fresh one is removed.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>

#include "file_system/file_system.h"  // CreateNewFile

namespace oramiq {

struct FileReplacement {
    enum class Step {
        Done,
        Create,   // no new file can be made beside the old one
        Write,    // writing, flushing or closing the new file failed
        Replace,  // the old file is protected, or could not be replaced
    };
    Step FailedAt = Step::Done;
    int Error = 0;  // an errno value when a step failed

    bool Succeeded() const { return FailedAt == Step::Done; }
};

// Puts the content into the new file: 0, or an errno value on failure.
using ContentWriter = std::function<int(std::FILE* file)>;

// Writes all the bytes: 0, or an errno value on failure.
int WriteAll(std::FILE* file, std::string_view bytes);

// Looks at the finished new file before it takes the old one's place; throws
// to stop the replacement.
using WrittenFileCheck = std::function<void(const std::filesystem::path& written)>;

// Replaces `target` (or creates it) with what `write` puts into the new file.
// The new file is named after the target: its name, a dot, twelve
// hexadecimal digits and ".tmp"; while the replacement is under way it is
// locked, which tells RemoveLeftoverTemporaries() that it is no leftover.
// A target that exists but may not be written to (a read-only file) is left
// alone: replacing it by renaming would ignore its protection.  An exception
// from `write` or `check` passes through, after the new file is removed.
// On Windows a target that another program holds open (a second copy of this
// one, a virus scanner, the search indexer) is tried again for about a
// second; if it stays open, the replacement fails with EBUSY.
FileReplacement ReplaceFileContent(const std::filesystem::path& target, const ContentWriter& write,
                                   const WrittenFileCheck& check = {});

// Removes the new files of replacements of `target` that were cut short (the
// program killed or the machine switched off mid-way) and that no running
// replacement holds.
void RemoveLeftoverTemporaries(const std::filesystem::path& target);

}  // namespace oramiq
