// SPDX-License-Identifier: GPL-3.0-or-later
#include "CVirloView.h"

#include "CVirloDoc.h"
#include "ChainReread.h"
#include "CommandTable.h"
#include "DataDirectory.h"
#include "DriveMenuCommands.h"
#include "FileMenuCommands.h"
#include "FindFileCommand.h"
#include "MovementCommands.h"
#include "ViewMenuCommands.h"
#include "FileOperations.h"
#include "FluidSynthSequencer.h"
#include "KeyState.h"
#include "KeypadShortcuts.h"
#include "LiveRefresh.h"
#include "DirectoryInformationDialog.h"
#include "DroppedFiles.h"
#include "EventWait.h"
#include "FileInformationDialog.h"
#include "MidiPlayer.h"
#include "MouseInteraction.h"
#include "OptionsMenuCommands.h"
#include "SdlWaveDevice.h"
#include "SoundEffects.h"
#include "WavePlayer.h"
#include "Profile.h"
#include "SceneCanvas.h"
#include "ViewScrollBars.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QGridLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QThread>
#include <QTimer>
#include <ctime>

namespace virlo {

CVirloView::CVirloView(CVirloDoc& doc, Profile& profile, Prompter& prompter, KeyState& keys, bool anotherInstance,
                       std::function<void(int)> showHelp, QWidget* parent)
    : QWidget(parent), doc_(doc), profile_(profile), prompter_(prompter), keys_(keys),
      showHelp_(std::move(showHelp)),
      travel_({camera_, doc_.Tree(), scene_, settings_, filter_, targetBox_, currentDirectory_, keys_, clock_, *this})
{
    settings_.Load(profile_, DataDirectory(), anotherInstance); // every key, missing ones at their default
    camera_.farPlane = settings_.FarPlane();
    filter_.date = std::time(nullptr);
    doc_.Tree().SetSortOrderSource([this] { return settings_.fileSortOrder; });

    canvas_ = new SceneCanvas(scene_, settings_, camera_, prompter_, this);
    scrollBars_ = new ViewScrollBars(camera_, settings_, [this] { RenderNow(); }, this);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(canvas_, 0, 0);
    grid->addWidget(scrollBars_->Vertical(), 0, 1);
    grid->addWidget(scrollBars_->Horizontal(), 1, 0);
    setFocusPolicy(Qt::StrongFocus);
    canvas_->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(canvas_);

    auto movement = std::make_unique<MovementCommands>(*this);
    movement_ = movement.get();
    handlers_.push_back(std::move(movement));
    handlers_.push_back(std::make_unique<ViewMenuCommands>(*this));
    handlers_.push_back(std::make_unique<FileMenuCommands>(*this));
    handlers_.push_back(std::make_unique<FindFileCommand>(*this));
    handlers_.push_back(std::make_unique<OptionsMenuCommands>(*this));
    handlers_.push_back(std::make_unique<DriveMenuCommands>(*this));
    auto fileOps = std::make_unique<FileOperations>(*this);
    fileOps_ = fileOps.get();
    handlers_.push_back(std::move(fileOps));

    mouse_ = new MouseInteraction(*this);
    canvas_->setAcceptDrops(true);
    canvas_->installEventFilter(this);

    travelTimer_ = new QTimer(this);
    travelTimer_->setInterval(Travel::kTimerInterval);
    connect(travelTimer_, &QTimer::timeout, this, [this] { travel_.OnTick(); });

    liveRefresh_ = new LiveRefresh(*this, this);
    doc_.Tree().SetChainObserver([this] { liveRefresh_->FollowChain(); });
    ApplyLiveRefreshSetting();
}

CVirloView::~CVirloView()
{
    doc_.Tree().SetChainObserver({});
    travel_.StopOnDestroy();
    if (wave_ && settings_.soundOn == 1)
        wave_->close();
}

void CVirloView::SetClock(const TickClock& clock)
{
    travel_.SetClock(clock);
}

void CVirloView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!initialised_) {
        initialised_ = true;
        InitialUpdate();
    }
}

