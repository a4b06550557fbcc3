// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutInfo.h"
#include "ConfirmationForm.h"
#include "DisplayDetailForm.h"
#include "Profile.h"
#include "RecordingStarter.h"
#include "ScriptedPrompter.h"
#include "SecondWindowLauncher.h"
#include "Settings.h"
#include "StartArguments.h"
#include "TempDir.h"
#include "WindowPlacement.h"

#include <gtest/gtest.h>

using namespace virlo;


namespace {

// One 1600x1200 screen with a 30-pixel panel at its top, and a GL implementation that draws up to
// 8192 pixels.
const ScreenLayout kOneScreen {QSize(1600, 1200), {QRect(0, 30, 1600, 1170)}, QSize(8192, 8192)};

// Writes a profile whose LOCATION section holds `location` into a fresh temporary directory and
// returns the rectangle InitialWindowRect picks from it.
QRect Opened(const std::string& location, const ScreenLayout& screens = kOneScreen, bool another = false)
{
    test::TempDir dir;
    dir.MakeFileWith("VIRLO.INI", "[LOCATION]\n" + location);
    return InitialWindowRect(Profile(dir / "VIRLO.INI"), screens, another);
}

} // namespace

TEST(WindowPlacement, FirstRunOpensTopLeftAtHalfTheDesktop)
{
    test::TempDir dir;
    Profile profile(dir / "VIRLO.INI");
    const ScreenLayout bare {QSize(1600, 1200), {QRect(0, 0, 1600, 1200)}, QSize()};
    // With no stored rectangle the window is half the 1600x1200 desktop, 800x600; another instance
    // starts 30 pixels right and down.
    EXPECT_EQ(InitialWindowRect(profile, bare, false), QRect(0, 0, 800, 600));
    EXPECT_EQ(InitialWindowRect(profile, bare, true), QRect(30, 30, 800, 600));
    // Below a panel the first-run window starts under it.
    EXPECT_EQ(InitialWindowRect(profile, kOneScreen, false), QRect(0, 30, 800, 600));
}

