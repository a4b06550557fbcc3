// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <string>

class QLineEdit;

namespace virlo {

// "Add New File Type": one field ("Enter the file type here:", at most 260 characters), OK and
// Cancel. The association editor makes the type from Text() after OK.
class AddFileTypeDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 260;

    explicit AddFileTypeDialog(QWidget* parent = nullptr);

    QLineEdit* TypeField() const { return type_; }
    std::string Text() const;

private:
    QLineEdit* type_;
};

} // namespace virlo
