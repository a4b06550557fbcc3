// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassesStore.h"
#include "DesktopClasses.h"
#include "FakeDesktop.h"
#include "MergedClasses.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sstream>

using namespace virlo;
using namespace virlo::test;

namespace {

// Reads the whole file as raw bytes into a string, so tests can check exactly what a store wrote.
std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// One store instance writes and goes out of scope, and a second instance sees only what reached
// the file. The test covers case-insensitive key lookup, values with special characters,
// intermediate keys and whole-subtree deletion.
TEST(ClassesStore, KeysValuesAndDeletionSurviveTheFile)
{
    TempDir dir;
    // The "config/virlo" directories do not exist yet, and the first write is still expected to
    // succeed, so the store has to create them.
    const std::string file = dir / "config/virlo/classes.ini";
    {
        ClassesStore store(file);
        EXPECT_TRUE(store.SetDefaultValue(".txt", "txtfile"));
        // A backslash path makes "shell" and "open" exist as keys too; the check further down
        // finds "txtfile\\shell" present but without a value.
        EXPECT_TRUE(store.SetDefaultValue("txtfile\\shell\\open\\command", "/usr/bin/ed %1"));
        // Brackets, a newline and a percent sign would collide with an INI-like layout, so they
        // must be stored escaped to read back unchanged.
        EXPECT_TRUE(store.SetDefaultValue("txtfile", "Text [odd]\nline 100%"));
        EXPECT_TRUE(store.CreateKey("zeta"));
        EXPECT_TRUE(store.CreateKey("Alpha"));
        // An empty key name is refused.
        EXPECT_FALSE(store.CreateKey(""));
    }
    ClassesStore store(file); // everything comes back from the file
    // The lookup spelled ".TXT" finds the key written as ".txt", so names compare without regard
    // to case.
    EXPECT_EQ(store.DefaultValue(".TXT"), "txtfile");
    EXPECT_EQ(store.DefaultValue("TxtFile\\Shell\\Open\\Command"), "/usr/bin/ed %1");
    EXPECT_EQ(store.DefaultValue("txtfile"), "Text [odd]\nline 100%");
    EXPECT_TRUE(store.HasKey("txtfile\\shell"));
    // A key that exists without its own value gives nullopt, which is distinct from an empty
    // string.
    EXPECT_EQ(store.DefaultValue("txtfile\\shell"), std::nullopt);
    // Root subkeys come back with the spelling they were created with.
    EXPECT_EQ(store.Subkeys(""), (std::vector<std::string>{".txt", "Alpha", "txtfile", "zeta"}));
    EXPECT_EQ(store.Subkeys("txtfile"), std::vector<std::string>{"shell"});

    // Deleting with different casing removes the whole subtree. The second delete returns false
    // because the key is already gone.
    EXPECT_TRUE(store.DeleteKey("TXTFILE\\shell"));
    EXPECT_FALSE(store.DeleteKey("txtfile\\shell"));
    EXPECT_FALSE(store.HasKey("txtfile\\shell\\open\\command"));
    EXPECT_TRUE(store.HasKey("txtfile"));
    EXPECT_EQ(store.Subkeys("txtfile"), std::vector<std::string>{});
    // No "shell" text is left in the file, so the deletion was written out and not only kept in
    // memory.
    EXPECT_EQ(Contents(file).find("shell"), std::string::npos);
}

// The store may keep a parsed copy of a settled file, but each call must still notice rewrites by
// hand, writes by other instances, and deletion.
TEST(ClassesStore, EveryCallSeesTheFileAsItIsNow)
{
    TempDir dir;
    const std::string file = dir.MakeFileWith("classes.ini", "[.txt]\n@=one\n");
    // An old modification time, combined with the wait below, lets the parsed file be kept. The
    // in-place rewrite then gives the file a new time, while "one" and "two" have the same length,
    // so a check on size alone would miss it.
    SetModificationTime(file, 1'000'000'000);
    std::this_thread::sleep_for(std::chrono::milliseconds(150)); // settled: the parsed file may be kept
    ClassesStore store(file);
    EXPECT_EQ(store.DefaultValue(".txt"), "one");
    // The second read may come from the kept parse and must agree with the first.
    EXPECT_EQ(store.DefaultValue(".txt"), "one");
    // Rewritten in place by hand, same size; then changed by another instance.
    std::ofstream(file, std::ios::binary | std::ios::in) << "[.txt]\n@=two\n";
    EXPECT_EQ(store.DefaultValue(".txt"), "two");
    // A temporary second instance writes, and the long-lived one must see that write on its next
    // read.
    ASSERT_TRUE(ClassesStore(file).SetDefaultValue(".txt", "three"));
    EXPECT_EQ(store.DefaultValue(".txt"), "three");
    ASSERT_TRUE(store.SetDefaultValue(".txt", "four"));
    EXPECT_EQ(ClassesStore(file).DefaultValue(".txt"), "four");
    // Once the file is gone, the store reports no keys instead of its last parse.
    std::filesystem::remove(file);
    EXPECT_FALSE(store.HasKey(".txt"));
}

// VIRLO_CLASSES is used as given. Without it, the path is XDG_CONFIG_HOME plus
// "/virlo/classes.ini". Each variable is unset afterwards so later tests in the process are not
// affected.
TEST(ClassesStore, PathComesFromTheEnvironment)
{
    ::setenv("VIRLO_CLASSES", "/somewhere/classes.ini", 1);
    EXPECT_EQ(ClassesStore::DefaultPath(), "/somewhere/classes.ini");
    ::unsetenv("VIRLO_CLASSES");
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(ClassesStore::DefaultPath(), "/cfg/virlo/classes.ini");
    ::unsetenv("XDG_CONFIG_HOME");
}

// Desktop data is presented as keys: an extension's value is its MIME type, the type's value is
// its comment, and the type's "shell\\open\\command" and "DefaultIcon" come from the chosen
// application entry.
TEST(DesktopClasses, ExtensionTypeAndDefaultApplication)
{
    FakeDesktop desktop;
    // The program sits in a directory with a space, so the Exec line quotes it; the command value
    // keeps that quoting.
    desktop.root.MakeFileWith("progs/My Editor/edit", "#!/bin/sh\n");
    desktop.AddApplication("editor.desktop", "\"" + (desktop.root / "progs/My Editor/edit") + "\" --new %U",
                           "text/plain;", "accessories-text-editor");
    desktop.AddApplication("viewer.desktop", "/usr/bin/viewer %f", "text/plain;");
    // The default list names a missing id, then this Terminal=true entry, then the editor. The
    // expected command is the editor's, so the first two are passed over, and the viewer is unused
    // because it declares the type but is not listed.
    desktop.root.MakeFileWith("system/applications/term.desktop",
                              "[Desktop Entry]\nType=Application\nExec=vi %F\nTerminal=true\nMimeType=text/plain;\n");
    desktop.SetDefault("text/plain", "missing.desktop;term.desktop;editor.desktop;");
    const DesktopClasses classes(desktop.Dirs());

    EXPECT_EQ(classes.DefaultValue(".txt"), "text/plain");
    EXPECT_EQ(classes.DefaultValue(".TXT"), "text/plain");
    // The comment text comes from the system MIME database, so only its presence is checked.
    EXPECT_FALSE(classes.DefaultValue("text/plain")->empty()); // the MIME comment
    EXPECT_EQ(classes.DefaultValue("text/plain\\shell\\open\\command"),
              "\"" + (desktop.root / "progs/My Editor/edit") + "\" --new %U");
    EXPECT_EQ(classes.DefaultValue("text/plain\\DefaultIcon"), "accessories-text-editor");
    EXPECT_EQ(classes.Subkeys("text/plain"), (std::vector<std::string>{"DefaultIcon", "shell"}));
    // A C source is a kind of plain text: the text editor opens it too.
    EXPECT_EQ(classes.DefaultValue("text/x-csrc\\shell\\open\\command"),
              classes.DefaultValue("text/plain\\shell\\open\\command"));

    // An unknown extension or type has no key, and a known type with no application has no shell
    // key.
    EXPECT_FALSE(classes.HasKey(".zzqqxx"));
    EXPECT_FALSE(classes.HasKey("no/such-type"));
    EXPECT_FALSE(classes.HasKey("image/x-xcf\\shell\\open\\command")); // a type without application
    // The root lists extensions and MIME types side by side.
    const std::vector<std::string> root = classes.Subkeys("");
    EXPECT_NE(std::find(root.begin(), root.end(), ".txt"), root.end());
    EXPECT_NE(std::find(root.begin(), root.end(), "text/plain"), root.end());
}

TEST(DesktopClasses, WithoutDefaultTheDeclaringEntryUnlessRemoved)
{
    FakeDesktop desktop;
    desktop.AddApplication("viewer.desktop", "viewer %f", "text/plain;");
    // With no mimeapps.list at all, the only entry that declares text/plain supplies the command.
    EXPECT_EQ(DesktopClasses(desktop.Dirs()).DefaultValue("text/plain\\shell\\open\\command"), "viewer %f");

    // A Removed Associations line takes the viewer away. No other entry declares the type, so not
    // even the shell key is left.
    desktop.root.MakeFileWith("config/mimeapps.list", "[Removed Associations]\ntext/plain=viewer.desktop;\n");
    EXPECT_FALSE(DesktopClasses(desktop.Dirs()).HasKey("text/plain\\shell"));

    // A Hidden entry in the user's directory hides the system's entry of the same id.
    desktop.root.MakeFileWith("config/mimeapps.list", "");
    // The empty mimeapps.list written just before drops the removal, so only the Hidden user entry
    // is left to hide the system entry of the same id.
    desktop.root.MakeFileWith("data/applications/viewer.desktop", "[Desktop Entry]\nType=Application\nHidden=true\n");
    EXPECT_FALSE(DesktopClasses(desktop.Dirs()).HasKey("text/plain\\shell"));
}

TEST(DesktopClasses, TheOpenCommandIsTheWholeExecLineWithTheEntrysOwnFields)
{
    FakeDesktop desktop;
    const std::string entry = desktop.AddApplication("ed.desktop", "ed %i --name=%c %k %F", "text/plain;", "ed-icon");
    // The expansion is as follows: %i becomes "--icon" plus the Icon value, %c becomes the Name
    // (the id here), %k becomes the entry file's full path returned by AddApplication, and %F is
    // left for the file.
    EXPECT_EQ(DesktopClasses(desktop.Dirs()).DefaultValue("text/plain\\shell\\open\\command"),
              "ed --icon ed-icon --name=ed.desktop " + entry + " %F");

    // An entry whose Exec line is not valid, or whose TryExec program is not there, is no
    // application; the next one that declares the type opens it.
    desktop.AddApplication("viewer.desktop", "viewer %f", "text/plain;");
    // Each pass overwrites the same ed.desktop with one fault: an unknown %x code, an unclosed
    // quote, or a TryExec path that does not exist. Each time the command must fall back to the
    // viewer.
    for (const std::string& broken : {std::string("Exec=ed %F %x"), std::string("Exec=\"ed %F"),
                                      "Exec=ed %F\nTryExec=" + (desktop.root / "missing/ed")}) {
        desktop.root.MakeFileWith("system/applications/ed.desktop",
                                  "[Desktop Entry]\nType=Application\nName=ed\n" + broken + "\nMimeType=text/plain;\n");
        EXPECT_EQ(DesktopClasses(desktop.Dirs()).DefaultValue("text/plain\\shell\\open\\command"), "viewer %f")
            << broken;
    }
}

// Opening a FIFO for reading normally blocks until a writer appears. Both sources are expected to
// read as empty without hanging the test.
TEST(MergedClasses, FifosInPlaceOfTheFilesReadAsEmptyWithoutWaiting)
{
    FakeDesktop desktop;
    desktop.AddApplication("viewer.desktop", "viewer %f", "text/plain;");
    // The config directory is made first so the FIFO can be created where mimeapps.list would be.
    desktop.root.MakeDir("config");
    ASSERT_EQ(::mkfifo((desktop.root / "config/mimeapps.list").c_str(), 0600), 0);
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "classes.ini").c_str(), 0600), 0);
    MergedClasses classes(ClassesStore(dir / "classes.ini"), std::make_unique<DesktopClasses>(desktop.Dirs()));
    // The desktop side behaves as if mimeapps.list were empty, so the declaring viewer opens the
    // type.
    EXPECT_EQ(classes.DefaultValue("text/plain\\shell\\open\\command"), "viewer %f");
    EXPECT_FALSE(classes.HasKey("mine"));
}

