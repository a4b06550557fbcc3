// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace virlo::bench {

// A name of 12 to 20 characters, different for every i.
inline std::string NameOf(const char* prefix, int i)
{
    std::string name = prefix + std::to_string(100000 + i);
    name.append(static_cast<size_t>(i % 9), 'x');
    return name;
}

// The tree the scene benchmarks draw: `count` subdirectories of 0 to 7 files each (box heights
// vary) and as many small files beside them (the drawers), all in `root`.
inline void MakeSceneTree(const std::string& root, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::string sub = root + "/" + NameOf("directory", i);
        ::mkdir(sub.c_str(), 0755);
        for (int f = 0; f < i % 8; ++f)
            ::close(::open((sub + "/file" + std::to_string(f)).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
        const int fd = ::open((root + "/" + NameOf("document", i) + ".txt").c_str(),
                              O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        const std::string text = std::to_string(i);
        (void)::write(fd, text.data(), text.size());
        ::close(fd);
    }
}

} // namespace virlo::bench
