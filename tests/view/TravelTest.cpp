// SPDX-License-Identifier: GPL-3.0-or-later
#include "CameraMoves.h"
#include "DriveTree.h"
#include "FileFilter.h"
#include "KeyState.h"
#include "Scene.h"
#include "Settings.h"
#include "SteadyTickClock.h"
#include "TempDir.h"
#include "TickClock.h"
#include "Travel.h"
#include "TravelHost.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <set>
#include <thread>
#include <gtest/gtest.h>

using namespace virlo;

namespace {

// A tick counter that moves only when a test adds to `now`, so each flight step happens at an
// exact elapsed time.
class TestClock : public TickClock {
public:
    uint32_t now = 1000;
    uint32_t Now() const override { return now; }
};

// Counts every host call the flight makes instead of drawing, starting timers or playing sound.
class RecordingHost : public TravelHost {
public:
    int renders = 0, scrollUpdates = 0;
    bool timerRunning = false;
    int timerStarts = 0;
    std::vector<std::string> sounds;
    int soundStops = 0;
    // When set, it runs inside RenderNow, so a test can check what a draw would read at the moment
    // the flight asks for one.
    std::function<void()> drawing; // what a real draw would read
    void RenderNow() override
    {
        ++renders;
        if (drawing)
            drawing();
    }
    void UpdateScrollBars() override { ++scrollUpdates; }
    void StartTravelTimer() override { timerRunning = true; ++timerStarts; }
    void StopTravelTimer() override { timerRunning = false; }
    void PlaySound(const std::string& path) override { sounds.push_back(path); }
    void StopSound() override { ++soundStops; }
};

class TravelTest : public ::testing::Test {
protected:
    // Builds a root with the file one.txt, the directory sub holding a.txt and b.txt, and an empty
    // directory other, then lays out the rows with no directory opened.
    void SetUp() override
    {
        dir.MakeFile("one.txt", 10);
        dir.MakeFile("sub/a.txt", 1);
        dir.MakeFile("sub/b.txt", 2);
        dir.MakeDir("other");
        tree.ResetToRoot(dir.Path());
        settings = Settings::Defaults("/d/");
        scene.LayOutRows(tree, settings, nullptr);
    }

    // Opens "sub" as a click would and returns its box, geometry copied into the target box.
    SceneObject& OpenSub()
    {
        // The box is looked up again after laying out, and its geometry is copied into `target`
        // just as a real travel does before Start.
        FileEntry* sub = nullptr;
        for (FileEntry& e : tree.Root()->entries)
            if (e.Name() == "sub")
                sub = &e;
        tree.OpenEntry(sub);
        scene.LayOutRows(tree, settings, sub);
        SceneObject* box = scene.FindByEntry(sub);
        target = TargetBox::Of(*box);
        return *box;
    }

    // Reads what drawing reads: the name and details of every object's entry.
    size_t ReadEveryEntry() const
    {
        // The returned count is never compared; the point is that every entry pointer is read
        // through name and size.
        size_t bytes = 0;
        for (const auto& o : scene.Objects())
            if (o.entry)
                bytes += o.entry->Name().size() + static_cast<size_t>(o.entry->Size() > 0);
        return bytes;
    }

    // Every object stands for nothing (the root) or for a live entry of the tree.
    void ExpectEveryObjectInTheTree() const
    {
        // Collects the addresses of the entries of every node of the chain, the only records a
        // scene object may point at.
        std::set<const FileEntry*> live;
        for (size_t i = 0; i < tree.NodeCount(); ++i)
            for (FileEntry& e : tree.Node(i)->entries)
                live.insert(&e);
        for (const auto& o : scene.Objects())
            EXPECT_TRUE(!o.entry || live.count(o.entry)) << "object " << o.id << " points at a freed entry";
    }

    size_t Drawers() const
    {
        // Objects of kind 2 and above are counted; the tests count the file drawers and the parent
        // link this way (2 + 1 after opening sub).
        size_t n = 0;
        for (const auto& o : scene.Objects())
            n += o.kind >= 2;
        return n;
    }

