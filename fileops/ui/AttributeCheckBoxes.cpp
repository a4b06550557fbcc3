// SPDX-License-Identifier: GPL-3.0-or-later
#include "AttributeCheckBoxes.h"

#include <QCheckBox>
#include <QGridLayout>

namespace virlo {

AttributeCheckBoxes::AttributeCheckBoxes(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (size_t i = 0; i < boxes_.size(); ++i) {
        boxes_[i] = new QCheckBox(AttributeBoxes::kBoxes[i].label, this);
        // A box whose entry is not live is disabled but still shows and returns its checked state.
        boxes_[i]->setEnabled(AttributeBoxes::kBoxes[i].live);
        // Box i goes to row i % 3 and column i / 3, so boxes 0 to 2 fill the first column top to
        // bottom; box 4 lands at row 1, column 1.
        layout->addWidget(boxes_[i], static_cast<int>(i % 3), static_cast<int>(i / 3));
    }
}

void AttributeCheckBoxes::Show(const AttributeBoxes& boxes)
{
    // Show and Read both map boxes to `checked` by index, in kBoxes order.
    for (size_t i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setChecked(boxes.checked[i]);
}

AttributeBoxes AttributeCheckBoxes::Read() const
{
    AttributeBoxes boxes;
    for (size_t i = 0; i < boxes_.size(); ++i)
        boxes.checked[i] = boxes_[i]->isChecked();
    return boxes;
}

} // namespace virlo
