// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileChooser.h"

#include <QFileDialog>
#include <QFileInfo>

namespace virlo {

// Runs a modal dialog on the stack. Only the first selected file is returned, and an empty QString
// means the user cancelled or nothing was selected.
QString ChooseFileToOpen(QWidget* parent, const QString& current, const QString& filter,
                         const QString& defaultSuffix)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(defaultSuffix);
    // An empty current keeps the dialog's default start directory. Otherwise the dialog starts in
    // the directory that holds current, whether or not that file exists.
    if (!current.isEmpty())
        dialog.setDirectory(QFileInfo(current).absolutePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

} // namespace virlo
