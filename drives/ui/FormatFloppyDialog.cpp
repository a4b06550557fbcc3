// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormatFloppyDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace virlo {

// settings and starter are kept as references, not copies, so both must outlive the dialog,
// because "Format Now" uses them when clicked.
FormatFloppyDialog::FormatFloppyDialog(const Settings& settings, ProcessStarter& starter,
                                       std::string workingDirectory, QWidget* parent)
    : QDialog(parent), settings_(settings), starter_(starter), workingDirectory_(std::move(workingDirectory))
{
    setWindowTitle(QStringLiteral("Format Floppy Disk"));
    auto* layout = new QVBoxLayout(this);
    auto* drives = new QButtonGroup(this);
    // Each radio button's id in the group is its drive constant, so idClicked hands back the drive
    // value itself and needs no lookup.
    for (auto [text, drive] : {std::pair {"Drive A", FormatFloppyForm::kDriveA}, {"Drive B", FormatFloppyForm::kDriveB}}) {
        auto* radio = new QRadioButton(QString::fromLatin1(text), this);
        // The initial tick comes from form_'s own default, so the dialog and the form agree before
        // the user touches anything.
        radio->setChecked(drive == form_.drive);
        drives->addButton(radio, drive);
        layout->addWidget(radio);
    }
    // form_ changes only on a click. The programmatic setChecked above sends no idClicked, so it
    // leaves the form alone.
    connect(drives, &QButtonGroup::idClicked, this, [this](int drive) { form_.drive = drive; });

    auto* quick = new QCheckBox(QStringLiteral("Quick Format"), this);
    quick->setChecked(form_.quickFormat);
    connect(quick, &QCheckBox::toggled, this, [this](bool on) { form_.quickFormat = on; });
    layout->addWidget(quick);

    auto* buttons = new QHBoxLayout;
    auto* formatNow = new QPushButton(QStringLiteral("Format Now"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    formatNow->setDefault(true);
    buttons->addWidget(formatNow);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // The format is started before accept, so by the time the dialog reports Accepted the terminal
    // has already been asked to run.
    connect(formatNow, &QPushButton::clicked, this, [this] {
        form_.FormatNow(settings_, starter_, workingDirectory_);
        accept();
    });
    // Cancel only rejects; the starter is never touched on this path.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace virlo
