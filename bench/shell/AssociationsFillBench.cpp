// SPDX-License-Identifier: GPL-3.0-or-later
// Fills the association editor's lists (AssociationsForm::Fill: every key of the classes, the
// commands and descriptions of every program type) on a desktop where a third of the MIME types
// have an application and on a store of 100 programs of our own, as the editor does on opening and
// after every change. Prints the wall and CPU time of a fill (median, min and max of the rounds).
#include "AssociationsForm.h"
#include "DesktopClasses.h"
#include "MergedClasses.h"
#include "Prompter.h"

#include <QMimeDatabase>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SilentPrompter : public virlo::Prompter {
public:
    Answer Message(const std::string&, const std::string&, Buttons, Icon) override { return Answer::Ok; }
};

// One application for every third MIME type, as desktop entries under `root`/system.
int MakeDesktop(const fs::path& root)
{
    fs::create_directories(root / "system/applications");
    int apps = 0, n = 0;
    for (const QMimeType& type : QMimeDatabase().allMimeTypes()) {
        if (n++ % 3)
            continue;
        std::ofstream(root / "system/applications" / ("app" + std::to_string(n) + ".desktop"))
            << "[Desktop Entry]\nType=Application\nName=App " << n << "\nExec=/usr/bin/app" << n
            << " %f\nMimeType=" << type.name().toStdString() << ";\n";
        ++apps;
    }
    return apps;
}

double CpuMilliseconds()
{
    timespec t {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void Print(const char* what, std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    std::printf("  %-5s median %8.1f ms   min %8.1f   max %8.1f\n", what, v[v.size() / 2], v.front(), v.back());
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1]) | 1) : 7; // odd: a true median
    const fs::path root = fs::temp_directory_path() / "virlo-bench-associations";
    fs::remove_all(root);
    const int apps = MakeDesktop(root);
    virlo::XdgDirectories dirs;
    dirs.configHome = root / "config";
    dirs.dataHome = root / "data";
    dirs.dataDirs = {root / "system"};
    virlo::MergedClasses classes(virlo::ClassesStore(root / "classes.ini"),
                                 std::make_unique<virlo::DesktopClasses>(dirs));
    std::vector<std::pair<std::string, std::string>> own;
    for (int i = 0; i < 100; ++i) {
        own.emplace_back("prog" + std::to_string(i), "Program " + std::to_string(i));
        own.emplace_back("prog" + std::to_string(i) + "\\shell\\open\\command", "/usr/bin/prog" + std::to_string(i) + " %1");
        own.emplace_back(".zz" + std::to_string(i), "prog" + std::to_string(i));
    }
    classes.SetDefaultValues(own);

    SilentPrompter prompter;
    virlo::AssociationsForm form(classes, prompter);
    form.Fill(); // unmeasured: the MIME database and the store file are read once
    std::vector<double> wall, cpu;
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuMilliseconds();
        form.Fill();
        cpu.push_back(CpuMilliseconds() - cpuStart);
        wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("association editor fill: %d desktop applications, %zu types, %zu program entries, %d rounds\n", apps,
                form.Types().size(), form.ProgramEntries().size(), rounds);
    Print("wall", wall);
    Print("cpu", cpu);
    fs::remove_all(root);
    return 0;
}
