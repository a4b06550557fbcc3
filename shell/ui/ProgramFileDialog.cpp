// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFileDialog.h"

#include "ProgramFilterModel.h"
#include "ShellTexts.h"

namespace virlo {

ProgramFileDialog::ProgramFileDialog(QWidget* parent) : QFileDialog(parent), filter_(new ProgramFilterModel(this))
{
    // The filter model needs Qt's own dialog: a desktop's native one would not use it.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::HideNameFilterDetails);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    // The model first: setting it takes the dialog back to the file system's root.
    setProxyModel(filter_);
    setDirectory(QString::fromLatin1(texts::kProgramsDirectory));
    const QString programs = QStringLiteral("%1 (*)").arg(QLatin1String(texts::kProgramsFilter));
    setNameFilters({programs, QStringLiteral("%1 (*)").arg(QLatin1String(texts::kAllFilesFilter))});
    selectNameFilter(programs);
    // The filter arrives as shown, its "(*)" hidden.
    connect(this, &QFileDialog::filterSelected, this, [this](const QString& filter) {
        filter_->SetProgramsOnly(filter.startsWith(QLatin1String(texts::kProgramsFilter)));
    });
}

std::string ProgramFileDialog::ChooseProgram(QWidget* parent)
{
    ProgramFileDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

} // namespace virlo