// Where the store and the desktop both have a key, the store's value wins; subkeys the store lacks
// still come from the desktop.
TEST(MergedClasses, OwnKeyBeatsTheDesktops)
{
    FakeDesktop desktop;
    desktop.AddApplication("viewer.desktop", "/usr/bin/viewer %f", "text/plain;");
    TempDir dir;
    MergedClasses classes(ClassesStore(dir / "classes.ini"), std::make_unique<DesktopClasses>(desktop.Dirs()));

    EXPECT_EQ(classes.DefaultValue(".txt"), "text/plain");
    // Store() gives direct access to the own ClassesStore. Writing ".TXT" there overrides the
    // desktop's ".txt".
    ASSERT_TRUE(classes.Store().SetDefaultValue(".TXT", "mine"));
    ASSERT_TRUE(classes.Store().SetDefaultValue("mine\\shell\\open\\command", "/opt/mine %1"));
    EXPECT_EQ(classes.DefaultValue(".txt"), "mine");
    EXPECT_EQ(classes.DefaultValue("mine\\shell\\open\\command"), "/opt/mine %1");

    // The store's key wins even without a value of its own.
    ASSERT_TRUE(classes.Store().CreateKey("text/plain"));
    // The store's valueless key hides the desktop comment, but the desktop's open command below it
    // still shows through.
    EXPECT_EQ(classes.DefaultValue("text/plain"), std::nullopt);
    EXPECT_EQ(classes.DefaultValue("text/plain\\shell\\open\\command"), "/usr/bin/viewer %f");

    const std::vector<std::string> root = classes.Subkeys("");
    // Root names are merged without regard to case, and the store's spelling is kept.
    EXPECT_EQ(std::count(root.begin(), root.end(), ".txt"), 0); // the store's spelling ".TXT" only
    EXPECT_EQ(std::count(root.begin(), root.end(), ".TXT"), 1);
    EXPECT_EQ(std::count(root.begin(), root.end(), "mine"), 1);
}

