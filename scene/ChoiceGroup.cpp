// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChoiceGroup.h"

#include <QAbstractButton>

namespace virlo {

void ChoiceGroup::Show(int value)
{
    // An exclusive group never lets its checked button go, so to check none it stops being
    // exclusive for a moment.
    setExclusive(false);
    for (QAbstractButton* b : buttons())
        b->setChecked(id(b) == value);
    setExclusive(true);
}

int ChoiceGroup::Chosen(int unchanged) const
{
    return checkedId() == -1 ? unchanged : checkedId();
}

} // namespace virlo
