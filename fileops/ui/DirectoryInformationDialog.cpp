// SPDX-License-Identifier: GPL-3.0-or-later
#include "DirectoryInformationDialog.h"

#include "AttributeCheckBoxes.h"
#include "LaunchTexts.h"
#include "RawNameEdit.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace virlo {

namespace {

// Converts raw path or number bytes to display text with the file-name encoding.
QString Decoded(const std::string& bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

} // namespace

DirectoryInformationDialog::DirectoryInformationDialog(DriveTree& tree, const DirectoryNode& node, FileEntry* entry,
                                                       Prompter& prompter, QWidget* parent)
    : QDialog(parent),
      form_(tree, node, entry, prompter),
      name_(new RawNameEdit(this)),
      boxes_(new AttributeCheckBoxes(this))
{
    setWindowTitle(texts::kDirectoryInformationTitle);
    // SetBytes keeps the original bytes, so an unedited name that does not decode cleanly still
    // reaches the form unchanged.
    name_->SetBytes(form_.name);
    name_->setMinimumWidth(360);
    auto* fields = new QFormLayout;
    fields->addRow(texts::kNameLabel, name_);
    // A row with an empty label puts the two column headings above the number and K bytes fields.
    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(tr("Number"), this));
    header->addWidget(new QLabel(tr("K Bytes"), this));
    fields->addRow(QString(), header);
    // The three file rows get two columns; the subdirectory rows leave kiloBytes empty and so get
    // only the number column.
    AddRow(fields, texts::kNormalFilesLabel, std::to_string(form_.NormalFiles()), form_.NormalKiloBytes());
    AddRow(fields, texts::kHiddenFilesLabel, std::to_string(form_.HiddenFiles()), form_.HiddenKiloBytes());
    AddRow(fields, texts::kSystemFilesLabel, std::to_string(form_.SystemFiles()), form_.SystemKiloBytes());
    AddRow(fields, texts::kSubdirectoriesLabel, std::to_string(form_.Subdirectories()));
    AddRow(fields, texts::kHiddenSubdirectoriesLabel, std::to_string(form_.HiddenSubdirectories()));
    AddRow(fields, texts::kSystemSubdirectoriesLabel, std::to_string(form_.SystemSubdirectories()));
    // Free space is already a string from the form, so it fills the number column alone.
    AddRow(fields, texts::kFreeSpaceLabel, form_.FreeSpace());
    boxes_->Show(form_.boxes);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(boxes_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &DirectoryInformationDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DirectoryInformationDialog::reject);
    name_->setFocus();
}

void DirectoryInformationDialog::AddRow(QFormLayout* layout, const char* label, const std::string& number,
                                        const std::string& kiloBytes)
{
    auto* row = new QHBoxLayout;
    const std::string values[] = {number, kiloBytes};
    // One field when kiloBytes is empty, two otherwise: the Subdirectories row gets one field, the
    // Normal files row gets two.
    for (int column = 0; column < (kiloBytes.empty() ? 1 : 2); ++column) {
        auto* field = new QLineEdit(Decoded(values[column]), this);
        field->setReadOnly(true);
        // The label followed by the column digit makes each field's name unique, which is what
        // Field looks up.
        field->setObjectName(QString(label) + QString::number(column));
        row->addWidget(field);
    }
    layout->addRow(label, row);
}

QLineEdit* DirectoryInformationDialog::Field(const char* label, int column) const
{
    // Returns null for a column the row lacks, such as column 1 of a subdirectory row.
    return findChild<QLineEdit*>(QString(label) + QString::number(column));
}

void DirectoryInformationDialog::accept()
{
    // The edited name and boxes are copied into the form first, since Ok works only from the
    // form's state.
    form_.name = name_->Bytes();
    form_.boxes = boxes_->Read();
    switch (form_.Ok()) {
    case InformationOutcome::Accept:
        QDialog::accept();
        break;
    case InformationOutcome::Reject:
        QDialog::reject();
        break;
    case InformationOutcome::RenameFailed:
        // A failed rename shows whatever name the form now holds, and the dialog stays open.
        name_->SetBytes(form_.name);
        break;
    default:
        // Any other outcome, such as failed attributes, redraws the boxes from the form's state
        // and keeps the dialog open.
        boxes_->Show(form_.boxes);
        break;
    }
}

} // namespace virlo
