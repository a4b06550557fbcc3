// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileInformationDialog.h"

#include "AttributeCheckBoxes.h"
#include "FileIcon.h"
#include "LaunchTexts.h"
#include "ProgramIcons.h"
#include "RawNameEdit.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace virlo {

namespace {

QString Decoded(const std::string& bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

constexpr int kIconSize = 32;

} // namespace

// launcher_ is declared before form_, so it is built first and can be handed to the form;
// reordering those members would pass an unbuilt launcher.
FileInformationDialog::FileInformationDialog(const DriveTree& tree, FileEntry& entry, const ClassesView& classes,
                                             Prompter& prompter, ProcessStarter& starter, QWidget* parent)
    : QDialog(parent),
      launcher_(classes, starter),
      form_(tree, entry, launcher_, prompter),
      name_(new RawNameEdit(this)),
      icon_(new QLabel(this)),
      boxes_(new AttributeCheckBoxes(this)),
      start_(new QPushButton(texts::kStartProgramButton, this))
{
    setWindowTitle(texts::kFileInformationTitle);
    // Caps typing at 255 characters; this counts characters, not encoded bytes.
    name_->setMaxLength(255);
    name_->SetBytes(form_.name);
    name_->setMinimumWidth(320);
    auto* fields = new QFormLayout;
    fields->addRow(texts::kNameLabel, name_);
    AddField(fields, texts::kDosNameLabel, form_.ShortName());
    AddField(fields, texts::kSizeBytesLabel, form_.SizeBytes());
    AddField(fields, texts::kSizeKLabel, form_.SizeKiloBytes());
    AddField(fields, texts::kFileDateLabel, form_.FileDate());
    AddField(fields, texts::kLastAccessLabel, form_.LastAccessDate());
    AddField(fields, texts::kCreationLabel, form_.CreationDate());
    AddField(fields, texts::kFileTypeLabel, form_.FileType());
    // A null icon from IconNamed falls back to the program's generic file picture on the next
    // line.
    const QIcon icon = IconNamed(form_.IconName());
    icon_->setPixmap(icon.isNull() ? ProgramIcons::File() : icon.pixmap(kIconSize, kIconSize));
    fields->addRow(texts::kIconLabel, icon_);
    boxes_->Show(form_.boxes);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // ActionRole places Start Program among OK and Cancel without making it accept or reject the
    // dialog by itself.
    buttons->addButton(start_, QDialogButtonBox::ActionRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(boxes_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &FileInformationDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FileInformationDialog::reject);
    // Start Program goes through Finish like OK, so a started program ends the dialog with the
    // form's outcome, while LaunchFailed leaves it open.
    connect(start_, &QPushButton::clicked, this, [this] { Finish(form_.StartProgram()); });
    name_->setFocus();
}

QLineEdit* FileInformationDialog::AddField(QFormLayout* layout, const char* label, const std::string& value)
{
    auto* field = new QLineEdit(Decoded(value), this);
    field->setReadOnly(true);
    // The label doubles as the object name so that Field can find the read-only edit again.
    field->setObjectName(label);
    layout->addRow(label, field);
    return field;
}

QLineEdit* FileInformationDialog::Field(const char* label) const
{
    // Null for a label that no field was added under.
    return findChild<QLineEdit*>(label);
}

void FileInformationDialog::accept()
{
    // The edits reach the form only here, just before Ok applies them.
    form_.name = name_->Bytes();
    form_.boxes = boxes_->Read();
    Finish(form_.Ok());
}

// Cancel, Escape and the close button all pass through the form, and its outcome decides whether
// the dialog actually closes.
void FileInformationDialog::reject()
{
    Finish(form_.Cancel());
}

void FileInformationDialog::Finish(InformationOutcome outcome)
{
    switch (outcome) {
    case InformationOutcome::Accept:
        QDialog::accept();
        break;
    case InformationOutcome::Reject:
        QDialog::reject();
        break;
    case InformationOutcome::RenameFailed:
        // After a failed rename the whole name is selected so it can be retyped at once.
        name_->setFocus();
        name_->selectAll();
        break;
    case InformationOutcome::AttributesFailed:
        // The boxes are redrawn from the form, which holds the attributes as they now stand.
        boxes_->Show(form_.boxes);
        break;
    case InformationOutcome::LaunchFailed:
        // A failed launch changes nothing on screen; the dialog stays open.
        break;
    }
}

} // namespace virlo
