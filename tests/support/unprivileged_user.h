// Tests of permissions run their subject as an unprivileged user: root may
// write to any file and folder, so under root (as the tests run in CI) the
// subject runs in a child process as the user "nobody", on files given to
// that user.  Elsewhere both steps leave things as they are.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace oramiq::testing {

// Gives the file or folder, and all that a folder holds, to the user.
void GiveToUnprivilegedUser(const std::filesystem::path& path);

// Runs the subject as the user and returns what it returns, for the test to
// check.  Throws when the child process cannot become the user or dies.
std::string RunAsUnprivilegedUser(const std::function<std::string()>& subject);

}  // namespace oramiq::testing
