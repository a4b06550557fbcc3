// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Camera.h"
#include "CommandTarget.h"
#include "DetachedProcessStarter.h"
#include "Launcher.h"
#include "MergedClasses.h"
#include "FileFilter.h"
#include "GioMountSource.h"
#include "GioNetwork.h"
#include "LiveRefreshHost.h"
#include "PositionHistory.h"
#include "Scene.h"
#include "SelectionSet.h"
#include "Settings.h"
#include "SteadyTickClock.h"
#include "TargetBox.h"
#include "Travel.h"
#include "TravelHost.h"
#include "ViewScrollBars.h"

#include <QWidget>
#include <functional>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QScrollBar;
class QTimer;

namespace virlo {

class CVirloDoc;
class FileEntry;
class FileOperations;
class LiveRefresh;
class MidiPlayer;
class MouseInteraction;
class MovementCommands;
class WavePlayer;
class KeyState;
class Profile;
class Prompter;
class SceneCanvas;

// The 3D view: owns the settings, the camera and its history, the selection, the file filter and
// the scene, draws through its GL canvas, and handles the commands of the menus that act on the
// scene. Every camera change draws at once and moves the scroll bars' thumbs to match. While
// LIVEREFRESH is on, what other programs change in the opened directories shows by itself.
class CVirloView : public QWidget, public CommandTarget, private TravelHost, private LiveRefreshHost {
    Q_OBJECT
public:
    // Reads every option from the profile; a second instance (`anotherInstance`) plays no music.
    CVirloView(CVirloDoc& doc, Profile& profile, Prompter& prompter, KeyState& keys, bool anotherInstance,
               std::function<void(int)> showHelp, QWidget* parent = nullptr);
    ~CVirloView() override;

    Settings& GetSettings() { return settings_; }
    Profile& GetProfile() { return profile_; }
    Prompter& GetPrompter() { return prompter_; }
    const KeyState& Keys() const { return keys_; }
    WavePlayer& Effects() { return *wave_; }
    MidiPlayer& Music() { return *midi_; }
    FileOperations& FileOps() { return *fileOps_; }
    CVirloDoc& Document() { return doc_; }
    const std::function<void(int)>& HelpOpener() const { return showHelp_; }
    Camera& GetCamera() { return camera_; }
    Scene& GetScene() { return scene_; }
    SelectionSet& Selection() { return selection_; }
    FileFilter& Filter() { return filter_; }
    PositionHistory& History() { return history_; }
    FileEntry* CurrentDirectory() const { return currentDirectory_; }
    void SetCurrentDirectory(FileEntry* entry) { currentDirectory_ = entry; }
    TargetBox& Target() { return targetBox_; }
    SceneCanvas* Canvas() const { return canvas_; }
    QScrollBar* HorizontalBar() const { return scrollBars_->Horizontal(); }
    QScrollBar* VerticalBar() const { return scrollBars_->Vertical(); }
    bool VerticalAsDepth() const { return scrollBars_->VerticalAsDepth(); }
    // The vertical scroll bar moves the eye height (false) or along the view direction (true).
    void SetVerticalAsDepth(bool asDepth);
    // The Home movement: the camera back in front of the root, the drawers put away.
    void Home();
    Travel& Traveller() { return travel_; }
    // Replaces the tick counter travel reads (tests drive time with their own).
    void SetClock(const TickClock& clock);
    // Watches the opened directories while LIVEREFRESH is 1, and stops watching while it is 0.
    void ApplyLiveRefreshSetting();
    LiveRefresh& Refresher() { return *liveRefresh_; }