TEST(WindowPlacement, StoredRectanglesAreFittedToTheScreen)
{
    struct Case {
        const char* what;
        std::string location;
        QRect expected;
    };
    // The stored RIGHT and BOTTOM are exclusive edges: LEFT 100 to RIGHT 740 gives width 640. Far
    // away, 800x600 lands at 1600 - 800 = 800 and 1200 - 600 = 600; half off the right it lands at
    // 1600 - 640 = 960; inverted, 50x50 or unreadable rectangles fall back to the first-run one.
    const Case cases[] = {
        {"fits: kept", "LEFT=100\nTOP=50\nRIGHT=740\nBOTTOM=530", QRect(100, 50, 640, 480)},
        {"huge: capped to the area", "LEFT=0\nTOP=0\nRIGHT=100000\nBOTTOM=100000", QRect(0, 30, 1600, 1170)},
        {"negative: moved on", "LEFT=-300\nTOP=-200\nRIGHT=340\nBOTTOM=280", QRect(0, 30, 640, 480)},
        {"off-screen far away: moved onto the nearest edge", "LEFT=5000\nTOP=5000\nRIGHT=5800\nBOTTOM=5600",
         QRect(800, 600, 800, 600)},
        {"half off the right edge", "LEFT=1400\nTOP=100\nRIGHT=2040\nBOTTOM=580", QRect(960, 100, 640, 480)},
        {"inverted: first run", "LEFT=500\nTOP=400\nRIGHT=100\nBOTTOM=100", QRect(0, 30, 800, 600)},
        {"tiny: first run", "LEFT=10\nTOP=40\nRIGHT=60\nBOTTOM=90", QRect(0, 30, 800, 600)},
        {"larger than the screen", "LEFT=100\nTOP=100\nRIGHT=2100\nBOTTOM=1500", QRect(0, 30, 1600, 1170)},
        {"int extremes", "LEFT=-2147483648\nTOP=2147483647\nRIGHT=2147483647\nBOTTOM=-2147483648",
         QRect(0, 30, 800, 600)},
        {"not numbers", "LEFT=x\nTOP=y\nRIGHT=z\nBOTTOM=w", QRect(0, 30, 800, 600)},
    };
    // The case name goes with each failure so the failing row can be found.
    for (const Case& c : cases)
        EXPECT_EQ(Opened(c.location), c.expected) << c.what;

    // Two screens: a window mostly on the second stays there; one between them goes to the one
    // holding more of it; the GL limit caps a window that the screen would allow.
    const ScreenLayout two {QSize(1600, 1200), {QRect(0, 0, 1600, 1200), QRect(1600, 0, 1920, 1080)}, QSize(1000, 900)};
    // 1700..2500 lies inside the second screen (1600..3520) and stays; 1400..2200 has 200 pixels
    // on the first and 600 on the second, so it moves to x 1600; the full first screen is capped
    // by the 1000x900 limit.
    EXPECT_EQ(Opened("LEFT=1700\nTOP=100\nRIGHT=2500\nBOTTOM=700", two), QRect(1700, 100, 800, 600));
    EXPECT_EQ(Opened("LEFT=1400\nTOP=100\nRIGHT=2200\nBOTTOM=700", two), QRect(1600, 100, 800, 600));
    EXPECT_EQ(Opened("LEFT=0\nTOP=0\nRIGHT=1600\nBOTTOM=1200", two), QRect(0, 0, 1000, 900));
    // Another instance is moved 30 pixels, then fitted like the first.
    EXPECT_EQ(Opened("LEFT=100\nTOP=50\nRIGHT=740\nBOTTOM=530", kOneScreen, true), QRect(130, 80, 640, 480));
    // Moved by 30 it would end at 990 + 640 = 1630 and 750 + 480 = 1230, past the 1600x1200 area,
    // so it is fitted back to 960, 720.
    EXPECT_EQ(Opened("LEFT=960\nTOP=720\nRIGHT=1600\nBOTTOM=1200", kOneScreen, true), QRect(960, 720, 640, 480));
}

TEST(WindowPlacement, NormalWindowsAreRememberedMaximisedOnesAndBadRectanglesAreNot)
{
    test::TempDir dir;
    Profile profile(dir / "VIRLO.INI");
    const ScreenLayout bare {QSize(1600, 1200), {QRect(0, 0, 1600, 1200)}, QSize()};
    // Storing 100, 50, 640x480 writes RIGHT 100 + 640 = 740 and BOTTOM 50 + 480 = 530, the
    // exclusive edges read back below.
    StoreWindowRect(profile, QRect(100, 50, 640, 480), true);
    EXPECT_EQ(profile.ReadInt("LOCATION", "RIGHT", 0), 740);
    EXPECT_EQ(profile.ReadInt("LOCATION", "BOTTOM", 0), 530);
    EXPECT_EQ(InitialWindowRect(profile, bare, false), QRect(100, 50, 640, 480));
    StoreWindowRect(profile, QRect(0, 0, 1600, 1200), false);
    StoreWindowRect(profile, QRect(300, 300, 68, 40), true);
    // Neither the call with false nor the 68x40 rectangle changed what is stored; the first
    // rectangle comes back.
    EXPECT_EQ(InitialWindowRect(profile, bare, false), QRect(100, 50, 640, 480));
}

TEST(SecondWindow, StartsTheProgramWithoutArgumentsOrSaysItCannot)
{
    test::RecordingStarter starter;
    test::ScriptedPrompter prompter;
    // On success the program starts with no arguments in the given working directory and no
    // message is shown.
    EXPECT_TRUE(StartSecondWindow(starter, prompter, "/usr/bin/virlo", "/home/u"));
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].program, "/usr/bin/virlo");
    EXPECT_TRUE(starter.starts[0].arguments.empty());
    EXPECT_EQ(starter.starts[0].workingDirectory, "/home/u");
    EXPECT_TRUE(prompter.shown.empty());

    // A failed start returns false and shows exactly one exclamation message.
    starter.succeed = false;
    EXPECT_FALSE(StartSecondWindow(starter, prompter, "/usr/bin/virlo", "/home/u"));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "VIRLO was not able to start a second copy of itself.");
    EXPECT_EQ(prompter.shown[0].caption, "Message");
    EXPECT_EQ(prompter.shown[0].icon, Prompter::Icon::Exclamation);
}

