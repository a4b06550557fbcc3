// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SelectedItemsForm.h"

#include <QDialog>
#include <QPixmap>
#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QListWidget;
class QModelIndex;

namespace virlo {

// "Currently Selected Files/Directories": on the left every file of the opened directory ("All
// Files In This Directory", marked ones filled cyan; a click toggles a file, a shift-click marks a
// range), on the right what the selection holds ("Selected Files/Directories", in the set's order;
// "Deselect" or the Delete key takes the chosen line out). "Clear All", "Select All", the four sort
// buttons (FILESORTORDER, written to the profile at once), "Help" (context 65) and "OK". Every
// change reaches the SelectionSet and the entries' marks immediately; the caller repaints the view
// when the dialog closes, however it closes.
class SelectedItemsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 65;

    // Opens the help at a context number.
    using HelpOpener = std::function<void(int context)>;
    // The icon of the program associated with a file (a null pixmap when there is none); without a
    // provider, or for a null pixmap, files show the program's generic file icon.
    using FileIconProvider = std::function<QPixmap(const std::string& path)>;

    SelectedItemsDialog(Settings& settings, Profile& profile, SelectionSet& selection, DriveTree& tree,
                        HelpOpener openHelp, FileIconProvider fileIcon = {}, QWidget* parent = nullptr);

private:
    void BuildControls();
    void FillAllFiles();
    void FillSelectedItems();
    void ClickAllFiles(const QModelIndex& index);
    void Deselect();
    void ClearAll();
    void SelectAll();
    QPixmap FileIcon(const std::string& path) const;

    SelectedItemsForm form_;
    DriveTree& tree_;
    HelpOpener openHelp_;
    FileIconProvider fileIcon_;
    std::vector<FileEntry*> allFiles_; // list A's entries, in list A's order
    QListWidget* allFilesList_ = nullptr;
    QListWidget* selectedList_ = nullptr;
    QButtonGroup* sortOrders_ = nullptr;
};

} // namespace virlo
