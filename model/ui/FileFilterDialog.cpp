// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileFilterDialog.h"

#include "Prompter.h"

#include "OptionsButtons.h"

#include <QButtonGroup>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <ctime>

namespace virlo {

namespace {

// The index of each text is its radio button's id in modes_, and so the number stored in
// FileFilterForm::mode.
const char* const kModeTexts[] = {
    "No Filtering - Show all files.",
    "Only show files dated LATER than date.",
    "Only show files dated EARLIER than date.",
    "Only show files LARGER than specified size.",
    "Only show files SMALLER than specified size.",
    "Only show files with the specified file extension.",
};

} // namespace

FileFilterDialog::FileFilterDialog(FileFilter& filter, Prompter& prompter, QWidget* parent)
    : QDialog(parent), filter_(filter), prompter_(prompter), form_(filter)
{
    setWindowTitle(QStringLiteral("Set Filter To Limit Which Files Are Displayed"));
    BuildControls();
    ShowForm();
}

QSpinBox* FileFilterDialog::AddSpinBox(int low, int high, int FileFilterForm::*field)
{
    auto* box = new QSpinBox(this);
    box->setRange(low, high);
    // Every change of the box, whether typed or made by setValue in ShowForm, is written straight
    // into the form field that the member pointer names.
    connect(box, &QSpinBox::valueChanged, this, [this, field](int value) { form_.*field = value; });
    return box;
}

void FileFilterDialog::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    modes_ = new QButtonGroup(this);
    for (int mode = 0; mode < int(std::size(kModeTexts)); ++mode) {
        auto* radio = new QRadioButton(QString::fromLatin1(kModeTexts[mode]), this);
        modes_->addButton(radio, mode);
        layout->addWidget(radio);
    }
    // idClicked fires only on a user's click, so setChecked in ShowForm never writes mode back.
    connect(modes_, &QButtonGroup::idClicked, this, [this](int mode) { form_.mode = mode; });

    month_ = AddSpinBox(1, 12, &FileFilterForm::month);
    day_ = AddSpinBox(1, 31, &FileFilterForm::day);
    year_ = AddSpinBox(FileFilterForm::kMinYear, FileFilterForm::kMaxYear, &FileFilterForm::year);
    sizeK_ = AddSpinBox(0, FileFilterForm::kMaxSizeK, &FileFilterForm::sizeK);
    extension_ = new QLineEdit(this);
    // The limit counts QString characters, not the encoded bytes that the form keeps.
    extension_->setMaxLength(FileFilterForm::kMaxExtensionLength);
    // Only typing changes the form, so showing an extension never re-encodes its bytes.
    connect(extension_, &QLineEdit::textEdited, this,
            [this](const QString& text) { form_.extension = QFile::encodeName(text).toStdString(); });

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Month"), month_);
    fields->addRow(QStringLiteral("Day"), day_);
    fields->addRow(QStringLiteral("Year"), year_);
    fields->addRow(QStringLiteral("Size in K Bytes"), sizeK_);
    fields->addRow(QStringLiteral("Extention (1-3 chars)"), extension_);
    layout->addLayout(fields);

    layout->addLayout(MakeOptionsButtons(this, [this] { Apply(); }, [this] { Defaults(); }));
}

void FileFilterDialog::ShowForm()
{
    // A value outside a spin box's range shows (and is kept) as the nearest one in range.
    if (QAbstractButton* radio = modes_->button(form_.mode))
        radio->setChecked(true);
    for (auto [box, field] : {std::pair {month_, &FileFilterForm::month}, {day_, &FileFilterForm::day},
                              {year_, &FileFilterForm::year}, {sizeK_, &FileFilterForm::sizeK}}) {
        box->setValue(form_.*field);
        // Reading the value back is needed when the box already shows the clamped value, because
        // valueChanged then does not fire. For example, a form day of 40 with the box at 31:
        // setValue(40) leaves 31 with no signal, and this line stores 31.
        form_.*field = box->value();
    }
    // setText does not emit textEdited, so showing the extension leaves the form's bytes as they
    // were.
    extension_->setText(QFile::decodeName(QByteArray::fromStdString(form_.extension)));
}

void FileFilterDialog::Defaults()
{
    // The form gets the current time to fill in today's date along with the built-in values.
    form_.Defaults(std::time(nullptr));
    ShowForm();
}

void FileFilterDialog::Apply()
{
    // On a failed check the dialog stays open with the fields as entered, and the text shown comes
    // from the form's RangeError.
    if (!form_.Apply(filter_)) {
        prompter_.Message(form_.RangeError(), "Message", Prompter::Buttons::Ok, Prompter::Icon::Exclamation);
        return;
    }
    accept();
}

} // namespace virlo
