// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace virlo::bench {

// Directories of many entries for the model's benchmarks, made once in a work directory and kept
// there when asked to (making a million files takes a while).
class BenchFixtures {
public:
    // The command line the model's benchmarks share: [ROUNDS] [--dir WORK_DIRECTORY] [--keep] and
    // names of fixtures, all in any order.
    struct Arguments {
        int rounds = 1;
        std::string work = "/var/tmp";
        bool keep = false;
        std::vector<std::string> names;

        static Arguments Parse(int argc, char** argv, int defaultRounds)
        {
            Arguments a;
            a.rounds = defaultRounds;
            for (int i = 1; i < argc; ++i) {
                const std::string word = argv[i];
                if (word == "--dir" && i + 1 < argc)
                    a.work = argv[++i];
                else if (word == "--keep")
                    a.keep = true;
                else if (!word.empty() && word[0] >= '0' && word[0] <= '9')
                    a.rounds = std::atoi(word.c_str());
                else
                    a.names.push_back(word);
            }
            return a;
        }
    };

    BenchFixtures(std::string workDirectory, bool keep) : work_(std::move(workDirectory)), keep_(keep) {}

    // A name like the ones people keep, 3 to 40 bytes, different for every i: camera pictures,
    // documents with blanks and brackets, bare numbers, upper and lower case, some in UTF-8.
    static std::string MixedName(uint32_t i)
    {
        static const char* const patterns[] = {
            "IMG_%07u.JPG",          "Document %u - final (2).docx", "photo_%u.jpeg",
            "\xC3\x89t\xC3\xA9 \xC3\xA0 la plage %u.png", "%u",      "README.%u",
            "backup-2023-05-17-%07u.tar.gz",   "a_longer_name_for_the_file_%07u.txt",
            "Stra\xC3\x9F" "e %u.txt",          "x%u.C"};
        char name[64];
        const uint32_t pattern = (i * 2654435761u >> 16) % 10;
        std::snprintf(name, sizeof name, patterns[pattern], i);
        return name;
    }

    // A name of exactly `length` bytes (at least 8), different for every i below 10 million.
    static std::string NameOfLength(uint32_t i, size_t length)
    {
        char name[16];
        std::snprintf(name, sizeof name, "f%07u", i);
        std::string text = name;
        text.resize(std::max<size_t>(length, text.size()), 'x');
        return text;
    }

    // The directory `name` in the work directory, made by `make` unless a complete one is kept
    // from an earlier run.
    template <typename Make>
    std::string Directory(const std::string& name, Make&& make)
    {
        const std::string path = work_ + "/virlo-bench-" + name;
        const std::string marker = path + ".complete";
        if (!keep_ || ::access(marker.c_str(), F_OK) != 0) {
            Remove(path);
            ::mkdir(path.c_str(), 0755);
            std::fprintf(stderr, "making %s ...\n", path.c_str());
            make(path);
            ::close(::open(marker.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
        }
        made_.push_back(path);
        return path;
    }

    // Creates the empty file or directory `path`.
    static void MakeFile(const std::string& path, size_t bytes = 0)
    {
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (bytes > 0)
            (void)::ftruncate(fd, static_cast<off_t>(bytes));
        ::close(fd);
    }
    static void MakeDirectory(const std::string& path) { ::mkdir(path.c_str(), 0755); }

    ~BenchFixtures()
    {
        if (keep_)
            return;
        for (const std::string& path : made_) {
            Remove(path);
            ::unlink((path + ".complete").c_str());
        }
    }

private:
    static void Remove(const std::string& path)
    {
        const std::string command = "rm -rf '" + path + "'";
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "could not remove %s\n", path.c_str());
    }

    std::string work_;
    bool keep_;
    std::vector<std::string> made_;
};

} // namespace virlo::bench
