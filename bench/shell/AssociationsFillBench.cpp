// SPDX-License-Identifier: GPL-3.0-or-later
// Fills the association editor's lists (AssociationsForm::Fill: every key of the classes, the
// commands and descriptions of every program type) on a desktop where a third of the MIME types
// have an application, under a store of 100 programs of our own. Two ways, alternated in one run,
// both checked to list the same:
//  - the first opening: new classes over the same files, so every desktop entry and the store are
//    read from disk, as on the first "Associate" of a session;
//  - the refill after a change, as the editor does after every button: the store was just
//    rewritten (read again), the desktop's entries are known already.
// Prints the wall and CPU time of each (median and range) and the ratio first opening / refill of
// each round (median and range).
//   bench_associations [ROUNDS]   (odd; default 7)
#include "AssociationsForm.h"
#include "Clocks.h"
#include "Measurements.h"
#include "MergedClasses.h"
#include "Prompter.h"

#include <QMimeDatabase>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using virlo::bench::ClockReading;
using virlo::bench::Measurements;

namespace {

class SilentPrompter : public virlo::Prompter {
public:
    Answer Message(const std::string&, const std::string&, Buttons, Icon) override { return Answer::Ok; }
};

// One application for every third MIME type, as desktop entries under `root`/system.
int MakeDesktop(const fs::path& root)
{
    fs::create_directories(root / "system/applications");
    QList<QMimeType> types = QMimeDatabase().allMimeTypes();
    std::sort(types.begin(), types.end(), [](const QMimeType& a, const QMimeType& b) { return a.name() < b.name(); });
    int apps = 0, n = 0;
    for (const QMimeType& type : types) {
        if (n++ % 3)
            continue;
        std::ofstream(root / "system/applications" / ("app" + std::to_string(n) + ".desktop"))
            << "[Desktop Entry]\nType=Application\nName=App " << n << "\nExec=/usr/bin/app" << n
            << " %f\nMimeType=" << type.name().toStdString() << ";\n";
        ++apps;
    }
    return apps;
}

virlo::MergedClasses ClassesOf(const fs::path& root)
{
    virlo::XdgDirectories dirs;
    dirs.configHome = root / "config";
    dirs.dataHome = root / "data";
    dirs.dataDirs = {root / "system"};
    // As MergedClasses::ForUser makes them: the desktop read from the directories, which also
    // stamps its sources for RefreshDesktop.
    return virlo::MergedClasses(virlo::ClassesStore(root / "classes.ini"), dirs);
}

struct Lists {
    std::vector<std::string> types, programs;
    bool operator==(const Lists&) const = default;
};

Lists ListsOf(const virlo::AssociationsForm& form)
{
    return {form.Types(), form.ProgramEntries()};
}

// The wall and processor times of one way over the rounds, in milliseconds.
struct Times {
    Measurements wall, cpu;
    std::vector<double> wallRounds, cpuRounds; // in round order, for the ratios

    template <typename F>
    void Measure(F&& work)
    {
        const ClockReading start = ClockReading::Now();
        work();
        const ClockReading end = ClockReading::Now();
        wallRounds.push_back((end.wall - start.wall) * 1e3);
        cpuRounds.push_back((end.cpu - start.cpu) * 1e3);
        wall.Add(wallRounds.back());
        cpu.Add(cpuRounds.back());
    }
};

void Print(const char* what, const Times& t)
{
    std::printf("  %-22s wall %s ms   cpu %s ms\n", what, t.wall.Text(1).c_str(), t.cpu.Text(1).c_str());
}

void PrintRatio(const char* what, const std::vector<double>& first, const std::vector<double>& refill)
{
    Measurements ratios;
    for (size_t i = 0; i < first.size(); ++i)
        ratios.Add(first[i] / std::max(refill[i], 1e-6));
    std::printf("  ratio first opening / refill, %-4s %s\n", what, ratios.Text().c_str());
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = virlo::bench::OddRounds(argc > 1 ? std::atoi(argv[1]) : 7);
    const fs::path root = fs::temp_directory_path() / "virlo-bench-associations";
    fs::remove_all(root);
    const int apps = MakeDesktop(root);
    virlo::MergedClasses classes = ClassesOf(root);
    std::vector<std::pair<std::string, std::string>> own;
    for (int i = 0; i < 100; ++i) {
        own.emplace_back("prog" + std::to_string(i), "Program " + std::to_string(i));
        own.emplace_back("prog" + std::to_string(i) + "\\shell\\open\\command", "/usr/bin/prog" + std::to_string(i) + " %1");
        own.emplace_back(".zz" + std::to_string(i), "prog" + std::to_string(i));
    }
    if (!classes.SetDefaultValues(own)) {
        std::fprintf(stderr, "the store could not be written\n");
        return 1;
    }

    SilentPrompter prompter;
    virlo::AssociationsForm editor(classes, prompter);
    editor.Fill(); // the editor has been open a while: the desktop's entries are read
    const Lists expected = ListsOf(editor);
    bool right = expected.programs.size() > 100;
    Times first, refill;
    const auto openFirst = [&] {
        first.Measure([&] {
            virlo::MergedClasses fresh = ClassesOf(root);
            virlo::AssociationsForm form(fresh, prompter);
            form.Fill();
            right = right && ListsOf(form) == expected;
        });
    };
    const auto changeAndRefill = [&] {
        right = right && classes.SetDefaultValue(".zz0", "prog0"); // a change: the store is rewritten
        refill.Measure([&] {
            editor.Fill();
            right = right && ListsOf(editor) == expected;
        });
    };
    for (int r = 0; r < rounds; ++r) {
        if (r % 2 == 0) {
            openFirst();
            changeAndRefill();
        } else {
            changeAndRefill();
            openFirst();
        }
    }
    std::printf("association editor fill: %d desktop applications, %zu types, %zu program entries, %d rounds, "
                "alternated; results %s\n",
                apps, expected.types.size(), expected.programs.size(), rounds, right ? "right" : "WRONG");
    Print("first opening", first);
    Print("refill after a change", refill);
    PrintRatio("wall", first.wallRounds, refill.wallRounds);
    PrintRatio("cpu", first.cpuRounds, refill.cpuRounds);
    fs::remove_all(root);
    return right ? 0 : 1;
}
