/*
 * Starts helper programs without waiting and keeps their process ids in one list, g_running, until
 * reapOpeners collects them.
 */
#include "app/window/opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <vector>

extern char** environ;

namespace window {

namespace {
std::vector<pid_t> g_running;
}

pid_t startOpener(const std::string& program, const std::string& address, std::string* err) {
    std::string prog = program, arg = address;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so strerror takes rc and not errno.
    if (rc != 0) {
        if (err) *err = program + ": " + std::strerror(rc);
        return -1;
    }
    g_running.push_back(pid);
    return pid;
}

void reapOpeners() {
    // waitpid gives 0 while a child still runs, which keeps its id listed; a collected child or an
    // error drops it.
    g_running.erase(std::remove_if(g_running.begin(), g_running.end(),
                                   [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; }),
                    g_running.end());
}

}  // namespace window
