// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FontForm.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace virlo {

// The font chooser ("Font"): the scalable faces of the desktop in a list with an edit box above
// it that picks the first face beginning with what is typed, and a sample of the chosen face. No
// size: the scene scales its text itself. It opens with no face chosen; OK is enabled once one
// is. The caller applies the form after OK.
class FontDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontDialog(FontForm& form, QWidget* parent = nullptr);

    // The desktop's scalable font families, in the font database's order.
    static std::vector<std::string> ScalableFaces();

private:
    void Choose(int row);
    void OnTyped(const QString& text);

    FontForm& form_;
    QLineEdit* name_;
    QListWidget* faces_;
    QLabel* sample_;
    QPushButton* ok_;
};

} // namespace virlo
