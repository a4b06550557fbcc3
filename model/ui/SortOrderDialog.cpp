// SPDX-License-Identifier: GPL-3.0-or-later
#include "SortOrderDialog.h"

#include "OptionsButtons.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace virlo {

namespace {

// A text's position in this array is its radio button's id and the value stored in form_.order, so
// reordering the texts changes which order each button selects.
const char* const kOrderTexts[] = {
    "Sort by file name first, file tye (extension) second.",
    "Sort by file type (extension) first, file name second.",
    "Sort by file date (date of last change to the file.)",
    "Sort by file size.",
};

} // namespace

SortOrderDialog::SortOrderDialog(Settings& settings, Profile& profile, QWidget* parent)
    : QDialog(parent), settings_(settings), profile_(profile), form_(settings)
{
    setWindowTitle(QStringLiteral("Set The Order By Which Files Are Displayed"));
    auto* layout = new QVBoxLayout(this);
    orders_ = new QButtonGroup(this);
    for (int order = 0; order < int(std::size(kOrderTexts)); ++order) {
        auto* radio = new QRadioButton(QString::fromLatin1(kOrderTexts[order]), this);
        orders_->addButton(radio, order);
        layout->addWidget(radio);
    }
    // A click changes only the form; settings and profile stay untouched until Apply, so Cancel
    // needs no undo.
    connect(orders_, &QButtonGroup::idClicked, this, [this](int order) { form_.order = order; });

    auto* note = new QLabel(QStringLiteral("The sort order only affects the order in which files within a "
                                           "directory are displayed, not the directories themselves.  "
                                           "Directories are always sorted by name."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);

    layout->addLayout(MakeOptionsButtons(
        this,
        [this] {
            // Written before accept, so the caller sees the new order as soon as exec returns.
            form_.Apply(settings_, profile_);
            accept();
        },
        [this] {
            // Defaults only resets the form, which ShowForm then reflects in the buttons; nothing
            // is stored.
            form_.Defaults();
            ShowForm();
        }));
    // Checks the button for the order the form was built with from settings.
    ShowForm();
}

void SortOrderDialog::ShowForm()
{
    // An order with no button (outside 0 to 3) leaves the checked button as it was.
    if (QAbstractButton* radio = orders_->button(form_.order))
        radio->setChecked(true);
}

} // namespace virlo
