// SPDX-License-Identifier: GPL-3.0-or-later
#include "SearchResultsModel.h"

#include <QFile>

namespace virlo {

int SearchResultsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(paths_.size());
}

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || static_cast<size_t>(index.row()) >= paths_.size())
        return {};
    return QFile::decodeName(QByteArray::fromStdString(paths_[index.row()]));
}

} // namespace virlo