TEST(SettingsForms, DisplayDetailDefaultsApplyAndCancel)
{
    test::TempDir dir;
    Profile profile(dir / "VIRLO.INI");
    Settings settings;
    settings.hidden = 1;
    settings.fileDetails = 0;
    settings.liveRefresh = 0;
    // The form is filled from `settings`: 1 reads as true and 0 as false.
    DisplayDetailForm form(settings);
    EXPECT_TRUE(form.hidden);
    EXPECT_FALSE(form.liveRefresh);
    form.Defaults();
    EXPECT_FALSE(form.hidden);
    EXPECT_TRUE(form.fileDetails);
    EXPECT_TRUE(form.liveRefresh);
    EXPECT_EQ(settings.hidden, 1); // Defaults only touch the dialog
    // Reading with -1 tells an absent key apart; nothing reaches the profile before Apply.
    EXPECT_EQ(profile.ReadInt("OPTIONS", "HIDDEN", -1), -1);
    form.system = true;
    form.Apply(profile, settings);
    EXPECT_EQ(settings.hidden, 0);
    EXPECT_EQ(settings.system, 1);
    EXPECT_EQ(settings.fileDetails, 1);
    EXPECT_EQ(profile.ReadInt("OPTIONS", "HIDDEN", -1), 0);
    EXPECT_EQ(profile.ReadInt("OPTIONS", "SYSTEM", -1), 1);
    EXPECT_EQ(profile.ReadInt("OPTIONS", "FILEDETAILS", -1), 1);
    EXPECT_EQ(settings.liveRefresh, 1);
    EXPECT_EQ(profile.ReadInt("OPTIONS", "LIVEREFRESH", -1), 1);
}

TEST(SettingsForms, ConfirmationDefaultsAndApply)
{
    test::TempDir dir;
    Profile profile(dir / "VIRLO.INI");
    Settings settings;
    // Every confirmation off except trash, so Defaults must change all five for the checks below
    // to mean anything.
    settings.fileDel = settings.dirDel = settings.copy = settings.move = 0;
    settings.trash = 1;
    ConfirmationForm form(settings);
    EXPECT_FALSE(form.copy);
    EXPECT_TRUE(form.trash);
    form.Defaults();
    EXPECT_TRUE(form.fileDel && form.dirDel && form.copy && form.move);
    EXPECT_FALSE(form.trash) << "deleting stays deleting unless asked";
    form.move = false;
    form.trash = true;
    form.Apply(profile, settings);
    EXPECT_EQ(settings.copy, 1);
    EXPECT_EQ(settings.move, 0);
    EXPECT_EQ(settings.trash, 1);
    EXPECT_EQ(profile.ReadInt("OPTIONS", "MOVE", -1), 0);
    EXPECT_EQ(profile.ReadInt("OPTIONS", "DIRDEL", -1), 1);
    EXPECT_EQ(profile.ReadInt("OPTIONS", "TRASH", -1), 1);
}

TEST(AboutInfo, SizesInKilobytesOrUnavailable)
{
    EXPECT_EQ(KilobytesText(std::nullopt), "Unavailable");
    // 1023 bytes round down to 0 KB, and thousands are grouped with commas.
    EXPECT_EQ(KilobytesText(1023), "0 KB");
    EXPECT_EQ(KilobytesText(1234567 * 1024ull), "1,234,567 KB");
    EXPECT_EQ(AboutInfo::For("/nonexistent/path").freeSpace, "Unavailable");
    // These two checks read the machine running the test: its root file system and its memory.
    EXPECT_NE(AboutInfo::For("/").freeSpace, "Unavailable");
    EXPECT_NE(AboutInfo::For("/").memory, "Unavailable");
}

