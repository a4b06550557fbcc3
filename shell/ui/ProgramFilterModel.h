// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSortFilterProxyModel>

namespace virlo {

// The "Programs" filter of the program chooser, over its file-system model: directories and
// programs (IsProgramFile: an executable regular file with an ELF or "#!" header) pass; other files
// pass only while the filter is off ("All Files").
class ProgramFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit ProgramFilterModel(QObject* parent = nullptr);

    void SetProgramsOnly(bool programsOnly);
    bool ProgramsOnly() const { return programsOnly_; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool programsOnly_ = true;
};

} // namespace virlo
