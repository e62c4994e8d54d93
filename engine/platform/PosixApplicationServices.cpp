/*
 * Starts helper programs without waiting for them and remembers their process ids in children_
 * until their exits have been collected. Reap polls without blocking, so a child still running at
 * destruction is simply left to run.
 */
#include "engine/platform/PosixApplicationServices.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

extern char** environ;

namespace nw {

PosixApplicationServices::~PosixApplicationServices() { Reap(); }

bool PosixApplicationServices::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow argv's own strings, which must stay alive until posix_spawnp returns.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The child starts with no signals blocked and default handling, whatever the game set up.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    // A name without a slash is searched for in PATH, and failure comes back as the return value,
    // not through errno.
    const int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    children_.push_back(pid);
    return true;
}

void PosixApplicationServices::Reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        // Zero means still running, so that id is kept for the next call.
        return waitpid(pid, &status, WNOHANG) != 0;  // ended, or no longer ours
    });
}

}  // namespace nw