void CVirloView::InitialUpdate()
{
    LayOutAgain();
    wave_ = std::make_unique<WavePlayer>(std::make_unique<SdlWaveDevice>());
    UpdateScrollBars();
    selection_.SelectRoot(&doc_.Tree(), doc_.RootPath());
    ApplySoundSettings(*wave_, settings_); // the device opens at the first effect
    midi_ = std::make_unique<MidiPlayer>(std::make_unique<FluidSynthSequencer>());
    ApplyMusicSettings(*midi_, settings_);
    RenderNow();
}

void CVirloView::RenderNow()
{
    canvas_->RenderNow();
}

void CVirloView::UpdateScrollBars()
{
    scrollBars_->Update();
}

void CVirloView::LayOutAgain()
{
    scene_.LayOutRows(doc_.Tree(), settings_, currentDirectory_);
}

void CVirloView::BuildDrawers()
{
    scene_.BuildFileDrawers(doc_.Tree(), settings_, filter_, targetBox_.x, targetBox_.z, targetBox_.width);
}

void CVirloView::LayOutKeepingDrawers()
{
    const bool drawersShown = scene_.DrawersShown();
    LayOutAgain();
    if (drawersShown)
        BuildDrawers();
}

void CVirloView::AfterDisplayOptionsChanged(bool visibilityChanged)
{
    LayOutAgain();
    if (visibilityChanged) {
        Home();
        return;
    }
    BuildDrawers();
    RenderNow();
}

void CVirloView::TravelTo(SceneObject& box)
{
    targetBox_ = TargetBox::Of(box);
    travel_.Start(box, false);
}

void CVirloView::OpenDirectoryBox(SceneObject& box)
{
    DriveTree& tree = doc_.Tree();
    history_.Save(camera_);
    selection_.Clear();
    tree.SelectAllFiles(false);
    selection_.SelectPath(box.entry ? tree.PathOf(box.entry) : tree.Root()->path);
    TravelTo(box);
}

// Commands -------------------------------------------------------------------------------------

CommandTarget* CVirloView::HandlerOf(int id) const
{
    for (const auto& handler : handlers_)
        if (handler->HandlesCommand(id))
            return handler.get();
    return nullptr;
}

bool CVirloView::HandlesCommand(int id) const
{
    return HandlerOf(id) != nullptr;
}

bool CVirloView::IsCommandEnabled(int id) const
{
    CommandTarget* handler = HandlerOf(id);
    return handler && handler->IsCommandEnabled(id);
}

bool CVirloView::IsCommandChecked(int id) const
{
    CommandTarget* handler = HandlerOf(id);
    return handler && handler->IsCommandChecked(id);
}

void CVirloView::OnCommand(int id)
{
    if (CommandTarget* handler = HandlerOf(id))
        handler->OnCommand(id);
    // A command may have changed the selection while Ctrl or Shift is held (Ctrl+C, Ctrl+M).
    Qt::KeyboardModifiers held;
    held.setFlag(Qt::ControlModifier, keys_.IsDown(KeyState::Key::Control));
    held.setFlag(Qt::ShiftModifier, keys_.IsDown(KeyState::Key::Shift));
    mouse_->ChooseCursor(held);
}

void CVirloView::Home()
{
    movement_->Home();
}

void CVirloView::SetVerticalAsDepth(bool asDepth)
{
    scrollBars_->SetVerticalAsDepth(asDepth);
}

void CVirloView::RereadTree()
{
    // The entries are read anew, so the current directory is looked up again by its path instead
    // of being left pointing at a record that no longer exists.
    const std::string current = currentDirectory_ ? doc_.Tree().PathOf(currentDirectory_) : std::string();
    doc_.Tree().RereadAll();
    FindCurrentDirectoryAgain(current);
}

