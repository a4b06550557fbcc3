// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColorButton.h"

#include "ColorSwatch.h"
#include "ProfileEncoding.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace virlo {

// The swatch is handed the same colour reference, so it repaints whatever Choose stores.
ColorButton::ColorButton(const QString& text, Color& color, QWidget* parent)
    : QWidget(parent), color_(color), button_(new QPushButton(text, this)), swatch_(new ColorSwatch(color, this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(button_, 1);
    row->addWidget(swatch_);
    connect(button_, &QPushButton::clicked, this, &ColorButton::Choose);
}

void ColorButton::ShowColor()
{
    swatch_->update();
}

void ColorButton::Choose()
{
    QColorDialog chooser(ColorSwatch::Packed(color_), window());
    // Cancel leaves the colour as it was.
    if (chooser.exec() != QDialog::Accepted)
        return;
    const QColor chosen = chooser.selectedColor();
    // The chosen bytes are packed as red + 256 × green + 65536 × blue, e.g. 255, 128, 0 gives 255
    // + 32768 = 33023, then decoded back with the old alpha.
    color_ = DecodeColor(chosen.red() + 256L * chosen.green() + 65536L * chosen.blue(), color_.a);
    ShowColor();
}

} // namespace virlo
