/*
 * Works out the home, desktop and data folders by trying sources in order of precedence, going on
 * to the next when one gives nothing usable. Environment variables are read before the system is
 * asked, and an explicit data folder override comes ahead of them. The desktop lookup also runs a
 * helper program before it settles for a fixed path under the home folder.
 */
#include "engine/platform/PlatformFolders.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace nw {

namespace {
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Runs `xdg-user-dir DESKTOP` without a shell and returns its first line; empty on any failure.
std::string AskXdgUserDir() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate does not inherit close-on-exec, so the child keeps its standard output while
    // both original pipe ends close at exec.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char program[] = "xdg-user-dir";
    char which[] = "DESKTOP";
    char* argv[] = {program, which, nullptr};
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must go before the read loop; while it stays open, read would wait
    // instead of reporting end of file once the child exits.
    close(fds[1]);
    std::string out;
    if (rc == 0) {
        char buffer[512];
        ssize_t n;
        while ((n = read(fds[0], buffer, sizeof buffer)) > 0 && out.size() < 4096)
            out.append(buffer, static_cast<std::size_t>(n));
        int status = 0;
        // A signal can interrupt the wait, so it is retried until the child is reaped and `status`
        // is filled in.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
    }
    close(fds[0]);
    if (auto eol = out.find('\n'); eol != std::string::npos) out.resize(eol);
    return out;
}
}  // namespace

std::string HomeFolder() {
    if (std::string home = Env("HOME"); !home.empty()) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // The call can succeed with `found` null when the user has no entry. pw_dir points into
    // `buffer`, so it is copied into the returned string before the buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

std::string ResolveDataFolder(std::string_view overrideFolder) {
    if (!overrideFolder.empty()) return std::string(overrideFolder);
    if (std::string dir = Env("NIGHTWARD_DATA_DIR"); !dir.empty()) return dir;
    // Relative values are invalid by the XDG rules and are ignored.
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') return xdg + "/nightward";
    return HomeFolder() + "/.local/share/nightward";
}

std::string ResolveDesktopFolder() {
    if (std::string dir = Env("XDG_DESKTOP_DIR"); !dir.empty()) return dir;
    if (std::string dir = AskXdgUserDir(); !dir.empty() && dir.front() == '/') return dir;
    return HomeFolder() + "/Desktop";
}

}  // namespace nw
