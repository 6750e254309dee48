// SPDX-License-Identifier: MIT
#pragma once
// Runs a program as a shell would: its arguments as bytes (a name that is not UTF-8 stays as it
// is), in an environment with some variables set or removed, its output caught in files. A run
// that outlasts its time is killed and has exit code -1.
#ifndef _WIN32
#include "support/testutil.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Starts a program with posix_spawn, polls until it ends or its time is up, and returns its exit
// code with the text it wrote. The child's environment is a changed copy of `environ`, so the
// caller's own variables stay as they are. Output goes to files in a scratch folder that lasts
// only for the call, which is why it is read before returning. POSIX leaves it to the program to
// declare `environ`.
extern char** environ;

namespace testutil {

using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;   // nullopt: removed

inline CliRun runProgram(const std::string& program, const std::vector<std::string>& args, const Environment& changes = {},
                         int seconds = 60)
{
    ScratchDir dir;
    const std::string outFile = (dir / "out").string(), errFile = (dir / "err").string();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool changed = false;
        // The equals sign is part of the comparison, so a change to `DISPLAY` matches `DISPLAY=:0`
        // but not an entry such as `DISPLAY_X=1`.
        for (const auto& [name, value] : changes)
            changed = changed || entry.compare(0, name.size() + 1, name + "=") == 0;
        if (!changed)
            env.push_back(entry);
    }
    // Old entries of these names were left out above, so a variable that is set appears once, and
    // one without a value stays removed.
    for (const auto& [name, value] : changes)
        if (value)
            env.push_back(name + "=" + *value);
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    // The pointers refer into the strings of `argv` and `env`, so they are taken only once both
    // lists are complete; growing a list could move its strings. Both arrays must end in a null
    // pointer.
    std::vector<char*> argp, envp;
    for (auto& a : argv)
        argp.push_back(a.data());
    argp.push_back(nullptr);
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    // Files cannot fill up as a pipe can, so a child with much output does not block while the
    // parent merely polls.
    posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    CliRun r;
    const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0)
        return r;
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // With WNOHANG, 0 means that the child is still running.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            // Waiting again after the kill collects the child, so that no zombie process remains.
            waitpid(pid, &status, 0);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A child ended by a signal has no exit status of its own and gives -1 too.
    r.exitCode = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto text = [](const std::string& file) {
        const auto bytes = readBytes(file);
        return std::string(bytes.begin(), bytes.end());
    };
    r.out = text(outFile);
    r.err = text(errFile);
    return r;
}

} // namespace testutil
#endif
