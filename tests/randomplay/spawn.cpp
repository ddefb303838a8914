/*
 * Forks a child, redirects its standard streams and executes the program, then polls for its end.
 * Spawn returns to the parent right after the fork, so later failures show only as exit statuses:
 * 126 when the folder cannot be entered, 127 when the program cannot be executed. The pid goes on
 * to WaitFor, which also reaps the child.
 */
#include "tests/randomplay/spawn.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace reliability {

pid_t Spawn(const Launch& launch) {
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(2);
    }
    if (pid > 0) return pid;
    ::setpgid(0, 0);
    if (::chdir(launch.folder.c_str()) != 0) ::_exit(126);
    const int err = ::open(launch.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(err, 2);
    if (launch.fileSizeLimit) {
        const rlimit limit{static_cast<rlim_t>(*launch.fileSizeLimit),
                           static_cast<rlim_t>(*launch.fileSizeLimit)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, launch.fileSizeSignal ? SIG_DFL : SIG_IGN);
    }
    std::vector<std::string> args = launch.args;
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

int WaitFor(pid_t pid, std::chrono::milliseconds timeout, bool& killed) {
    killed = false;
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int raw = 0;
        if (::waitpid(pid, &raw, WNOHANG) == pid) return raw;
        // Aims at the group first, so that grandchildren die too, then at the child itself in case
        // it has no group yet. The loop goes on because a killed child must still be reaped.
        if (!killed && std::chrono::steady_clock::now() > end) {
            ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
            killed = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace reliability