// RemoveKey reports Hidden when the desktop also has the key, Removed when only the store did, and
// Missing when neither has it. No desktop file is written in any case.
TEST(MergedClasses, RemovingHidesTheDesktopsKeysAndNeverTouchesTheirFiles)
{
    FakeDesktop desktop;
    const std::string entry = desktop.AddApplication("viewer.desktop", "/usr/bin/viewer %f", "text/plain;");
    // A snapshot of the entry file, compared later to show it was never written.
    const std::string entryText = Contents(entry);
    TempDir dir;
    const std::string file = dir / "classes.ini";
    MergedClasses classes(ClassesStore(file), std::make_unique<DesktopClasses>(desktop.Dirs()));
    ASSERT_TRUE(classes.SetDefaultValue(".txt", "mine"));
    // A key name beginning with "-" is stored before anything is hidden, so a reload can show it
    // still reads as an ordinary key.
    ASSERT_TRUE(classes.SetDefaultValue("-odd\\shell\\open\\command", "/opt/odd %1"));
    ASSERT_TRUE(classes.SetDefaultValue(".zzq", "text/plain"));

    // A type both have: the own key goes, the desktop's is hidden.
    EXPECT_EQ(classes.RemoveKey(".TXT"), MergedClasses::Removal::Hidden);
    EXPECT_FALSE(classes.HasKey(".txt"));
    EXPECT_EQ(classes.DefaultValue(".txt"), std::nullopt);
    // A desktop program type: hidden with everything below it; its extensions stay.
    EXPECT_EQ(classes.RemoveKey("text/plain"), MergedClasses::Removal::Hidden);
    EXPECT_FALSE(classes.HasKey("text/plain\\shell\\open\\command"));
    EXPECT_EQ(classes.Subkeys("text/plain"), std::vector<std::string>{});
    EXPECT_EQ(classes.DefaultValue(".zzq"), "text/plain");
    const std::vector<std::string> root = classes.Subkeys("");
    EXPECT_EQ(std::count(root.begin(), root.end(), ".txt"), 0);
    EXPECT_EQ(std::count(root.begin(), root.end(), "text/plain"), 0);
    // The desktop entry file is byte-for-byte unchanged.
    EXPECT_EQ(Contents(entry), entryText);

    // The hiding survives the file, and a key beginning with "-" stays a key.
    MergedClasses again(ClassesStore(file), std::make_unique<DesktopClasses>(desktop.Dirs()));
    // A fresh instance over the same file still hides ".txt", so the hiding is persisted in the
    // store file.
    EXPECT_FALSE(again.HasKey(".txt"));
    EXPECT_EQ(again.DefaultValue("-odd\\shell\\open\\command"), "/opt/odd %1");
    EXPECT_EQ(again.RemoveKey("-odd"), MergedClasses::Removal::Removed);
    // The key was removed above, so a second removal finds nothing.
    EXPECT_EQ(again.RemoveKey("-odd"), MergedClasses::Removal::Missing);

    // Creating a hidden key brings the desktop's back as it was, without an own key over it.
    EXPECT_TRUE(again.CreateKey(".Txt"));
    EXPECT_EQ(again.DefaultValue(".txt"), "text/plain");
    EXPECT_FALSE(again.Store().HasKey(".txt"));
    EXPECT_TRUE(again.CreateKey("text/plain"));
    EXPECT_EQ(again.DefaultValue("text/plain\\shell\\open\\command"), "/usr/bin/viewer %f");
    EXPECT_FALSE(again.Store().HasKey("text/plain")); // its description stays the desktop's
    // For a key the desktop lacks, CreateKey makes a real store key.
    EXPECT_TRUE(again.CreateKey(".zzqqxx"));
    EXPECT_TRUE(again.Store().HasKey(".zzqqxx"));
}

