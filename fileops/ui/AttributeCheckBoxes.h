// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AttributeBoxes.h"

#include <QWidget>
#include <array>

class QCheckBox;

namespace virlo {

// The six attribute check boxes of the information dialogs; the ones that cannot change anything
// here are shown disabled.
class AttributeCheckBoxes : public QWidget {
    Q_OBJECT
public:
    explicit AttributeCheckBoxes(QWidget* parent = nullptr);

    void Show(const AttributeBoxes& boxes);
    AttributeBoxes Read() const;
    QCheckBox* Box(size_t i) const { return boxes_[i]; }

private:
    std::array<QCheckBox*, AttributeBoxes::kBoxes.size()> boxes_{};
};

} // namespace virlo
