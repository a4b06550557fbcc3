// SPDX-License-Identifier: GPL-3.0-or-later
// What a person sees first: dialogs that show their whole text, and labels that can be read.
#include "AboutDialog.h"
#include "AboutInfo.h"
#include "AttributeCheckBoxes.h"
#include "DialogStyle.h"
#include "DisclaimerDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace virlo;

namespace {

// The application's style sheet for the length of a test.
class StyledTest : public ::testing::Test {
protected:
    StyledTest() : before_(qApp->styleSheet()) { qApp->setStyleSheet(DialogStyleSheet()); }
    ~StyledTest() override { qApp->setStyleSheet(before_); }

private:
    QString before_;
};

// The darkest grey level in the widget as drawn.
int DarkestLevel(QWidget& widget)
{
    const QImage image = widget.grab().toImage();
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

} // namespace

TEST_F(StyledTest, TheDisclaimerShowsItsWholeNotice)
{
    DisclaimerDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QLabel* notice = dialog.findChild<QLabel*>();
    ASSERT_TRUE(notice);
    EXPECT_GE(notice->height(), notice->heightForWidth(notice->width())) << "the notice is cut";
    EXPECT_GT(notice->height(), 3 * notice->fontMetrics().height());
}

TEST_F(StyledTest, DisabledCheckBoxLabelsInDialogsCanBeRead)
{
    QDialog dialog;
    auto* boxes = new AttributeCheckBoxes(&dialog);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    int disabled = 0;
    for (QCheckBox* box : boxes->findChildren<QCheckBox*>()) {
        if (box->isEnabled())
            continue;
        ++disabled;
        // On the dialogs' grey (192) the text must stand out: dark, not the style's light grey.
        EXPECT_LE(DarkestLevel(*box), 90) << box->text().toStdString();
    }
    EXPECT_GT(disabled, 0);
}

TEST_F(StyledTest, TheAboutBoxNamesTheWholeRootPath)
{
    AboutDialog about(AboutInfo::For("/tmp"));
    bool found = false;
    for (QLabel* label : about.findChildren<QLabel*>())
        found = found || label->text() == "/tmp";
    EXPECT_TRUE(found);
}
