// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutInfo.h"
#include "ConfirmationForm.h"
#include "DisplayDetailForm.h"
#include "Profile.h"
#include "RecordingStarter.h"
#include "ScriptedPrompter.h"
#include "SecondWindowLauncher.h"
#include "Settings.h"
#include "TempDir.h"
#include "WindowPlacement.h"

#include <gtest/gtest.h>

using namespace virlo;


TEST(WindowPlacement, FirstRunOpensTopLeftAtHalfTheDesktop)
{
    test::TempDir dir;
    Profile profile(dir / "VIRLO.INI");
    EXPECT_EQ(InitialWindowRect(profile, QSize(1600, 1200), false), QRect(0, 0, 800, 600));
    EXPECT_EQ(InitialWindowRect(profile, QSize(1600, 1200), true), QRect(30, 30, 800, 600));
}

TEST(WindowPlacement, NormalWindowsAreRememberedMaximisedOnesAreNot)
{
    test::TempDir dir;
    Profile profile(dir / "VIRLO.INI");
    StoreWindowRect(profile, QRect(100, 50, 640, 480), true);
    EXPECT_EQ(profile.ReadInt("LOCATION", "RIGHT", 0), 740);
    EXPECT_EQ(profile.ReadInt("LOCATION", "BOTTOM", 0), 530);
    EXPECT_EQ(InitialWindowRect(profile, QSize(1600, 1200), false), QRect(100, 50, 640, 480));
    StoreWindowRect(profile, QRect(0, 0, 1600, 1200), false);
    EXPECT_EQ(InitialWindowRect(profile, QSize(1600, 1200), false), QRect(100, 50, 640, 480));
}

TEST(SecondWindow, StartsTheProgramWithoutArgumentsOrSaysItCannot)
{
    test::RecordingStarter starter;
    test::ScriptedPrompter prompter;
    EXPECT_TRUE(StartSecondWindow(starter, prompter, "/usr/bin/virlo", "/home/u"));
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].program, "/usr/bin/virlo");
    EXPECT_TRUE(starter.starts[0].arguments.empty());
    EXPECT_EQ(starter.starts[0].workingDirectory, "/home/u");
    EXPECT_TRUE(prompter.shown.empty());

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
    DisplayDetailForm form(settings);
    EXPECT_TRUE(form.hidden);
    form.Defaults();
    EXPECT_FALSE(form.hidden);
    EXPECT_TRUE(form.fileDetails);
    EXPECT_EQ(settings.hidden, 1); // Defaults only touch the dialog
    EXPECT_EQ(profile.ReadInt("OPTIONS", "HIDDEN", -1), -1);
    form.system = true;
    form.Apply(profile, settings);
    EXPECT_EQ(settings.hidden, 0);
    EXPECT_EQ(settings.system, 1);
    EXPECT_EQ(settings.fileDetails, 1);
    EXPECT_EQ(profile.ReadInt("OPTIONS", "HIDDEN", -1), 0);
    EXPECT_EQ(profile.ReadInt("OPTIONS", "SYSTEM", -1), 1);
    EXPECT_EQ(profile.ReadInt("OPTIONS", "FILEDETAILS", -1), 1);
}

TEST(SettingsForms, ConfirmationDefaultsAndApply)
{
    test::TempDir dir;
    Profile profile(dir / "VIRLO.INI");
    Settings settings;
    settings.fileDel = settings.dirDel = settings.copy = settings.move = 0;
    ConfirmationForm form(settings);
    EXPECT_FALSE(form.copy);
    form.Defaults();
    EXPECT_TRUE(form.fileDel && form.dirDel && form.copy && form.move);
    form.move = false;
    form.Apply(profile, settings);
    EXPECT_EQ(settings.copy, 1);
    EXPECT_EQ(settings.move, 0);
    EXPECT_EQ(profile.ReadInt("OPTIONS", "MOVE", -1), 0);
    EXPECT_EQ(profile.ReadInt("OPTIONS", "DIRDEL", -1), 1);
}

TEST(AboutInfo, SizesInKilobytesOrUnavailable)
{
    EXPECT_EQ(KilobytesText(std::nullopt), "Unavailable");
    EXPECT_EQ(KilobytesText(1023), "0 KB");
    EXPECT_EQ(KilobytesText(1234567 * 1024ull), "1,234,567 KB");
    EXPECT_EQ(AboutInfo::For("/nonexistent/path").freeSpace, "Unavailable");
    EXPECT_NE(AboutInfo::For("/").freeSpace, "Unavailable");
    EXPECT_NE(AboutInfo::For("/").memory, "Unavailable");
}
