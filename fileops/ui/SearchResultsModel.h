// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>

namespace virlo {

class SearchForFileForm;

// The search dialog's list: one row per match in the search form's sorted list, shown decoded.
// The form tells it before and after every change of the list.
class SearchResultsModel : public QAbstractListModel {
    Q_OBJECT
public:
    SearchResultsModel(const SearchForFileForm& form, QObject* parent) : QAbstractListModel(parent), form_(form) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Every row may move or go between the two calls.
    void BeforeChange() { beginResetModel(); }
    void AfterChange() { endResetModel(); }

private:
    const SearchForFileForm& form_;
};

} // namespace virlo
