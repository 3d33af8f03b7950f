#include "support/run_program.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace engine::testing {
namespace {

std::vector<std::string> EnvironmentWithout(const std::vector<std::string>& unset) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool drop = false;
        for (const std::string& name : unset)
            drop = drop || entry.rfind(name + "=", 0) == 0;
        if (!drop)
            env.push_back(entry);
    }
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings)
        p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

}  // namespace

ProgramRun RunProgram(std::vector<std::string> argv, const ProgramOptions& options) {
    ProgramRun run;
    int inPipe[2], outPipe[2], errPipe[2];
    if (pipe(inPipe) != 0 || pipe(outPipe) != 0 || pipe(errPipe) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    // A group of its own, so that a kill at the deadline reaches what it started too.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    std::vector<std::string> env = EnvironmentWithout(options.unset);
    std::vector<char*> args = Pointers(argv);
    std::vector<char*> envp = Pointers(env);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(spawned);
        for (int fd : {inPipe[1], outPipe[0], errPipe[0]})
            close(fd);
        return run;
    }
    // Small inputs fit the pipe; the child reads them at its own pace.
    signal(SIGPIPE, SIG_IGN);
    if (!options.input.empty() &&
        write(inPipe[1], options.input.data(), options.input.size()) < 0) {
        ADD_FAILURE() << "cannot write the input of " << argv[0];
    }
    close(inPipe[1]);

    using Clock = std::chrono::steady_clock;
    const auto deadline =
        Clock::now() + std::chrono::milliseconds(static_cast<long>(options.seconds * 1000));
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            run.timedOut = true;
            break;
        }
        const int ready = poll(fds, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    if (run.timedOut)
        kill(-pid, SIGKILL);
    for (const pollfd& f : fds) {
        if (f.fd >= 0)
            close(f.fd);
    }
    int status = 0;
    // Output closed: the child is ending; a deadline still bounds the wait.
    while (waitpid(pid, &status, run.timedOut ? 0 : WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            run.timedOut = true;
            kill(-pid, SIGKILL);
        } else {
            usleep(2000);
        }
    }
    if (run.timedOut) {
        char limit[32];
        std::snprintf(limit, sizeof limit, "%g", options.seconds);
        ADD_FAILURE() << argv[0] << " did not finish within " << limit << " s and was killed";
    } else if (WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    return run;
}

ProgramRun RunEscapeBinary(std::vector<std::string> args, const ProgramOptions& options) {
    const char* bin = std::getenv("ESCAPE_BIN");
    if (!bin) {
        ADD_FAILURE() << "ESCAPE_BIN is not set";
        return {};
    }
    args.insert(args.begin(), bin);
    return RunProgram(std::move(args), options);
}

}  // namespace engine::testing
