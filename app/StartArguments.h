// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace virlo {

// What the command line asks for: `virlo [DIRECTORY]`, `virlo --help`, `virlo --version`.
struct StartArguments {
    enum class Action {
        Run,     // start the program on `root`
        Inform,  // print `text` on standard output and exit with 0 (--help, --version)
        Refuse,  // print `text` on standard error and exit with `exitCode`
    };
    Action action = Action::Run;
    // The directory to show, absolute; none: the mount point that holds the working directory.
    std::optional<std::string> root;
    std::string text;
    int exitCode = 0;

    // `arguments` without the program's name (and without the options Qt takes for itself). "-h"
    // and "--help" anywhere print the usage, "--version" the version. Otherwise at most one
    // argument, "--" before it when it begins with "-": a path that is not a directory this user
    // can read gives a message naming the path and the reason, and exit code 1; an unknown option
    // or a second path, exit code 2.
    static StartArguments Parse(const std::vector<std::string>& arguments);
    // The usage text --help prints.
    static std::string Usage();
};

} // namespace virlo
