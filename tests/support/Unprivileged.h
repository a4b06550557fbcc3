// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace virlo::test {

// Runs `body` in a forked child that has dropped to the unprivileged user "nobody" (when the tests
// run as root, which ignores permission bits) and returns its result; -1 when the child died.
// Only async-signal-safe work and plain file-system calls belong in `body`.
int RunUnprivileged(const std::function<int()>& body);

} // namespace virlo::test
