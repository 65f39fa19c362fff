// A process writing the bookmarks is killed at random moments: every time the
// file is found whole, either the list before the write or the list after
// it, and the leftovers of the cut writes are swept by the next writer.
#ifndef _WIN32
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "app/bookmarks.h"
#include "app/kept_file.h"
#include "support/temp_dir.h"
#include "texts/windows1251.h"

namespace oramiq {
namespace {

// A list big enough that a write takes a while: the kill lands mid-way.
std::string ListText(int version) {
    BookmarkList list;
    for (int i = 0; i < 4000; ++i)
        list.Add({Utf8ToWindows1251("Ин 3:" + std::to_string(i + 1)).text,
                  "список " + std::to_string(version) + ", закладка " + std::to_string(i), ""});
    return list.FileText();
}

TEST(KeptFileKill, AKilledWriterLeavesTheOldListOrTheNewWhole) {
    testing::TempDir dir;
    const std::filesystem::path file = dir.path() / "bookmarks.txt";
    const std::string lists[2] = {ListText(0), ListText(1)};
    ASSERT_EQ(WriteKeptFile(file, lists[0]), 0);
    // The kills are spread over a few writes' time as this build takes it (a
    // sanitized build writes many times slower), so that they fall both
    // before and after a write has finished.
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < 3; ++n) ASSERT_EQ(WriteKeptFile(file, lists[0]), 0);
    const auto oneWrite =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count() / 3;
    std::mt19937 random(20261218);
    std::uniform_int_distribution<long long> wait(0, std::max<long long>(6000, 4 * oneWrite));  // microseconds
    int found[2] = {0, 0};
    constexpr int kKills = 200;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // The writer goes on replacing the list, one and then the other.
            for (int n = 1;; ++n)
                if (WriteKeptFile(file, lists[n % 2]) != 0) _exit(3);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
        ASSERT_EQ(::kill(writer, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed on its own: " << status;
        const std::string text = testing::ReadAll(file);
        const bool old = text == lists[0], now = text == lists[1];
        ASSERT_TRUE(old || now) << "kill " << kill << ": " << text.size() << " bytes, neither list whole";
        ++found[now ? 1 : 0];
        // What the bookmarks view reads of it is the whole list.
        ASSERT_EQ(BookmarkList::FromLines(ReadKeptLines(file, "bookmarks")).List.Items().size(), 4000u);
    }
    // The kills fell both before and after writes finished: both lists were
    // found.
    EXPECT_GT(found[0], 0);
    EXPECT_GT(found[1], 0);
    // The next write sweeps what the killed writers left.
    ASSERT_EQ(WriteKeptFile(file, lists[0]), 0);
    int leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path() != file) ++leftovers;
    EXPECT_EQ(leftovers, 0);
}

}  // namespace
}  // namespace oramiq
#endif