    // Draws the scene at once with the current camera.
    void RenderNow() override;
    // Sets both thumbs from the camera.
    void UpdateScrollBars() override;
    // Reads every opened directory again (RereadAll), keeping the current directory.
    void RereadTree();
    // Lays the rows out again from the document's tree.
    void LayOutAgain();
    // The drawers of the opened directory, in front of the box travelled to last.
    void BuildDrawers();
    // Lays the rows out again and, when the drawers were on show, builds them again too.
    void LayOutKeepingDrawers();
    // After the display options changed: lay out again, then rebuild the drawers in place, or go
    // home when hidden or system files appeared or went.
    void AfterDisplayOptionsChanged(bool visibilityChanged);
    // Travels to a box of the scene: a directory box becomes the current directory.
    void TravelTo(SceneObject& box);
    // What a double-click on a directory box (or Enter on the current one) does: the camera is
    // saved, the directory (the drive root for the root box) becomes the selection, and the camera
    // travels to the box. The root box cuts the tree to the root, so `box` may be gone afterwards.
    void OpenDirectoryBox(SceneObject& box);
    // Plays a sound effect's file while SOUNDON is 1 (a busy player drops it).
    void PlaySoundEffect(const std::string& path);
    void StopSoundEffect();
    // Starts a drawer's file: a program itself, a document with its associated program; without an
    // association the user is told how to make one.
    void LaunchFile(const FileEntry* entry);
    // The information dialog of what a Ctrl + right click hit: a directory box (or a parent link)
    // opens its directory and shows "Directory Information", a drawer "File Information".
    void ShowInformation(SceneObject& object);
    // Replaces the process starter programs are launched with (tests record instead).
    void SetProcessStarter(ProcessStarter& starter);
    ProcessStarter& Starter() { return *starter_; }
    // Where the drive list comes from: the desktop's mounts (tests may hand in their own).
    MountSource& Mounts() { return *mounts_; }
    void SetMountSource(MountSource& mounts) { mounts_ = &mounts; }
    // The desktop's network layer (tests may hand in their own).
    NetworkProvider& Network() { return *network_; }
    void SetNetworkProvider(NetworkProvider& network) { network_ = &network; }
    // The file classes (our store over the desktop's associations), read on first use rather than
    // at start-up: only launching, the information dialogs and the association editor need them.
    // Associations changed on the desktop meanwhile are read again (MergedClasses::RefreshDesktop).
    MergedClasses& Classes();
    // Starts files and programs and names their icons; made with the classes on first use.
    Launcher& TheLauncher();
    MouseInteraction& Mouse() { return *mouse_; }
    // The wait cursor while a long file operation runs.
    void SetBusy(bool busy);
    bool IsBusy() const { return busy_; }

    bool HandlesCommand(int id) const override;
    bool IsCommandEnabled(int id) const override;
    bool IsCommandChecked(int id) const override;
    void OnCommand(int id) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void InitialUpdate();
    CommandTarget* HandlerOf(int id) const;
    void DropFiles(const std::string& uriList, const QPoint& point);
    // After the tree was read anew: the record of the current directory (at `oldPath` before).
    void FindCurrentDirectoryAgain(const std::string& oldPath);

    // LiveRefreshHost
    std::vector<std::string> ShownDirectories() const override;
    bool CanRefreshNow() const override;
    void ShowChanges(const DirectoryChanges& changes) override;
    // The path of the directory whose box the drawers stand in front of ("" for the root box);
    // none when no box stands where the drawers were built.
    std::optional<std::string> DrawerBoxPath() const;

    // TravelHost
    void StartTravelTimer() override;
    void StopTravelTimer() override;
    void PlaySound(const std::string& path) override;
    void StopSound() override;

    CVirloDoc& doc_;
    Profile& profile_;
    Prompter& prompter_;
    KeyState& keys_;
    std::function<void(int)> showHelp_;
    Settings settings_;
    Camera camera_;
    PositionHistory history_;
    FileFilter filter_;
    SelectionSet selection_;
    Scene scene_;
    FileEntry* currentDirectory_ = nullptr;
    TargetBox targetBox_;
    SteadyTickClock steadyClock_;
    const TickClock* clock_ = &steadyClock_;
    Travel travel_;
    SceneCanvas* canvas_;
    ViewScrollBars* scrollBars_;
    QTimer* travelTimer_;
    LiveRefresh* liveRefresh_;
    std::unique_ptr<MergedClasses> classes_;
    std::chrono::steady_clock::time_point classesCheckedAt_; // when the desktop's sources were last looked at
    DetachedProcessStarter detachedStarter_;
    ProcessStarter* starter_ = &detachedStarter_;
    std::unique_ptr<Launcher> launcher_; // made with the classes
    GioMountSource gioMounts_;
    MountSource* mounts_ = &gioMounts_;
    GioNetwork gioNetwork_;
    NetworkProvider* network_ = &gioNetwork_;
    MouseInteraction* mouse_ = nullptr;
    std::unique_ptr<WavePlayer> wave_;
    std::unique_ptr<MidiPlayer> midi_;
    std::vector<std::unique_ptr<CommandTarget>> handlers_; // the menus' command handlers
    FileOperations* fileOps_ = nullptr;                   // one of the handlers
    MovementCommands* movement_ = nullptr;                // one of the handlers
    bool busy_ = false;
    bool initialised_ = false;
};

} // namespace virlo
