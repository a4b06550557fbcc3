// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CommandTarget.h"
#include "WindowPlacement.h"

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QToolBar;

namespace virlo {

class CVirloView;
class HelpWindow;
class Profile;
class Prompter;
class ProcessStarter;
class SettingsCommands;

// The main window: menu bar, the dockable toolbar with tool tips, the status bar with its message
// pane and the CAP, NUM and SCRL indicators, and the view in the middle. It handles the frame's own
// commands (Exit, toolbar and status bar, second window, the Help menu: help topics, graphics
// capabilities, Disclaimer, About) and hands every other one to the view.
class CMainFrame : public QMainWindow, public CommandTarget {
    Q_OBJECT
public:
    static constexpr const char* kWindowTitle = "VIRLO - 3D File Manager - Untitled";

    CMainFrame(Profile& profile, Prompter& prompter, ProcessStarter& starter, bool anotherInstance,
               const std::string& helpFilePath);
    ~CMainFrame() override;

    // The 3D view in the middle (the frame owns it), and the target of the commands the frame does
    // not handle itself, with the settings dialogs' commands in front of it.
    void SetView(CVirloView* view);
    // Another handler, asked before the view (commands of the application layer that act on it).
    void AddCommandTarget(CommandTarget* target) { targets_.push_back(target); }
    // Opens the help file at a context number (10 contents, 30 basics, 50 movement, 65 files). The
    // main help window opens beside this window, below its menu bar; help asked for while a modal
    // dialog is open opens in a window of that dialog's own, beside it, usable while it is open.
    void ShowHelp(int context);
    // The root path of the shown tree: the status bar's idle text ("Ready - /home/ann/site") and
    // the About box show it, and the About box reports the free space of its file system.
    void SetRootPathSource(std::function<std::string()> source);
    // "Ready", followed by the root path once its source is set.
    QString IdleText() const;

    QAction* Action(int id) const;
    // Enables, disables and checks every command as its handler says, and brings the status bar's
    // idle text up to date with the shown root.
    void UpdateCommandStates();

    bool HandlesCommand(int id) const override;
    bool IsCommandEnabled(int id) const override;
    bool IsCommandChecked(int id) const override;
    void OnCommand(int id) override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Stores the frame's place (section LOCATION) when the window is in its normal state.
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    static ScreenLayout ScreensNow();
    static QRect AvailableAreaOf(const QWidget* window);
    // Opens the window with its frame (title bar and borders included) on `frame`.
    void PlaceFrame(const QRect& frame);
    QSize ClientSizeOf(const QRect& frame) const;
    void MatchPlacedFrame();
    // "Graphics Card and Driver Capabilities" for this window's display and the view's GL surface.
    void ShowGraphicsCapabilities();
    CommandTarget* TargetOf(int id) const;
    void Dispatch(int id);

    Profile& profile_;
    Prompter& prompter_;
    ProcessStarter& starter_;
    std::string helpFilePath_;
    std::function<std::string()> rootPath_;
    std::vector<CommandTarget*> targets_;
    CVirloView* view_ = nullptr;
    std::unique_ptr<SettingsCommands> settingsCommands_;
    HelpWindow* help_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    std::map<int, QAction*> actions_;
    ScreenLayout screens_;
    QRect placedFrame_;
    bool fittingFrame_ = false; // until the frame is known and matches placedFrame_
};

} // namespace virlo