// "blocker" is a regular file, so nothing can be created below it and every write to the store
// fails.
TEST(MergedClasses, AStoreThatCannotBeWrittenOrReadSaysSo)
{
    FakeDesktop desktop;
    TempDir dir;
    dir.MakeFileWith("blocker", "");
    MergedClasses classes(ClassesStore(dir / "blocker/classes.ini"), std::make_unique<DesktopClasses>(desktop.Dirs()));
    EXPECT_FALSE(classes.CreateKey(".zzqqxx"));
    // A failed removal reports Failed, and the desktop's ".txt" stays visible.
    EXPECT_EQ(classes.RemoveKey(".txt"), MergedClasses::Removal::Failed);
    EXPECT_TRUE(classes.HasKey(".txt"));

    // A missing file and an empty regular file both count as readable; a directory does not.
    EXPECT_TRUE(ClassesStore(dir / "missing.ini").IsReadable());
    EXPECT_TRUE(ClassesStore(dir / "blocker").IsReadable());
    EXPECT_FALSE(ClassesStore(dir.MakeDir("folder.ini")).IsReadable());
}

TEST(MergedClasses, TheDesktopsChangesArePickedUpWithoutARestart)
{
    FakeDesktop desktop;
    desktop.AddApplication("viewer.desktop", "viewer %f", "text/plain;");
    TempDir dir;
    // RefreshDesktop reads the desktop again only when something changed, and returns whether it
    // did.
    MergedClasses classes(ClassesStore(dir / "classes.ini"), desktop.Dirs());
    const std::string open = "text/plain\\shell\\open\\command";
    EXPECT_EQ(classes.DefaultValue(open), "viewer %f");
    EXPECT_FALSE(classes.RefreshDesktop()) << "nothing changed: nothing read";

    // Another program installs an editor and makes it the default, in two steps.
    desktop.AddApplication("editor.desktop", "editor %U", "text/plain;", "", "data");
    EXPECT_TRUE(classes.RefreshDesktop());
    desktop.SetDefault("text/plain", "editor.desktop;");
    EXPECT_TRUE(classes.RefreshDesktop());
    EXPECT_EQ(classes.DefaultValue(open), "editor %U");

    // The entry is edited in place, then removed.
    desktop.root.MakeFileWith("data/applications/editor.desktop",
                              "[Desktop Entry]\nType=Application\nName=editor\nExec=better-editor %U\n"
                              "MimeType=text/plain;\n");
    EXPECT_TRUE(classes.RefreshDesktop());
    EXPECT_EQ(classes.DefaultValue(open), "better-editor %U");
    ASSERT_EQ(::unlink((desktop.root / "data/applications/editor.desktop").c_str()), 0);
    EXPECT_TRUE(classes.RefreshDesktop());
    // The default list names only the removed editor, so the viewer, which still declares the
    // type, opens it again.
    EXPECT_EQ(classes.DefaultValue(open), "viewer %f");

    MergedClasses fixed(ClassesStore(dir / "classes.ini"), std::make_unique<DesktopClasses>(desktop.Dirs()));
    // This instance is built after the last change, so a refresh finds nothing new.
    EXPECT_FALSE(fixed.RefreshDesktop());
}
