// SPDX-License-Identifier: GPL-3.0-or-later
#include "DetachedProcessStarter.h"

#include "ProgramFile.h"
#include "UniqueFd.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace virlo {

namespace {

// What the child needs, made before the fork: between fork and exec a process with threads may
// only make system calls.
struct ExecPlan {
    const char* file;
    std::vector<char*> argv;
    const char* workingDirectory; // null: stay
    int report;                   // write end of the pipe that carries an errno back
};

[[noreturn]] void Fail(int report)
{
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(report, &error, sizeof error);
    ::_exit(127);
}

// Runs in the grandchild: a clean signal state, the working directory, no inherited descriptors
// beyond the standard three, then the program itself.
[[noreturn]] void Execute(const ExecPlan& plan)
{
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    if (plan.workingDirectory && ::chdir(plan.workingDirectory) != 0)
        Fail(plan.report);
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    ::execve(plan.file, plan.argv.data(), environ);
    Fail(plan.report);
}

// Runs in the child: a new session, then the grandchild, then the child ends at once, so the
// program is adopted by the system and this process never has to reap it.
[[noreturn]] void Detach(const ExecPlan& plan)
{
    ::setsid();
    const pid_t grandchild = ::_Fork();
    if (grandchild == 0)
        Execute(plan);
    if (grandchild < 0)
        Fail(plan.report);
    ::_exit(0);
}

} // namespace

bool DetachedProcessStarter::StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                                           const std::string& workingDirectory)
{
    const std::optional<std::string> file = FindProgram(program);
    if (!file || !IsProgramFile(*file))
        return false;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    UniqueFd readEnd(ends[0]), writeEnd(ends[1]);

    ExecPlan plan {file->c_str(), {}, workingDirectory.empty() ? nullptr : workingDirectory.c_str(), writeEnd.get()};
    plan.argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        plan.argv.push_back(const_cast<char*>(argument.c_str()));
    plan.argv.push_back(nullptr);

    const pid_t child = ::_Fork();
    if (child < 0)
        return false;
    if (child == 0)
        Detach(plan);
    writeEnd.reset();
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes on a successful exec; a failure sends its errno first.
    int error = 0;
    ssize_t got;
    while ((got = ::read(readEnd.get(), &error, sizeof error)) < 0 && errno == EINTR) {
    }
    return got == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace virlo