void CVirloView::FindCurrentDirectoryAgain(const std::string& oldPath)
{
    const DriveTree& tree = doc_.Tree();
    currentDirectory_ = oldPath.empty() ? nullptr : tree.EntryAtPath(oldPath);
    // Renamed: it is still the directory the last node was opened from.
    if (!oldPath.empty() && !currentDirectory_ && tree.NodeCount() > 1)
        currentDirectory_ = tree.EntryAtPath(tree.Last()->path);
}

// Live refresh ---------------------------------------------------------------------------------

void CVirloView::ApplyLiveRefreshSetting()
{
    liveRefresh_->SetEnabled(settings_.liveRefresh == 1);
}

std::vector<std::string> CVirloView::ShownDirectories() const
{
    // The current directory is always one of the chain's: the root or an opened directory.
    std::vector<std::string> paths;
    for (size_t i = 0; i < doc_.Tree().NodeCount(); ++i)
        paths.push_back(doc_.Tree().Node(i)->path);
    return paths;
}

bool CVirloView::CanRefreshNow() const
{
    // Dialogs, message boxes, drags and waits run event loops of their own inside a command or a
    // mouse handler that may hold entries of the tree; a refresh waits until the program is back
    // at its main loop. A file operation shows its progress without a loop of its own: it says so.
    return !travel_.IsFlying() && !busy_ && !QApplication::activeModalWidget() &&
           QThread::currentThread()->loopLevel() <= 1;
}

std::optional<std::string> CVirloView::DrawerBoxPath() const
{
    for (const auto& object : scene_.Objects()) {
        if (object.kind == DirectoryBox && object.x == targetBox_.x && object.z == targetBox_.z &&
            object.width == targetBox_.width)
            return object.entry ? doc_.Tree().PathOf(object.entry) : std::string();
    }
    return std::nullopt;
}

void CVirloView::ShowChanges(const DirectoryChanges& changes)
{
    DriveTree& tree = doc_.Tree();
    const size_t nodes = tree.NodeCount();
    const bool drawersShown = scene_.DrawersShown();
    std::optional<std::string> drawerBox = DrawerBoxPath();
    const std::string current = changes.Renamed(currentDirectory_ ? tree.PathOf(currentDirectory_) : std::string());
    selection_.FollowChanges(changes);
    if (!RereadChangedNodes(tree, changes))
        return;
    FindCurrentDirectoryAgain(current);
    const bool cut = tree.NodeCount() < nodes;
    if (cut && currentDirectory_)
        currentDirectory_->selected = true; // the directory opened last is now this one
    LayOutAgain();
    // The drawers show the last directory of the chain: when that went, they go with it.
    if (drawersShown && !cut) {
        const FileEntry* boxEntry =
            drawerBox && !drawerBox->empty() ? tree.EntryAtPath(changes.Renamed(*drawerBox)) : nullptr;
        const SceneObject* box = drawerBox ? scene_.FindByEntry(boxEntry) : nullptr;
        if (box && (boxEntry || drawerBox->empty()))
            targetBox_ = TargetBox::Of(*box);
        BuildDrawers();
    }
    RenderNow();
}

// Keyboard -------------------------------------------------------------------------------------

void CVirloView::keyPressEvent(QKeyEvent* event)
{
    if (TriggerKeypadShortcut(*window(), *event))
        return;
    // Enter does what a double-click on the current directory's box does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (SceneObject* box = scene_.FindByEntry(currentDirectory_); box && !travel_.IsFlying())
            OpenDirectoryBox(*box);
        return;
    }
    QWidget::keyPressEvent(event);
}

// Travel host ----------------------------------------------------------------------------------

void CVirloView::StartTravelTimer()
{
    travelTimer_->start();
}

void CVirloView::StopTravelTimer()
{
    travelTimer_->stop();
}

void CVirloView::PlaySound(const std::string& path)
{
    PlaySoundEffect(path);
}

void CVirloView::StopSound()
{
    if (wave_ && settings_.soundOn == 1)
        wave_->stop();
}