TEST(WindowPlacement, HelpOpensBesideItsOwnerAndBelowTheMenuBar)
{
    const QRect screen(0, 0, 1600, 1200);
    const QSize help(640, 520);
    // Room on the right; none on the right but on the left; none on either side.
    EXPECT_EQ(HelpWindowPlace(QRect(100, 100, 800, 600), help, screen, 100), QPoint(900, 100));
    EXPECT_EQ(HelpWindowPlace(QRect(700, 100, 800, 600), help, screen, 100), QPoint(60, 100));
    // With no room on either side the help sits at the screen's right edge, 1600 - 640 = 960, and
    // at the given line, 48.
    EXPECT_EQ(HelpWindowPlace(QRect(0, 0, 1600, 1200), help, screen, 48), QPoint(960, 48))
        << "over the owner's right edge, below its menu bar";
    // Near the screen's bottom the top moves up, but never above the line to keep clear.
    EXPECT_EQ(HelpWindowPlace(QRect(100, 1000, 300, 150), help, screen, 1000), QPoint(400, 1000));
    // With a line of 0 the top rises to 1200 - 520 = 680 so the help fits; with a line of 1000 it
    // stays at 1000 even though it runs off the bottom.
    EXPECT_EQ(HelpWindowPlace(QRect(100, 900, 300, 150), help, screen, 0), QPoint(400, 680));
}

TEST(StartArguments, HelpVersionAndPathsThatCannotBeShown)
{
    test::TempDir dir;
    const std::string file = dir.MakeFile("notes.txt", 3);
    const std::string sub = dir.MakeDir("sub");
    struct Case {
        std::vector<std::string> arguments;
        StartArguments::Action action;
        int exitCode;
        std::string text; // the start of the printed text
    };
    // "-h" informs even after a path; "--" ends the options, so "--help" after it is taken as a
    // path.
    const Case cases[] = {
        {{"--help"}, StartArguments::Action::Inform, 0, "Usage: virlo [DIRECTORY]\n"},
        {{"/nonexistent", "-h"}, StartArguments::Action::Inform, 0, "Usage: virlo [DIRECTORY]\n"},
        {{"--version"}, StartArguments::Action::Inform, 0, "virlo " VIRLO_VERSION "\n"},
        {{"/nonexistent"}, StartArguments::Action::Refuse, 1,
         "virlo: cannot show '/nonexistent': No such file or directory\n"},
        {{file}, StartArguments::Action::Refuse, 1, "virlo: cannot show '" + file + "': Not a directory\n"},
        {{""}, StartArguments::Action::Refuse, 1, "virlo: cannot show '': No such file or directory\n"},
        {{"--bogus"}, StartArguments::Action::Refuse, 2, "virlo: unknown option '--bogus'\nTry 'virlo --help'"},
        {{sub, sub}, StartArguments::Action::Refuse, 2, "virlo: only one directory can be shown\n"},
        {{"--", "--help"}, StartArguments::Action::Refuse, 1, "virlo: cannot show '--help': No such file"},
    };
    for (const Case& c : cases) {
        const StartArguments start = StartArguments::Parse(c.arguments);
        EXPECT_EQ(start.action, c.action) << c.text;
        EXPECT_EQ(start.exitCode, c.exitCode) << c.text;
        // Only the start of the printed text is compared, so a case needs to give just its leading
        // part.
        EXPECT_EQ(start.text.substr(0, c.text.size()), c.text);
    }

    EXPECT_EQ(StartArguments::Parse({}).root, std::nullopt) << "no argument: the working directory's file system";
    // The path is normalised, so "sub/../sub" gives the same root as "sub".
    const StartArguments run = StartArguments::Parse({sub + "/../sub"});
    EXPECT_EQ(run.action, StartArguments::Action::Run);
    EXPECT_EQ(run.root, sub);
}
