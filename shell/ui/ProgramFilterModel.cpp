// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFilterModel.h"

#include "ProgramFile.h"

#include <QFile>
#include <QFileSystemModel>

namespace virlo {

ProgramFilterModel::ProgramFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {}

void ProgramFilterModel::SetProgramsOnly(bool programsOnly)
{
    if (programsOnly == programsOnly_)
        return;
    programsOnly_ = programsOnly;
    invalidateFilter();
}

bool ProgramFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!programsOnly_ || !files)
        return true;
    const QModelIndex index = files->index(sourceRow, 0, sourceParent);
    return files->isDir(index) || IsProgramFile(QFile::encodeName(files->filePath(index)).toStdString());
}

} // namespace virlo
