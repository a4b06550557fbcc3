// SPDX-License-Identifier: GPL-3.0-or-later
#include "MovementDialog.h"

#include "ChoiceGroup.h"
#include "OptionsButtons.h"
#include "Prompter.h"
#include "SliderWithEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace virlo {

// Every control edits `form` directly, and the form is written to the profile only through Apply;
// ShowForm reads both sliders, so it may run only once amount_ and degrees_ exist.
MovementDialog::MovementDialog(MovementForm& form, Profile& profile, Prompter& prompter, QWidget* parent)
    : QDialog(parent), form_(form), profile_(profile), prompter_(prompter), modes_(new ChoiceGroup(this)),
      modeField_(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Set Movement Parameters"));

    auto* animation = new QGroupBox(QStringLiteral("Animation"), this);
    auto* animationRows = new QVBoxLayout(animation);
    // Each radio's button id is its index in kModes, so idClicked hands back the mode number
    // itself: the third radio gives 2, Slow.
    for (int mode = 0; mode < static_cast<int>(MovementForm::kModes.size()); ++mode) {
        auto* radio = new QRadioButton(QString::fromLatin1(MovementForm::kModes[mode]), animation);
        modes_->addButton(radio, mode);
        animationRows->addWidget(radio);
    }
    modeField_->setObjectName(QStringLiteral("mode"));
    modeField_->hide();
    // A click stores the mode in the form at once and then runs ShowForm, which also refreshes the
    // hidden field that Apply reads back.
    connect(modes_, &QButtonGroup::idClicked, this, [this](int mode) {
        form_.mode = mode;
        ShowForm();
    });

    auto* movement = new QGroupBox(QStringLiteral("Movement"), this);
    auto* movementRows = new QGridLayout(movement);
    // The two slider rows fill grid rows 0 and 1, each with its form field and its limits.
    amount_ = SliderWithEdit::AddRow(*movementRows, 0, QStringLiteral("Amount Per Move (absolute value X10)"),
                                     form_.amount, MovementForm::kAmountLimits, movement);
    degrees_ = SliderWithEdit::AddRow(*movementRows, 1, QStringLiteral("Degrees Per Rotation"), form_.degrees,
                                      MovementForm::kDegreesLimits, movement);
    // Both sliders get tick marks above and below.
    for (SliderWithEdit* slider : {amount_, degrees_})
        slider->Slider()->setTickPosition(QSlider::TicksBothSides);
    auto* note = new QLabel(QStringLiteral("Controls movement using button bar and movement menu items."), movement);
    note->setWordWrap(true);
    // The note spans both columns of row 2, under the two slider rows.
    movementRows->addWidget(note, 2, 0, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(animation);
    layout->addWidget(movement);
    layout->addWidget(modeField_);
    // Defaults reloads the default values into the form and shows them but writes nothing; only
    // the Apply button reaches the profile.
    layout->addLayout(MakeOptionsButtons(this, [this] { Apply(); }, [this] {
        form_.Defaults();
        ShowForm();
    }));
    // This call must come after both sliders are made, because ShowForm reads them.
    ShowForm();
    // The keyboard starts on the mode in use, where the arrow keys choose another.
    if (QAbstractButton* checked = modes_->checkedButton())
        checked->setFocus();
}

void MovementDialog::ShowForm()
{
    modes_->Show(form_.mode);
    // Kept in step on every change, Defaults included, so that Apply reads back the mode shown.
    modeField_->setText(QString::number(form_.mode));
    amount_->ShowValue();
    degrees_->ShowValue();
}

void MovementDialog::Apply()
{
    // The mode comes from the hidden field, not the radio buttons; a text that is not a number
    // reads as 0, Instant.
    form_.mode = modeField_->text().toInt();
    // The profile is written even when a value is out of range; only a form that is fully in range
    // closes the dialog.
    if (form_.Apply(profile_)) {
        accept();
        return;
    }
    prompter_.Message(form_.RangeError(), "Message", Prompter::Buttons::Ok, Prompter::Icon::Exclamation);
    // Only amount and degrees have an edit box to focus; an out-of-range mode shows the message
    // and moves no focus.
    const MovementForm::Field field = form_.OutOfRange();
    if (field == MovementForm::Field::Amount || field == MovementForm::Field::Degrees) {
        // Selecting the whole text lets the next keystroke replace the refused number, such as 75
        // typed into Amount (1..50).
        QLineEdit* edit = (field == MovementForm::Field::Amount ? amount_ : degrees_)->Edit();
        edit->setFocus();
        edit->selectAll();
    }
}

} // namespace virlo