void CVirloView::PlaySoundEffect(const std::string& path)
{
    if (wave_ && settings_.soundOn == 1)
        wave_->play(path);
}

void CVirloView::StopSoundEffect()
{
    StopSound();
}

MergedClasses& CVirloView::Classes()
{
    // What the user associated in another program meanwhile counts at once; the sources are
    // looked at no more than once a second, as a list of search results asks for every icon.
    const auto now = std::chrono::steady_clock::now();
    if (classes_ && now - classesCheckedAt_ < std::chrono::seconds(1))
        return *classes_;
    if (!classes_)
        classes_ = std::make_unique<MergedClasses>(MergedClasses::ForUser());
    else
        classes_->RefreshDesktop();
    classesCheckedAt_ = now;
    return *classes_;
}

Launcher& CVirloView::TheLauncher()
{
    MergedClasses& classes = Classes(); // up to date before each use
    if (!launcher_)
        launcher_ = std::make_unique<Launcher>(classes, *starter_);
    return *launcher_;
}

void CVirloView::SetProcessStarter(ProcessStarter& starter)
{
    starter_ = &starter;
    launcher_.reset();
}

void CVirloView::LaunchFile(const FileEntry* entry)
{
    if (entry)
        TheLauncher().LaunchFileOrExplain(doc_.Tree().PathOf(entry), prompter_);
}

void CVirloView::ShowInformation(SceneObject& object)
{
    DriveTree& tree = doc_.Tree();
    FileEntry* entry = object.entry;
    const DirectoryNode* node = nullptr;
    if (entry && entry->IsDirectory()) {
        node = tree.OpenEntry(entry);
        currentDirectory_ = entry;
    } else if (!entry && (object.kind == DirectoryBox || object.kind == ParentLink)) {
        node = tree.Root();
        currentDirectory_ = nullptr;
    }
    if (!node && !entry)
        return;
    // Opening the directory read it anew and dropped the rows below it: lay out before anything
    // draws, or the scene would point at the entries just freed.
    if (node && entry)
        LayOutAgain();
    // Let the view finish repainting before the dialog covers it.
    WaitWhileDispatching(500);
    if (node) {
        DirectoryInformationDialog dialog(tree, *node, entry, prompter_, this);
        if (dialog.exec() == QDialog::Accepted) {
            const std::string current = currentDirectory_ ? tree.PathOf(currentDirectory_) : std::string();
            // Reads the tree again, following a renamed directory down the opened chain.
            dialog.Form().RefreshTree();
            FindCurrentDirectoryAgain(current);
            LayOutAgain();
            RenderNow();
        }
        return;
    }
    FileInformationDialog dialog(tree, *entry, Classes(), prompter_, *starter_, this);
    if (dialog.exec() == QDialog::Accepted) {
        BuildDrawers();
        RenderNow();
    }
}

bool CVirloView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != canvas_)
        return false;
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDropEvent*>(event);
        if (drag->source() == nullptr && drag->mimeData() && !DroppedUriList(*drag->mimeData()).empty()) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        }
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const std::string uriList = drop->mimeData() ? DroppedUriList(*drop->mimeData()) : std::string();
        if (uriList.empty())
            return true;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        DropFiles(uriList, drop->position().toPoint());
        return true;
    }
    return false;
}

void CVirloView::DropFiles(const std::string& uriList, const QPoint& point)
{
    selection_.Clear();
    doc_.Tree().SelectAllFiles(false);
    RereadTree();
    // The drawers stay where they were, so a drop on a drawer lands on the drawer (and copies
    // nothing), not on the box behind it.
    LayOutKeepingDrawers();
    SceneObject* hit = canvas_->Pick(point.x(), point.y());
    if (hit && hit->kind == DirectoryBox)
        fileOps_->CopyDropped(uriList, hit->entry);
    selection_.Clear();
    RereadTree();
    LayOutAgain();
    RenderNow();
}

void CVirloView::SetBusy(bool busy)
{
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace virlo
