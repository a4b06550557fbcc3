// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <string>

class QTextBrowser;

namespace virlo {

// The in-program help: shows the HTML help file "VIRLO.HLP" at the topic of a context number
// (the anchor "context<N>"). One window, reused by every request.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Opens `helpFilePath` at `context`. Returns false when the file cannot be read.
    bool ShowContext(const std::string& helpFilePath, int context);

    static QString AnchorOf(int context) { return QStringLiteral("context%1").arg(context); }

private:
    QTextBrowser* browser_;
};

} // namespace virlo
