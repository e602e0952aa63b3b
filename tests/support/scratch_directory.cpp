/*
 * Gives each test a fresh temporary folder as the process's working directory, then restores the
 * old directory and removes the folder. run_forked runs a scenario in a child process and passes
 * its result string back through a pipe; before the scenario it can first switch the child to user
 * and group 65534. When the caller is root, as_unprivileged_user first hands the folder to that
 * user.
 */
#include "scratch_directory.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace scratch {

working_directory::working_directory() {
    char buffer[PATH_MAX];
    if (!::getcwd(buffer, sizeof buffer)) throw std::runtime_error("getcwd");
    // Kept so the destructor can return to it.
    previous_ = buffer;
    // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/test-XXXXXX";
    if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
    path_ = pattern;
    if (::chdir(path_.c_str()) != 0) throw std::runtime_error("chdir");
}

working_directory::~working_directory() {
    // A destructor cannot throw, so a failed return to the old directory aborts instead.
    if (::chdir(previous_.c_str()) != 0) std::abort();
    std::error_code ignored;
    // Restores the owner's rights first, since a test may have taken the write bit that removing
    // entries needs.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void write_file(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + name);
}

std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool exists(const std::string& name) { return ::access(name.c_str(), F_OK) == 0; }

namespace {

std::string run_forked(const std::function<std::string()>& scenario, bool drop_privileges) {
    int channel[2];
    if (::pipe(channel) != 0) throw std::runtime_error("pipe");
    const pid_t child = ::fork();
    if (child == -1) throw std::runtime_error("fork");
    if (child == 0) {
        ::close(channel[0]);
        std::string result;
        // Groups go before the user id, because once setuid drops root the process may no longer
        // change its groups.
        if (drop_privileges &&
            (::setgroups(0, nullptr) != 0 || ::setgid(unprivileged_id) != 0 || ::setuid(unprivileged_id) != 0))
            result = "could not drop privileges";
        else result = scenario();
        const char* next = result.data();
        std::size_t left = result.size();
        // Loops over partial writes and stops at the first error.
        while (left > 0) {
            const ssize_t written = ::write(channel[1], next, left);
            if (written <= 0) break;
            next += written;
            left -= std::size_t(written);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0) result.append(buffer, std::size_t(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that exited non-zero or died by a signal leaves this marker after whatever text
    // arrived.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result += "[child died]";
    return result;
}

}  // namespace

std::string as_unprivileged_user(const std::function<std::string()>& scenario) {
    if (::geteuid() == 0) {
        // lchown changes symlinks themselves rather than their targets. The folder and every entry
        // must belong to the unprivileged user so that only the permission bits decide.
        for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
            if (::lchown(entry.path().c_str(), unprivileged_id, unprivileged_id) != 0)
                throw std::runtime_error("lchown");
        if (::chown(".", unprivileged_id, unprivileged_id) != 0) throw std::runtime_error("chown");
        return run_forked(scenario, true);
    }
    // Already unprivileged: the permissions hold as they are.
    return run_forked(scenario, false);
}

std::string in_child(const std::function<std::string()>& scenario) { return run_forked(scenario, false); }

}  // namespace scratch
