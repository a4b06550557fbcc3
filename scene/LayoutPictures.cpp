// SPDX-License-Identifier: GPL-3.0-or-later
#include "LayoutPictures.h"

#include <QPainter>
#include <array>

namespace virlo {

namespace {

// Pixels of the picture: one box is kBox wide, and one box with its gap kStep.
constexpr double kBox = 5, kStep = 9, kDepth = 8;
constexpr int kBoxes = 3;    // in each row
constexpr int kOpened = 0;   // the box of the first row that the second row was opened from
constexpr double kCentre = LayoutPictures::kSize / 2.0 - kBox / 2;

// The left sides of a row of kBoxes boxes, relative to the root's left side: centred about
// `rowX`, and half a step further right unless the rows stand centred behind the root.
std::array<double, kBoxes> LeftSides(int layout, double rowX)
{
    std::array<double, kBoxes> x {};
    for (int k = 0; k < kBoxes; ++k)
        x[k] = (k - kBoxes * 0.5) * kStep + rowX + (layout != 0 ? kStep * 0.5 : 0);
    return x;
}

void DrawBox(QPainter& painter, double left, double back, const QColor& fill)
{
    painter.setBrush(fill);
    painter.drawRect(QRectF(kCentre + left, back, kBox, kDepth));
}

} // namespace

QPixmap LayoutPictures::Of(int layout)
{
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    const QColor root(0, 0, 255), firstRow(255, 0, 0), secondRow(166, 5, 176), opened(115, 115, 115);

    DrawBox(painter, 0, kSize - kDepth - 3, root);
    const std::array<double, kBoxes> first = LeftSides(layout, 0);
    for (int k = 0; k < kBoxes; ++k)
        DrawBox(painter, first[k], kSize / 2.0 - kDepth / 2, k == kOpened ? opened : firstRow);
    double rowX = 0;
    if (layout == 1)
        rowX = first[kOpened];
    else if (layout == 2)
        rowX = first[kOpened] + kStep * kBoxes * 0.5;
    for (double left : LeftSides(layout, rowX))
        DrawBox(painter, left, 3, secondRow);
    return picture;
}

} // namespace virlo
