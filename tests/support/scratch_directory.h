// A fresh working directory for one test, removed afterwards; and a way to
// run a scenario as an unprivileged user, so that file permissions hold
// even when the tests run as root.
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>

namespace scratch {

class working_directory {
public:
    working_directory();
    ~working_directory();
    working_directory(const working_directory&) = delete;
    working_directory& operator=(const working_directory&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

void write_file(const std::string& name, const std::string& bytes);
std::string read_file(const std::string& name);
bool exists(const std::string& name);

inline constexpr uid_t unprivileged_id = 65534;

// Hands the working directory and everything in it to the unprivileged
// user, runs the scenario in a forked child under that user and returns
// what the scenario returned (or a note of how the child died).
std::string as_unprivileged_user(const std::function<std::string()>& scenario);

// Runs the scenario in a forked child (same user) and returns its result.
std::string in_child(const std::function<std::string()>& scenario);

}  // namespace scratch
