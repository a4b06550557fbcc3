// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandTable.h"
#include "DataDirectory.h"
#include "HelpWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace virlo;

namespace {

QString HelpText()
{
    // A failed open records a failure and leaves an empty text.
    QFile file(QString::fromStdString(DataDirectory() + "VIRLO.HLP"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll());
}

// What the help text says in plain words: tags gone, white space as single blanks.
QString PlainWords(const QString& html)
{
    // QTextBrowser turns the HTML into the words a reader sees.
    QTextBrowser browser;
    browser.setHtml(html);
    return browser.toPlainText().simplified();
}

// Collects capture group 1 of every match of `pattern` in `text`, in order.
QStringList Captures(const QString& text, const QString& pattern)
{
    QStringList found;
    for (const QRegularExpressionMatch& m : QRegularExpression(pattern).globalMatch(text))
        found << m.captured(1);
    return found;
}

} // namespace

TEST(HelpText, NamesEveryMenuCommandAndHasEveryTopicTheProgramOpens)
{
    const QString html = HelpText();
    const QString words = PlainWords(html);
    for (const MenuInfo& menu : MenuBar())
        for (int id : menu.items) {
            // Entries of 0 in a menu's items are skipped.
            if (id == 0)
                continue;
            // The mnemonic "&" and "..." are stripped, so "Fi&nd File..." is looked for as "Find
            // File".
            const QString name = QString::fromUtf8(FindCommand(id)->menuText).remove('&').remove("...");
            EXPECT_TRUE(words.contains(name)) << name.toStdString();
        }
    // The Help menu's topics, and the associations dialog's Help button.
    const QStringList anchors = Captures(html, R"(<a name="([^"]+)\")");
    for (int context : {10, 30, 50, 65, 80})
        EXPECT_TRUE(anchors.contains(HelpWindow::AnchorOf(context))) << context;
    // Every internal link must lead to an anchor in the same text.
    for (const QString& link : Captures(html, R"(<a href="#([^"]+)\")"))
        EXPECT_TRUE(anchors.contains(link)) << "no topic " << link.toStdString();
}

TEST(HelpText, ItsPicturesAreInTheDataDirectory)
{
    // Exactly two pictures are referenced, and each file must exist under the data directory.
    const QStringList pictures = Captures(HelpText(), R"(<img src="([^"]+)\")");
    EXPECT_EQ(pictures.size(), 2);
    for (const QString& picture : pictures)
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(DataDirectory()) + picture)) << picture.toStdString();
}
