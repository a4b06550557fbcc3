// SPDX-License-Identifier: GPL-3.0-or-later
#include "FontDialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace virlo {

std::vector<std::string> FontDialog::ScalableFaces()
{
    std::vector<std::string> faces;
    // Only scalable, non-private families are kept, in the order QFontDatabase lists them.
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isScalable(family) && !QFontDatabase::isPrivateFamily(family))
            faces.push_back(family.toStdString());
    return faces;
}

FontDialog::FontDialog(FontForm& form, QWidget* parent)
    : QDialog(parent), form_(form), name_(new QLineEdit(this)), faces_(new QListWidget(this)),
      sample_(new QLabel(QStringLiteral("AaBbYyZz"), this))
{
    setWindowTitle(QStringLiteral("Font"));
    // List rows follow form_.Faces() one for one, so Choose can index Faces() with a row number.
    for (const std::string& face : form_.Faces())
        faces_->addItem(QString::fromStdString(face));
    auto* caption = new QLabel(QStringLiteral("&Font:"), this);
    caption->setBuddy(name_);

    auto* sampleBox = new QGroupBox(QStringLiteral("Sample"), this);
    auto* sampleRow = new QVBoxLayout(sampleBox);
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setMinimumHeight(48);
    sampleRow->addWidget(sample_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    // OK starts enabled only if the form can already apply; Choose keeps it in step afterwards.
    ok_->setEnabled(form_.CanApply());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(faces_, &QListWidget::currentRowChanged, this, &FontDialog::Choose);
    // A double-click accepts only under the same condition that enables OK.
    connect(faces_, &QListWidget::itemDoubleClicked, this, [this] {
        if (form_.CanApply())
            accept();
    });
    // textEdited fires only for the user's typing, so Choose's setText does not call OnTyped
    // again.
    connect(name_, &QLineEdit::textEdited, this, &FontDialog::OnTyped);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(name_);
    layout->addWidget(faces_, 1);
    layout->addWidget(sampleBox);
    layout->addWidget(buttons);
    resize(360, 440);
}

void FontDialog::Choose(int row)
{
    // Row -1 (no selection) clears the choice to an empty string, and CanApply then decides
    // whether OK stays enabled.
    form_.chosen = row >= 0 ? form_.Faces()[static_cast<size_t>(row)] : std::string();
    ok_->setEnabled(form_.CanApply());
    if (!form_.CanApply())
        return;
    const QString face = QString::fromStdString(form_.chosen);
    // While the user is typing in the name field, their partial text is left alone; a click in the
    // list copies the full name.
    if (!name_->hasFocus())
        name_->setText(face);
    QFont font(face);
    // The sample shows the face at 20 points.
    font.setPointSize(20);
    sample_->setFont(font);
}

void FontDialog::OnTyped(const QString& text)
{
    const int match = form_.MatchTyped(text.toStdString());
    if (match < 0) {
        // No match clears the list's selection; currentRowChanged then calls Choose(-1), which
        // empties the choice and updates OK.
        faces_->setCurrentRow(-1);
        return;
    }
    // Selecting the match runs Choose through currentRowChanged. The name field has focus, so the
    // typed text stays.
    faces_->setCurrentRow(match);
    faces_->scrollToItem(faces_->item(match));
}

} // namespace virlo
