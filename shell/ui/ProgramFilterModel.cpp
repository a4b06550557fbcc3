// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFilterModel.h"

#include "ProgramFile.h"

#include <QFile>
#include <QFileInfo>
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
    // Asked of the file itself: the model knows a directory as one only once it has read it, and
    // the dialog looks for the directories of its path before that.
    const QString path = files->filePath(files->index(sourceRow, 0, sourceParent));
    return QFileInfo(path).isDir() || IsProgramFile(QFile::encodeName(path).toStdString());
}

} // namespace virlo
