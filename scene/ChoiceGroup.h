// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QButtonGroup>

namespace virlo {

// The radio buttons of one choice of an options dialog, each added with the value it stands for.
// A value no button stands for (from a hand-edited profile) shows with no button checked.
class ChoiceGroup : public QButtonGroup {
    Q_OBJECT
public:
    using QButtonGroup::QButtonGroup;

    // Checks the button of `value`, or none.
    void Show(int value);
    // The value of the checked button; `unchanged` while none is checked.
    int Chosen(int unchanged) const;
};

} // namespace virlo
