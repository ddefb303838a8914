/*
 * Starts a program with fork and execv and collects its end by polling. Spawn puts the child into
 * its own process group, folder and standard streams; WaitFor polls for its wait status and kills
 * the group once the deadline has passed; RunAndWait joins the two and reduces the status to an
 * exit code or -1. Spawn does not wait itself, so its caller passes the pid on to WaitFor, which
 * also reaps the child.
 */
#include "tests/support/spawn.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

pid_t Spawn(const Launch& launch) {
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(2);
    }
    if (pid > 0) return pid;
    ::setpgid(0, 0);
    // The folder comes first, so relative output paths and a relative program path are resolved
    // inside it.
    if (::chdir(launch.folder.c_str()) != 0) ::_exit(126);
    const auto into = [](const std::filesystem::path& file) {
        return file.empty() ? ::open("/dev/null", O_WRONLY)
                            : ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    };
    const int out = into(launch.output);
    // One shared descriptor gives both streams one file offset; two separate opens would write
    // over each other.
    const int err =
        launch.errors == launch.output && !launch.output.empty() ? out : into(launch.errors);
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, 0);
    ::dup2(out, 1);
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
        // Asked before the clock, so a child that ended in time counts as such even when noticed
        // late.
        if (::waitpid(pid, &raw, WNOHANG) == pid) return raw;
        const auto now = std::chrono::steady_clock::now();
        // A child that cannot be waited for (gone, or not ours) must not hang the test either.
        if (now > end + std::chrono::seconds(5)) return -1;
        if (!killed && now > end) {
            ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
            killed = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

int RunAndWait(const Launch& launch, std::chrono::milliseconds timeout) {
    bool killed = false;
    const int raw = WaitFor(Spawn(launch), timeout, killed);
    return !killed && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

} // namespace testsupport
