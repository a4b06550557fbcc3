// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Prompter.h"

class QWidget;

namespace virlo {

// The program's prompter: modal QMessageBoxes over `parent`.
class MessageBoxPrompter : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    Answer Message(const std::string& text, const std::string& caption, Buttons buttons,
                   Icon icon) override;

private:
    QWidget* parent_;
};

} // namespace virlo
