// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <string>
#include <vector>

namespace virlo {

// The search dialog's list: one row per path of a sorted list that the search form owns, shown
// decoded. The form tells it before and after every change of the list.
class SearchResultsModel : public QAbstractListModel {
    Q_OBJECT
public:
    SearchResultsModel(const std::vector<std::string>& paths, QObject* parent) : QAbstractListModel(parent), paths_(paths) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Every row may move or go between the two calls.
    void BeforeChange() { beginResetModel(); }
    void AfterChange() { endResetModel(); }

private:
    const std::vector<std::string>& paths_;
};

} // namespace virlo