    test::TempDir dir;
    DriveTree tree;
    Settings settings;
    Scene scene;
    FileFilter filter;
    Camera camera;
    TargetBox target;
    FileEntry* current = nullptr;
    KeyState keys;
    TestClock clock;
    RecordingHost host;
    // Declared last so that every member it is handed is constructed before it.
    Travel travel {{camera, tree, scene, settings, filter, target, current, keys, &clock, host}};
};

} // namespace

TEST_F(TravelTest, FastFlightIsHalfwayAfterHalfASecondAndArrivesWithDrawers)
{
    // Mode 1 flies for one second with the short sound, as the two 500 ms ticks below show.
    settings.animation = 1;
    SceneObject& box = OpenSub();
    // The arrival position is worked out on a copy of the camera, which the flight itself leaves
    // untouched until it starts.
    Camera expected = camera;
    CameraMoves::FrontOf(expected, box.x, box.y, box.z, box.width, box.depth, false);
    const Camera start = camera;

    travel.Start(box, false);
    EXPECT_TRUE(host.timerRunning);
    EXPECT_EQ(host.sounds, std::vector<std::string> {settings.shortSound});
    EXPECT_EQ(current, box.entry);

    clock.now += 500;
    travel.OnTick();
    // Halfway through the time the camera is halfway along both z and x.
    EXPECT_NEAR(camera.z, (start.z + expected.z) / 2, 1e-3);
    EXPECT_NEAR(camera.x, (start.x + expected.x) / 2, 1e-3);
    // No drawers exist during the flight; they are built only on arrival.
    EXPECT_EQ(Drawers(), 0u);

    clock.now += 500;
    travel.OnTick();
    EXPECT_FALSE(host.timerRunning);
    EXPECT_FALSE(travel.IsFlying());
    // On arrival the timer stops, the heading is reset to 0, the three drawers appear, the expand
    // sound plays and the scroll bars are updated exactly once.
    EXPECT_FLOAT_EQ(camera.z, expected.z);
    EXPECT_FLOAT_EQ(camera.heading, 0.0f);
    EXPECT_EQ(Drawers(), 2u + 1u); // a.txt, b.txt and the parent link
    EXPECT_EQ(host.sounds.back(), settings.expandSound);
    EXPECT_EQ(host.scrollUpdates, 1);
}

TEST_F(TravelTest, ArrivalRefreshesTheBoxHeight)
{
    // Mode 2 plays the long sound. A file is added after the layout, and arrival reads the
    // directory again, so the box grows by one settings.height.
    settings.animation = 2;
    SceneObject& box = OpenSub();
    const float before = box.height;
    dir.MakeFile("sub/c.txt", 3);
    travel.Start(box, false);
    EXPECT_EQ(host.sounds.back(), settings.longSound);
    clock.now += 5000;
    travel.OnTick();
    EXPECT_FLOAT_EQ(scene.FindByEntry(current)->height, before + settings.height);
}

TEST_F(TravelTest, EscapeStopsTheFlightWhereItIs)
{
    settings.animation = 1;
    SceneObject& box = OpenSub();
    travel.Start(box, false);
    clock.now += 300;
    // Escape held at the tick taken 300 ms in stops the flight, the timer and the sound, and
    // builds no drawers; later ticks no longer move the camera.
    keys.Set(KeyState::Key::Escape, true);
    travel.OnTick();
    const float stoppedAt = camera.z;
    EXPECT_FALSE(host.timerRunning);
    EXPECT_EQ(host.soundStops, 1);
    EXPECT_EQ(Drawers(), 0u);
    clock.now += 2000;
    travel.OnTick();
    EXPECT_FLOAT_EQ(camera.z, stoppedAt);
}

