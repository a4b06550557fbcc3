// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutDialog.h"

#include "ToolbarIcons.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace virlo {

// Builds the dialog as the icon at the top left, the text lines in a form to its right, and a
// single OK button below, which accepts and closes it.
AboutDialog::AboutDialog(const AboutInfo& info, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About virlo"));
    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(48, 48));
    auto* lines = new QFormLayout;
    lines->addRow(new QLabel(QString::fromStdString(info.program + ", Version " + info.version), this));
    lines->addRow(QStringLiteral("Memory:"), new QLabel(QString::fromStdString(info.memory), this));
    // The root path is held as bytes in the file system's encoding, so QFile::decodeName turns it
    // into display text. Making it selectable lets the user copy the path.
    auto* root = new QLabel(QFile::decodeName(QByteArray::fromStdString(info.rootPath)), this);
    root->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lines->addRow(QStringLiteral("Root directory:"), root);
    lines->addRow(QStringLiteral("Free disk space:"), new QLabel(QString::fromStdString(info.freeSpace), this));
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    // A stretch of 1 gives the form all extra width, while the icon keeps its 48-pixel size at the
    // top.
    top->addLayout(lines, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
}

} // namespace virlo
