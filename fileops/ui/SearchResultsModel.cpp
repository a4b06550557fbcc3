// SPDX-License-Identifier: GPL-3.0-or-later
#include "SearchResultsModel.h"

#include "SearchForFileForm.h"

#include <QFile>

namespace virlo {

int SearchResultsModel::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has children, so the list is flat; its rows are the form's results
    // as they stand right now.
    return parent.isValid() ? 0 : static_cast<int>(form_.Results().size());
}

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const
{
    const std::vector<std::string>& paths = form_.Results();
    // Roles other than display, invalid indexes and rows past the end of the list give an empty
    // value.
    if (role != Qt::DisplayRole || !index.isValid() || static_cast<size_t>(index.row()) >= paths.size())
        return {};
    // Results are held as raw bytes; decodeName turns them into text the way the local file-name
    // encoding reads them.
    return QFile::decodeName(QByteArray::fromStdString(paths[index.row()]));
}

} // namespace virlo
