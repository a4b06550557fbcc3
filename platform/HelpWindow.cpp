// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace virlo {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this))
{
    setWindowTitle(tr("VIRLO Help"));
    browser_->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(640, 520);
}

bool HelpWindow::ShowContext(const std::string& helpFilePath, int context)
{
    QFile file(QFile::decodeName(QByteArray::fromStdString(helpFilePath)));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The help file keeps its historical name without an .html suffix, so load it as HTML text.
    browser_->setSearchPaths({QFileInfo(file).absolutePath()});
    browser_->setHtml(QString::fromUtf8(file.readAll()));
    browser_->scrollToAnchor(AnchorOf(context));
    show();
    raise();
    activateWindow();
    return true;
}

} // namespace virlo
