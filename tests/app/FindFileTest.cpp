// SPDX-License-Identifier: GPL-3.0-or-later
#include "CameraMoves.h"
#include "CommandTable.h"
#include "RawNameEdit.h"
#include "SearchForFileDialog.h"
#include "TickClock.h"
#include "ViewFixture.h"

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <functional>

using namespace virlo;

namespace {

// A clock the test moves by hand, so flights end at a chosen time and not with the wall clock.
struct ManualClock : TickClock {
    uint32_t now = 1000;
    uint32_t Now() const override { return now; }
};

class FindFileTest : public test::ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        tree.MakeFile("l1/l2/l3/target.txt", 5);
        tree.MakeFile("l1/l2/l3/other.md", 5);
        // A directory "l3" inside the match's own "l3" lays out a box of the same name one row
        // behind.
        tree.MakeFile("l1/l2/l3/l3/x.dat", 5); // a box named like the match's directory, one row behind
    }

    // Runs "Fi&nd File": types `pattern` (and `start`, when given), searches, and picks the first
    // match and ends with OK, or ends with "Done" (`pick` false).
    void FindFile(const QString& pattern, bool pick = true, const std::string& start = {})
    {
        // Each tick moves the dialog one step: first it fills the fields and starts the search,
        // then it waits while the search runs, then it ends with Done or with the first result.
        QTimer driver;
        bool searched = false;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<SearchForFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (!searched) {
                dialog->PatternField()->setText(pattern);
                if (!start.empty())
                    dialog->DirectoryField()->SetBytes(start);
                dialog->SearchButton()->click();
                searched = true;
                return;
            }
            // The search goes on without blocking the dialog, so the driver keeps polling until it
            // has stopped.
            if (dialog->Form().IsSearching())
                return;
            if (!pick) {
                dialog->DoneButton()->click();
                return;
            }
            // An ASSERT here returns only from the tick's lambda.
            ASSERT_FALSE(dialog->Form().Results().empty());
            dialog->ResultList()->setCurrentIndex(dialog->ResultList()->model()->index(0, 0));
            dialog->accept();
        });
        driver.start(20);
        // The driver's ticks run inside the dialog's loop, which runs inside this call.
        view->OnCommand(Cmd::FindFile);
    }

    // Null when the entry at `path` has no box in the scene.
    const SceneObject* Box(const std::string& path) const
    {
        return view->GetScene().FindByEntry(doc->Tree().EntryAtPath(path));
    }

    // The camera stands where a travel to the drawer of `name` ends.
    void ExpectInFrontOfDrawer(const std::string& name) const
    {
        const SceneObject* drawer = view->GetScene().FindFileByName(name);
        ASSERT_NE(drawer, nullptr) << name;
        // The expected position comes from the same CameraMoves::FrontOf the travel uses, starting
        // from a copy of the current camera.
        Camera expected = view->GetCamera();
        CameraMoves::FrontOf(expected, drawer->x, drawer->y, drawer->z, drawer->width, drawer->depth, true);
        const Camera& c = view->GetCamera();
        EXPECT_NEAR(c.x, expected.x, 1e-4);
        EXPECT_NEAR(c.y, expected.y, 1e-4);
        EXPECT_NEAR(c.z, expected.z, 1e-4);
        EXPECT_EQ(c.heading, 0.0f);
    }
};

} // namespace

TEST_F(FindFileTest, AMatchThreeLevelsDownOpensTheTreeAndTheCameraStandsAtItsDrawer)
{
    Show();
    FindFile("TARGET.TXT");
    const DriveTree& t = doc->Tree();
    // Root, l1, l2 and l3: every directory on the way to the match is read.
    ASSERT_EQ(t.NodeCount(), 4u);
    // The deepest node's path ends with a slash.
    EXPECT_EQ(t.Last()->path, tree / "l1/l2/l3/");
    FileEntry* l3 = t.EntryAtPath(tree / "l1/l2/l3");
    EXPECT_EQ(view->CurrentDirectory(), l3);
    EXPECT_TRUE(l3->selected);
    EXPECT_TRUE(view->GetScene().DrawersShown());
    ExpectInFrontOfDrawer("target.txt");
    // The drawers stand in front of the match's own directory, not the box of the same name behind.
    const SceneObject* box = Box(tree / "l1/l2/l3");
    ASSERT_NE(box, nullptr);
    const SceneObject* drawer = view->GetScene().FindFileByName("target.txt");
    EXPECT_EQ(drawer->x, box->x);
    // The drawers stand one `deep` setting in front of the box of the match's own directory.
    EXPECT_EQ(drawer->z, box->z + view->GetSettings().deep);
}

