// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace virlo::test {

int RunUnprivileged(const std::function<int()>& body)
{
    // The child works on a copy of the test's memory, so changes made by body never come back;
    // only its exit status, 0 to 255, does.
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // Groups go first, then the gid and the uid last, since after setuid the rest can no
        // longer be changed; 125 marks a failed drop.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(125);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace virlo::test