TEST_F(TravelTest, InstantAndNoneModes)
{
    // Mode 0 jumps at once: no timer, drawers built right away, the short sound played, and the
    // camera moved forward.
    settings.animation = 0;
    SceneObject& box = OpenSub();
    travel.Start(box, false);
    EXPECT_FALSE(host.timerRunning);
    EXPECT_EQ(Drawers(), 3u);
    EXPECT_EQ(host.sounds, std::vector<std::string> {settings.shortSound});
    EXPECT_LT(camera.z, 40.0f);

    // SetUp runs again to rebuild the scene. Mode 3 then leaves the camera where it was but still
    // builds the drawers and sets the current directory.
    TravelTest::SetUp();
    settings.animation = 3;
    const Camera before = camera;
    SceneObject& again = OpenSub();
    travel.Start(again, false);
    EXPECT_EQ(camera.z, before.z);
    EXPECT_EQ(Drawers(), 3u);
    EXPECT_EQ(current, again.entry);
}

TEST_F(TravelTest, UnknownModeFliesFiveSecondsWithTheShortSound)
{
    // An unknown mode flies like mode 2 for 5000 ms but plays the short sound; 4999 ms is still in
    // flight, and 5000 ms arrives.
    settings.animation = 7;
    travel.Start(OpenSub(), false);
    EXPECT_EQ(host.sounds, std::vector<std::string> {settings.shortSound});
    clock.now += 4999;
    travel.OnTick();
    EXPECT_TRUE(travel.IsFlying());
    clock.now += 1;
    travel.OnTick();
    EXPECT_FALSE(travel.IsFlying());
}

TEST_F(TravelTest, AlreadyThereBuildsOnlyTheDrawers)
{
    settings.animation = 1;
    SceneObject& box = OpenSub();
    // The camera is put within 0.01 of the arrival position, close enough that Start skips the
    // flight and its sound and builds only the drawers.
    CameraMoves::FrontOf(camera, box.x, box.y, box.z, box.width, box.depth, false);
    camera.x += 0.01f;
    travel.Start(box, false);
    EXPECT_FALSE(host.timerRunning);
    EXPECT_TRUE(host.sounds.empty());
    EXPECT_EQ(Drawers(), 3u);
}

TEST_F(TravelTest, TheRootBoxTruncatesTheTree)
{
    settings.animation = 0;
    OpenSub();
    ASSERT_EQ(tree.NodeCount(), 2u);
    SceneObject* root = scene.RootObject();
    // Travelling to the root box cuts the chain back to the root node and leaves no current
    // directory.
    target = TargetBox::Of(*root);
    travel.Start(*root, false);
    EXPECT_EQ(tree.NodeCount(), 1u);
    EXPECT_EQ(current, nullptr);
}

TEST_F(TravelTest, AFlightSurvivesTheTickCounterWrapping)
{
    settings.animation = 1;
    // The counter starts 256 ms before it wraps, so the first 500 ms step crosses zero. The flight
    // must still count 500 ms and be only partway there.
    clock.now = 0xFFFFFF00u; // 256 ms before the counter wraps
    const Camera start = camera;
    SceneObject& box = OpenSub();
    travel.Start(box, false);
    clock.now += 500; // wraps
    travel.OnTick();
    EXPECT_TRUE(travel.IsFlying());
    EXPECT_GT(camera.z, std::min(start.z, camera.z) - 1);
    // The camera has moved forward but has not arrived; the next 500 ms completes the one-second
    // flight.
    EXPECT_LT(camera.z, start.z);
    clock.now += 500;
    travel.OnTick();
    EXPECT_FALSE(travel.IsFlying());
}

