/*
 * Keeps process-wide counts of version text reads, per file and in total, behind one mutex. Both
 * counts change under the same lock, so the total stays equal to the sum over files.
 */
#include "texts/version_text_reads.h"

#include <map>
#include <mutex>

namespace oramiq {
namespace {

struct Reads {
    std::mutex Lock;
    std::map<std::filesystem::path, int> ByFile;
    int All = 0;
};

Reads& Counted() {
    static Reads reads;
    return reads;
}

}  // namespace

void CountVersionTextRead(const std::filesystem::path& file) {
    Reads& reads = Counted();
    const std::lock_guard<std::mutex> lock(reads.Lock);
    // Normalising lets "a/./b" and "a/b" share one count, without touching the disk.
    ++reads.ByFile[file.lexically_normal()];
    ++reads.All;
}

int VersionTextReads(const std::filesystem::path& file) {
    Reads& reads = Counted();
    const std::lock_guard<std::mutex> lock(reads.Lock);
    // Using find keeps a mere question from adding an entry.
    const auto found = reads.ByFile.find(file.lexically_normal());
    return found == reads.ByFile.end() ? 0 : found->second;
}

int AllVersionTextReads() {
    Reads& reads = Counted();
    const std::lock_guard<std::mutex> lock(reads.Lock);
    return reads.All;
}

}  // namespace oramiq
