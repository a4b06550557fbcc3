// SPDX-License-Identifier: GPL-3.0-or-later
#include "CMainFrame.h"

#include "AboutDialog.h"
#include "AboutInfo.h"
#include "CVirloView.h"
#include "CapabilityLines.h"
#include "CommandTable.h"
#include "DescribeGl.h"
#include "DisclaimerDialog.h"
#include "GlSurfaceLimit.h"
#include "GraphicsCapabilitiesDialog.h"
#include "HelpWindow.h"
#include "KeyIndicators.h"
#include "QueryDeviceCapabilities.h"
#include "SceneCanvas.h"
#include "SecondWindowLauncher.h"
#include "SettingsCommands.h"
#include "ToolbarIcons.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

namespace virlo {

namespace {

// The frame's own commands; every other one goes to the view.
const std::map<int, int> kHelpContexts = {
    {Cmd::HelpContents, 10}, {Cmd::BasicInformation, 30}, {Cmd::HelpMovement, 50}, {Cmd::HelpFileOperations, 65}};

// Frame commands are this fixed set plus every help command listed in kHelpContexts. TargetOf asks
// this first, so no other target ever gets these ids.
bool IsFrameCommand(int id)
{
    switch (id) {
    case Cmd::Exit:
    case Cmd::ToggleToolBar:
    case Cmd::ToggleStatusBar:
    case Cmd::SecondWindow:
    case Cmd::About:
    case Cmd::Disclaimer:
    case Cmd::GraphicsCapabilities: return true;
    default: return kHelpContexts.count(id) != 0;
    }
}

// A command's status text holds the status-bar tip, then an optional newline and the tool tip.
// "Open a file\nOpen" gives "Open a file" or "Open". Text without a newline is all status tip,
// with an empty tool tip.
QString StatusPart(const char* statusText, bool toolTip)
{
    const QString text = QString::fromUtf8(statusText);
    const qsizetype cut = text.indexOf(QLatin1Char('\n'));
    if (cut < 0)
        return toolTip ? QString() : text;
    return toolTip ? text.mid(cut + 1) : text.left(cut);
}

} // namespace

CMainFrame::CMainFrame(Profile& profile, Prompter& prompter, ProcessStarter& starter, bool anotherInstance,
                       const std::string& helpFilePath)
    : profile_(profile), prompter_(prompter), starter_(starter), helpFilePath_(helpFilePath)
{
    setWindowTitle(QString::fromUtf8(kWindowTitle));
    setWindowIcon(ProgramIcon());
    // The screen layout must be known before placing the frame, and SetView uses its largest
    // surface later.
    screens_ = ScreensNow();
    PlaceFrame(InitialWindowRect(profile_, screens_, anotherInstance));

    // The actions must exist first, because menus and the toolbar look them up with actions_.at,
    // which throws for an id with no action.
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();

    // Like an idle-time command update: toolbar buttons follow the state without a menu being opened.
    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, &CMainFrame::UpdateCommandStates);
    // Polls every 250 ms, so the enabled and checked states also change when no menu is opened.
    idle->start(250);
}

CMainFrame::~CMainFrame() = default;

// The primary screen's available area comes first in the list. With no primary screen, the desktop
// is taken as 1024x768 and the GL limit uses a pixel ratio of 1.
ScreenLayout CMainFrame::ScreensNow()
{
    ScreenLayout layout;
    QScreen* primary = QGuiApplication::primaryScreen();
    layout.desktop = primary ? primary->size() : QSize(1024, 768);
    if (primary)
        layout.available.push_back(primary->availableGeometry());
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            layout.available.push_back(screen->availableGeometry());
    layout.largestSurface = LargestGlSurface(primary ? primary->devicePixelRatio() : 1.0);
    return layout;
}

void CMainFrame::PlaceFrame(const QRect& frame)
{
    // Before showing, frame margins are usually null, so the client is sized to the whole frame.
    // fittingFrame_ asks for a correction once the real margins are known.
    placedFrame_ = frame;
    fittingFrame_ = true;
    move(frame.topLeft()); // a window's position is its frame's
    resize(ClientSizeOf(frame));
}

QSize CMainFrame::ClientSizeOf(const QRect& frame) const
{
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // Removes the title bar and borders from the frame size. With null margins the size is
    // unchanged.
    return frame.size().shrunkBy(margins);
}

void CMainFrame::MatchPlacedFrame()
{
    // The window manager's frame is known only once the window is shown: until then the client
    // area was given the frame's size. Make the frame the placed one, once.
    if (!windowHandle() || windowHandle()->frameMargins().isNull())
        return;
    if (frameGeometry() != placedFrame_) {
        // Resizes first and moves second, so the final position uses the new frame size.
        resize(ClientSizeOf(placedFrame_));
        move(placedFrame_.topLeft());
    }
    // If the window manager did not accept the place, fitting stays on and the next Move or Resize
    // event tries again.
    fittingFrame_ = frameGeometry() != placedFrame_;
}