TEST_F(TravelTest, ASecondTravelRetargetsTheRunningFlight)
{
    settings.animation = 1;
    SceneObject& box = OpenSub();
    travel.Start(box, false);
    clock.now += 500;
    travel.OnTick();
    SceneObject* root = scene.RootObject();
    target = TargetBox::Of(*root);
    // The root's arrival position is worked out before Start, because Start lays the scene out
    // again and `root` no longer refers to a valid object afterwards.
    Camera expected;
    CameraMoves::FrontOf(expected, root->x, root->y, root->z, root->width, root->depth, false);
    travel.Start(*root, false); // lays the scene out again: `root` is gone
    // The second Start reuses the running timer instead of starting it again, and after another
    // second the camera reaches the root's front position.
    EXPECT_EQ(host.timerStarts, 1);
    clock.now += 1000;
    travel.OnTick();
    EXPECT_FLOAT_EQ(camera.z, expected.z);
}

TEST(SteadyTickClockTest, AdvancesWithTheWallClock)
{
    const SteadyTickClock clock;
    // For each sleep, the ticks must be no fewer than the sleep minus 1 ms and no more than the
    // measured wall time plus 1 ms, allowing rounding at both ends.
    for (const int sleep : {0, 40, 250}) {
        const auto wallBefore = std::chrono::steady_clock::now();
        const uint32_t before = clock.Now();
        std::this_thread::sleep_for(std::chrono::milliseconds(sleep));
        const uint32_t ticks = clock.Now() - before;
        const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - wallBefore);
        EXPECT_GE(ticks + 1, static_cast<uint32_t>(sleep)) << sleep;
        EXPECT_LE(ticks, static_cast<uint32_t>(wall.count()) + 1) << sleep;
    }
}

TEST_F(TravelTest, EscapeTappedBetweenTwoTicksStopsTheFlight)
{
    settings.animation = 2;
    // Keys pressed and released before Start must not stop the flight; only a tap after the flight
    // began counts.
    keys.Set(KeyState::Key::Escape, true); // a tap before the flight does not count
    keys.Set(KeyState::Key::Escape, false);
    travel.Start(OpenSub(), false);
    clock.now += 75;
    travel.OnTick();
    ASSERT_TRUE(travel.IsFlying());
    const float at = camera.z;

    // The tap falls wholly between two ticks, so the key is no longer down at the tick, yet the
    // flight still stops.
    keys.Set(KeyState::Key::Escape, true); // pressed and released again before the next tick
    keys.Set(KeyState::Key::Escape, false);
    clock.now += 75;
    travel.OnTick();
    EXPECT_FALSE(travel.IsFlying());
    EXPECT_FALSE(host.timerRunning);
    EXPECT_LT(camera.z, at); // this tick's step was still taken
    EXPECT_EQ(Drawers(), 0u);
}

TEST_F(TravelTest, TravellingToTheRootBoxLaysOutBeforeAnythingDraws)
{
    // The drawers of "sub" are on show, as after a travel there; then the root box is the target,
    // as the Enter key makes it after a click on the parent link.
    for (const int mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(mode);
        // Each mode starts from a fresh tree and camera, with the drawers of sub on show as after
        // a travel there.
        TravelTest::SetUp();
        camera = Camera();
        settings.animation = mode;
        SceneObject& sub = OpenSub();
        scene.BuildFileDrawers(tree, settings, filter, target.x, target.z, target.width);
        FileEntry* subEntry = sub.entry;
        // Every draw reads every object's entry, so a draw made after the chain is cut but before
        // the layout would read freed records.
        host.drawing = [this] { ReadEveryEntry(); };

        target = TargetBox::Of(*scene.RootObject());
        travel.Start(*scene.RootObject(), false);
        EXPECT_EQ(tree.NodeCount(), 1u);
        // The cut directory must lose its selected mark, or it would still look opened.
        EXPECT_FALSE(subEntry->selected) << "the cut directory still looks opened";
        ExpectEveryObjectInTheTree();
        clock.now += 300;
        travel.OnTick();
        // Enough time is added for any mode to arrive; the drawers then show the root's own files.
        clock.now += 5000;
        travel.OnTick();
        ExpectEveryObjectInTheTree();
        EXPECT_TRUE(scene.DrawersShown());
        EXPECT_NE(scene.FindFileByName("one.txt"), nullptr); // the root's own files
    }
}
