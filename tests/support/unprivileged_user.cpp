/*
 * Runs a test's subject without root's rights and carries its answer back as text. Under root the
 * subject runs in a forked child that writes its result, or the text of its exception, into a
 * pipe, and the exit code tells the parent which it was. Changes the subject makes to variables
 * are lost with the child; files must be given away before the run.
 */
#include "support/unprivileged_user.h"

#include <stdexcept>

#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace oramiq::testing {

#ifdef _WIN32

void GiveToUnprivilegedUser(const std::filesystem::path&) {}
std::string RunAsUnprivilegedUser(const std::function<std::string()>& subject) { return subject(); }

#else

namespace {

const passwd& Nobody() {
    const passwd* user = getpwnam("nobody");
    if (user == nullptr) throw std::runtime_error("no user \"nobody\" to run permission tests as");
    return *user;
}

void WriteWhole(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

void GiveToUnprivilegedUser(const std::filesystem::path& path) {
    if (geteuid() != 0) return;
    const passwd& user = Nobody();
    const auto give = [&](const std::filesystem::path& p) {
        // Changes a link itself, not the file it points to.
        if (lchown(p.c_str(), user.pw_uid, user.pw_gid) != 0)
            throw std::runtime_error("cannot give " + p.string() + " to the user nobody");
    };
    give(path);
    // The link's own status is asked, so a link to a folder is not walked into.
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path)))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) give(entry.path());
}

std::string RunAsUnprivilegedUser(const std::function<std::string()>& subject) {
    if (geteuid() != 0) return subject();
    const passwd& user = Nobody();
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("cannot make a pipe");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot start a child process");
    if (child == 0) {
        close(pipeEnds[0]);
        int code = 0;
        // Groups go first and the user last, because giving up root's user id also gives up the
        // right to change groups. Setting the saved ids too leaves no way back to root.
        if (setgroups(0, nullptr) != 0 || setresgid(user.pw_gid, user.pw_gid, user.pw_gid) != 0 ||
            setresuid(user.pw_uid, user.pw_uid, user.pw_uid) != 0 || geteuid() == 0) {
            code = 125;
        } else {
            try {
                WriteWhole(pipeEnds[1], subject());
            } catch (const std::exception& e) {
                WriteWhole(pipeEnds[1], std::string("exception: ") + e.what());
                code = 1;
            }
        }
        close(pipeEnds[1]);
        // Skips the exit handlers and stream flushing that the child inherited from the test
        // process.
        _exit(code);
    }
    // While the parent held a write end, the read below would never see the end of the pipe.
    close(pipeEnds[1]);
    std::string result;
    char buffer[4096];
    // Read before waiting: a child with more text than the pipe holds would otherwise block, and
    // the parent with it.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 125)
        throw std::runtime_error("the child process could not run as the user nobody");
    if (WEXITSTATUS(status) != 0) throw std::runtime_error("the subject failed as the user nobody: " + result);
    return result;
}

#endif

}  // namespace oramiq::testing