TEST_F(FindFileTest, AFileInTheRootTravelsToTheDrawerInFrontOfTheRootBox)
{
    Show();
    view->OnCommand(Cmd::Right); // anywhere else first
    FindFile("one.txt");
    // A file in the root needs no other node; the current directory stays empty, meaning the root.
    EXPECT_EQ(doc->Tree().NodeCount(), 1u);
    EXPECT_EQ(view->CurrentDirectory(), nullptr);
    EXPECT_TRUE(view->GetScene().DrawersShown());
    ExpectInFrontOfDrawer("one.txt");
    EXPECT_EQ(view->GetScene().FindFileByName("one.txt")->x, view->GetScene().RootObject()->x);
}

TEST_F(FindFileTest, EveryAnimationModeEndsInFrontOfTheDrawerWithTheDrawersShown)
{
    for (const int mode : {1, 2, 3, 7}) {
        // The old view goes before the profile is written, so the new view reads the animation
        // mode.
        view.reset();
        profile->WriteInt("SIZES", "ANIMATION", mode);
        Show();
        ManualClock clock;
        view->SetClock(clock);
        FindFile("target.txt");
        // Moving the clock 5000 ms past the start and ticking once ends any flight the mode
        // started.
        clock.now += 5000;
        view->Traveller().OnTick();
        EXPECT_FALSE(view->Traveller().IsFlying()) << mode;
        EXPECT_TRUE(view->GetScene().DrawersShown()) << mode;
        ExpectInFrontOfDrawer("target.txt");
        EXPECT_EQ(view->GetScene().FindFileByName("target.txt")->x, Box(tree / "l1/l2/l3")->x) << mode;
    }
}

TEST_F(FindFileTest, AMatchTheFilterHidesStopsWithTheDrawersShown)
{
    Show();
    // The filter shows only ".md" files, which hides the match itself.
    view->Filter().mode = FileFilter::kExtension;
    view->Filter().extension = "md";
    const Camera before = view->GetCamera();
    FindFile("target.txt");
    EXPECT_EQ(doc->Tree().NodeCount(), 4u);
    EXPECT_TRUE(view->GetScene().DrawersShown());
    EXPECT_NE(view->GetScene().FindFileByName("other.md"), nullptr);
    // The tree is still opened and the drawers shown, but the camera does not travel.
    EXPECT_EQ(view->GetCamera().z, before.z);
}

TEST_F(FindFileTest, DoneAndAMatchOutsideTheTreeChangeNothing)
{
    Show();
    test::TempDir elsewhere;
    elsewhere.MakeFile("target.txt");
    for (const bool pick : {false, true}) {
        const Camera before = view->GetCamera();
        const size_t objects = view->GetScene().Size();
        // The first pass ends with Done; the second picks a match found under a directory outside
        // the tree.
        FindFile("target.txt", pick, pick ? elsewhere.Path() : std::string());
        EXPECT_EQ(doc->Tree().NodeCount(), 1u);
        EXPECT_EQ(view->GetScene().Size(), objects);
        EXPECT_EQ(view->GetCamera().z, before.z);
        EXPECT_FALSE(view->GetScene().DrawersShown());
    }
}

TEST_F(FindFileTest, AMatchInAHiddenDirectoryIsReachedOnlyWhileHiddenFilesAreShown)
{
    tree.MakeFile(".config/settings.ini", 5);
    tree.MakeFile(".config/more.ini", 5);
    tree.MakeFile(".config/last.ini", 5);
    // The same search runs with hidden files off and then on, on a new view each time.
    for (const int hidden : {0, 1}) {
        view.reset();
        profile->WriteInt("OPTIONS", "HIDDEN", hidden);
        Show();
        const Camera before = view->GetCamera();
        FindFile("settings.ini");
        // The directory ".config" is read in both cases, so the tree has two nodes.
        EXPECT_EQ(doc->Tree().NodeCount(), 2u) << hidden;
        if (hidden == 1) {
            ExpectInFrontOfDrawer("settings.ini");
            EXPECT_TRUE(view->GetScene().DrawersShown());
        } else {
            // The directory has no box to stand the drawers in front of: the camera stays.
            EXPECT_EQ(view->GetCamera().z, before.z);
            EXPECT_FALSE(view->GetScene().DrawersShown());
        }
    }
}
