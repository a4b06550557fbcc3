// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <optional>
#include <string>

class QLineEdit;

namespace virlo {

// "Enter Password": the text "Connection:" with the share's address, a password field that hides
// what is typed, "OK" and "Cancel".
class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit PasswordDialog(const std::string& remoteName, QWidget* parent = nullptr);

    QLineEdit* PasswordField() const { return password_; }
    // Runs the dialog: the typed password after "OK", nullopt after "Cancel".
    static std::optional<std::string> Ask(const std::string& remoteName, QWidget* parent);

private:
    QLineEdit* password_;
};

} // namespace virlo
