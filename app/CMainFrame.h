// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CommandTarget.h"

#include <QMainWindow>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QAction;
class QToolBar;

namespace virlo {

class HelpWindow;
class Profile;
class Prompter;
class ProcessStarter;

// The main window: menu bar, the dockable toolbar with tool tips, the status bar with its message
// pane and the CAP, NUM and SCRL indicators, and the view in the middle. It handles the frame's own
// commands (Exit, toolbar and status bar, second window, help, About) and hands every other one to
// the view.
class CMainFrame : public QMainWindow, public CommandTarget {
    Q_OBJECT
public:
    static constexpr const char* kWindowTitle = "VIRLO - 3D File Manager - Untitled";

    CMainFrame(Profile& profile, Prompter& prompter, ProcessStarter& starter, bool anotherInstance,
               const std::string& helpFilePath);
    ~CMainFrame() override;

    // The 3D view and the target of the commands the frame does not handle itself.
    void SetView(QWidget* view, CommandTarget* viewCommands);
    // Another handler, asked before the view (commands of the application layer that act on it).
    void AddCommandTarget(CommandTarget* target) { targets_.push_back(target); }
    // Opens the help file at a context number (10 contents, 30 basics, 50 movement, 65 files).
    void ShowHelp(int context);
    // The root path the About box reports the free space of.
    void SetRootPathSource(std::function<std::string()> source) { rootPath_ = std::move(source); }

    QAction* Action(int id) const;
    // Enables, disables and checks every command as its handler says.
    void UpdateCommandStates();

    bool HandlesCommand(int id) const override;
    bool IsCommandEnabled(int id) const override;
    bool IsCommandChecked(int id) const override;
    void OnCommand(int id) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    CommandTarget* TargetOf(int id) const;
    void Dispatch(int id);

    Profile& profile_;
    Prompter& prompter_;
    ProcessStarter& starter_;
    std::string helpFilePath_;
    std::function<std::string()> rootPath_;
    std::vector<CommandTarget*> targets_;
    CommandTarget* view_ = nullptr;
    HelpWindow* help_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    std::map<int, QAction*> actions_;
};

} // namespace virlo
