// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>

namespace virlo {

class LaunchList;
class Launcher;

// The owner-drawn list of "Launch Program": one item per program of the LaunchList, drawn by
// LaunchItemDelegate with the icon FileIcon gives the program (the generic program icon when there
// is none) and the program's file name; the full path is the item's tool tip. Items are as tall as
// the platform's menu bar; border and both scroll bars as needed. A double-click on an item emits
// ItemLaunched with its index; one on empty space does nothing. Reached with the keyboard, the list
// has no current item until an arrow key picks one, so the first Down picks the first program.
class LaunchListBox : public QListWidget {
    Q_OBJECT
public:
    LaunchListBox(const LaunchList& list, const Launcher& launcher, QWidget* parent = nullptr);

    // Shows the LaunchList's programs anew (after it was loaded); no item is current afterwards.
    void Reload();
    // The index of the current (selected) item; -1 for none.
    int CurrentItem() const;

    // The height of the platform's menu bar, which every item has.
    static int MenuBarHeight();

signals:
    void ItemLaunched(int index);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    const LaunchList& list_;
    const Launcher& launcher_;
};

} // namespace virlo