void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window manager that never reports its frame, or keeps its own idea of the place, is not
    // fought for long.
    if (fittingFrame_)
        QTimer::singleShot(2000, this, [this] { fittingFrame_ = false; });
}

bool CMainFrame::event(QEvent* event)
{
    // The base class runs first, so frameGeometry already reflects this move or resize when it is
    // compared.
    const bool handled = QMainWindow::event(event);
    if (fittingFrame_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        MatchPlacedFrame();
    return handled;
}

void CMainFrame::CreateActions()
{
    for (const CommandInfo& info : CommandInfos()) {
        auto* action = new QAction(QString::fromUtf8(info.menuText), this);
        action->setStatusTip(StatusPart(info.statusText, false));
        const QString tip = StatusPart(info.statusText, true);
        // With no tool tip in the status text, the menu text without its '&' mnemonic markers is
        // used, so "&Open" gives "Open".
        action->setToolTip(tip.isEmpty() ? action->text().remove(QLatin1Char('&')) : tip);
        // An empty key string means the command has no shortcut.
        if (*info.key)
            action->setShortcut(QKeySequence(QString::fromUtf8(info.key)));
        const int id = info.id;
        connect(action, &QAction::triggered, this, [this, id] { Dispatch(id); });
        addAction(action); // keeps the shortcut alive while the menu bar or toolbar is hidden
        // Actions are keyed by command id, and a later entry with the same id replaces the earlier
        // one in the map.
        actions_[id] = action;
    }
    actions_[Cmd::ToggleToolBar]->setCheckable(true);
    actions_[Cmd::ToggleStatusBar]->setCheckable(true);
    actions_[Cmd::VertScrollAsDepth]->setCheckable(true);
}

void CMainFrame::CreateMenus()
{
    for (const MenuInfo& menuInfo : MenuBar()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(menuInfo.title));
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
        for (int id : menuInfo.items) {
            // An id of 0 in a menu's items stands for a separator.
            if (id == 0)
                menu->addSeparator();
            else
                menu->addAction(actions_.at(id));
        }
    }
}

void CMainFrame::CreateToolBar()
{
    toolBar_ = addToolBar(QStringLiteral("Toolbar"));
    toolBar_->setObjectName(QStringLiteral("mainToolBar"));
    toolBar_->setIconSize(QSize(16, 16));
    for (int id : ToolBarButtons()) {
        if (id == 0) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* action = actions_.at(id);
        // The icon is set here, so an action shows one in its menu as well once it is on the
        // toolbar.
        action->setIcon(ToolbarIcon(id));
        toolBar_->addAction(action);
    }
    actions_[Cmd::ToggleToolBar]->setChecked(true);
    // Keeps the check mark right when the toolbar is hidden another way, such as closing it while
    // it floats.
    connect(toolBar_, &QToolBar::visibilityChanged, actions_[Cmd::ToggleToolBar], &QAction::setChecked);
}

void CMainFrame::CreateStatusBar()
{
    // The message pane falls back to its idle text whenever no command's prompt is showing.
    statusBar()->showMessage(IdleText());
    // The message becomes empty when a temporary status tip is cleared. Showing the idle text
    // again keeps the pane from going blank.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& message) {
        if (message.isEmpty())
            statusBar()->showMessage(IdleText());
    });
    // The indicators are parented to the status bar, which owns them.
    new KeyIndicators(statusBar());
    actions_[Cmd::ToggleStatusBar]->setChecked(true);
}

QString CMainFrame::IdleText() const
{
    if (!rootPath_)
        return QStringLiteral("Ready");
    // The source is called each time, so the text follows a root that has changed.
    return QStringLiteral("Ready - ") + QFile::decodeName(QByteArray::fromStdString(rootPath_()));
}

void CMainFrame::SetRootPathSource(std::function<std::string()> source)
{
    rootPath_ = std::move(source);
    statusBar()->showMessage(IdleText());
}

void CMainFrame::SetView(CVirloView* view)
{
    setCentralWidget(view);
    // An invalid largest surface means no limit is set.
    if (screens_.largestSurface.isValid())
        view->setMaximumSize(screens_.largestSurface); // the window cannot outgrow the GL surface
    view_ = view;
    settingsCommands_ = std::make_unique<SettingsCommands>(*view, profile_);
    // The settings handler is added after any targets already registered, and earlier targets are
    // asked first.
    targets_.push_back(settingsCommands_.get());
    view->setFocus();
    UpdateCommandStates();
}

