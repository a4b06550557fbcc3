// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

namespace virlo {

// "Disclaimer": the notice of limited liability, with one OK button.
class DisclaimerDialog : public QDialog {
    Q_OBJECT
public:
    explicit DisclaimerDialog(QWidget* parent = nullptr);
};

} // namespace virlo