QAction* CMainFrame::Action(int id) const
{
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

CommandTarget* CMainFrame::TargetOf(int id) const
{
    // Routing order is the frame, then the added targets in registration order, then the view. The
    // first one that handles the id wins. nullptr means nobody does.
    if (IsFrameCommand(id))
        return const_cast<CMainFrame*>(this);
    for (CommandTarget* target : targets_)
        if (target->HandlesCommand(id))
            return target;
    return (view_ && view_->HandlesCommand(id)) ? view_ : nullptr;
}

void CMainFrame::UpdateCommandStates()
{
    // A command may have changed the shown root (Select Drive): the idle text follows it.
    const QString idle = IdleText();
    // The idle text is replaced only while a "Ready..." text is showing, so a command's status tip
    // is never overwritten.
    if (statusBar()->currentMessage().startsWith(QStringLiteral("Ready")) && statusBar()->currentMessage() != idle)
        statusBar()->showMessage(idle);
    for (auto& [id, action] : actions_) {
        CommandTarget* target = TargetOf(id);
        // A command with no target is disabled and unchecked.
        action->setEnabled(target && target->IsCommandEnabled(id));
        if (action->isCheckable())
            action->setChecked(target && target->IsCommandChecked(id));
    }
}

void CMainFrame::Dispatch(int id)
{
    // Enablement is checked again when the command runs, since it may have changed since the last
    // poll. The states are refreshed right after, so the result shows without waiting for the
    // timer.
    if (CommandTarget* target = TargetOf(id); target && target->IsCommandEnabled(id))
        target->OnCommand(id);
    UpdateCommandStates();
}

bool CMainFrame::HandlesCommand(int id) const
{
    return IsFrameCommand(id);
}

bool CMainFrame::IsCommandEnabled(int id) const
{
    // Every frame command is always enabled.
    return IsFrameCommand(id);
}

bool CMainFrame::IsCommandChecked(int id) const
{
    if (id == Cmd::ToggleToolBar)
        return toolBar_ && toolBar_->isVisible();
    if (id == Cmd::ToggleStatusBar)
        return statusBar()->isVisible();
    return false;
}

void CMainFrame::OnCommand(int id)
{
    switch (id) {
    case Cmd::Exit: close(); return;
    case Cmd::ToggleToolBar: toolBar_->setVisible(!toolBar_->isVisible()); return;
    case Cmd::ToggleStatusBar: statusBar()->setVisible(!statusBar()->isVisible()); return;
    case Cmd::SecondWindow:
        // Starts this same executable again, with the current working directory, both passed as
        // file-system byte strings.
        StartSecondWindow(starter_, prompter_, QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString(),
                          QFile::encodeName(QDir::currentPath()).toStdString());
        return;
    case Cmd::About: {
        // Falls back to "/" for memory and free space when no root source is set. The dialog is
        // modal and destroyed when exec returns.
        AboutDialog about(AboutInfo::For(rootPath_ ? rootPath_() : std::string("/")), this);
        about.exec();
        return;
    }
    case Cmd::Disclaimer: {
        DisclaimerDialog disclaimer(this);
        disclaimer.exec();
        return;
    }
    case Cmd::GraphicsCapabilities: ShowGraphicsCapabilities(); return;
    default:
        // Maps the help command to its context number, so HelpMovement opens context 50.
        if (auto it = kHelpContexts.find(id); it != kHelpContexts.end())
            ShowHelp(it->second);
    }
}

void CMainFrame::ShowHelp(int context)
{
    // A modal dialog blocks every window but its own children: help asked for from one opens as
    // its child, beside it, and goes with it.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != this) {
        // Each modal dialog gets at most one help window, which is found again as its direct child
        // and reused.
        auto* help = modal->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
        if (!help) {
            help = new HelpWindow(modal);
            // Placed only when created, beside the dialog, with the dialog's top as its upper
            // bound. A reused window keeps its place.
            help->move(HelpWindowPlace(modal->frameGeometry(), help->frameGeometry().size(), AvailableAreaOf(modal),
                                       modal->frameGeometry().top()));
        }
        help->ShowContext(helpFilePath_, context);
        return;
    }
    if (!help_) {
        // Created once and parented to the frame. Later requests reuse it and keep its position.
        help_ = new HelpWindow(this);
        // Beside the main window where there is room; never over its menu bar.
        const int belowMenu = menuBar()->mapToGlobal(QPoint(0, menuBar()->height())).y();
        help_->move(HelpWindowPlace(frameGeometry(), help_->frameGeometry().size(), AvailableAreaOf(this), belowMenu));
    }
    help_->ShowContext(helpFilePath_, context);
}

void CMainFrame::ShowGraphicsCapabilities()
{
    const std::vector<std::string> lines =
        CapabilityLines(QueryDeviceCapabilities(*this), view_ ? DescribeGl(*view_->Canvas()) : GlDescription {});
    GraphicsCapabilitiesDialog dialog(lines, this);
    dialog.exec();
}

QRect CMainFrame::AvailableAreaOf(const QWidget* window)
{
    // Uses the window's screen, or else the primary screen. With no screen at all, it gives an
    // empty rectangle.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The second argument is true only when the window is neither maximized nor minimized.
    StoreWindowRect(profile_, frameGeometry(), !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)));
    QMainWindow::closeEvent(event);
}

} // namespace virlo
