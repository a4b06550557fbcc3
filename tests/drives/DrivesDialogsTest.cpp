// SPDX-License-Identifier: GPL-3.0-or-later
#include "DriveDialog.h"
#include "DriveIcons.h"
#include "FakeMountSource.h"
#include "FakeNetwork.h"
#include "NetworkDialogs.h"
#include "NetworkIcons.h"
#include "Profile.h"
#include "ScriptedPrompter.h"
#include "TempDir.h"
#include "FormatFloppyDialog.h"
#include "RecordingStarter.h"
#include "Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStyle>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

using namespace virlo;
using test::FakeMountSource;

namespace {

// Returns the first push button among all descendants whose text matches exactly, or nullptr when
// none does.
QPushButton* Button(QWidget& parent, const QString& text)
{
    for (QPushButton* b : parent.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Five records, one of each drive type; only "/home" has a volume label, so the root and the CD
// show an empty label between " - " and " [".
class DriveDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto labelled = FakeMountSource::Mounted("/home", "ext4");
        labelled.volumeLabel = "HOME";
        source.records = {FakeMountSource::Mounted("/", "ext4", "/dev/vda"), labelled,
                          FakeMountSource::Mounted("/tmp", "tmpfs", "tmpfs"),
                          FakeMountSource::Mounted("/media/cd", "iso9660", "/dev/sr0"),
                          FakeMountSource::Unmounted("/dev/sdc1", "Stick", "/dev/sdc1")};
    }

    // The centre of a row in viewport coordinates, which is where QTest clicks on the list must be
    // delivered.
    QPoint Centre(DriveDialog& dialog, int row)
    {
        return dialog.List()->visualItemRect(dialog.List()->item(row)).center();
    }

    FakeMountSource source;
    // Member order matters: source is constructed before drives, which is given it in its
    // initializer.
    DriveList drives {source};
};

} // namespace

// Expected rows: mounted drives by mount point, then the unmounted stick; an empty label leaves
// two spaces, as in "/ -  [ext4]".
TEST_F(DriveDialogTest, ListsEveryDriveWithItsIconAcrossTheTopThreeQuarters)
{
    DriveDialog dialog(drives, "/home");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.windowTitle().isEmpty());
    QListWidget* list = dialog.List();
    QStringList labels;
    for (int i = 0; i < list->count(); ++i)
        labels << list->item(i)->text();
    EXPECT_EQ(labels, QStringList({"/ -  [ext4]", "/home - HOME [ext4]", "/media/cd -  [iso9660]", "/tmp",
                                   "/dev/sdc1"}));
    EXPECT_EQ(list->currentRow(), 1); // the drive on show
    // Margins of 5 pixels and the top three quarters of the dialog; for a 400x300 dialog that is
    // QRect(5, 5, 390, 220).
    EXPECT_EQ(list->geometry(), QRect(5, 5, dialog.width() - 10, dialog.height() * 3 / 4 - 5));

    // The chosen line has a blue outline, the others none.
    const QImage picture = list->viewport()->grab().toImage();
    const QRect chosen = list->visualItemRect(list->item(1));
    EXPECT_EQ(picture.pixelColor(chosen.left() + 40, chosen.top()), QColor(0, 0, 255));
    const QRect other = list->visualItemRect(list->item(3));
    EXPECT_NE(picture.pixelColor(other.left() + 40, other.top()), QColor(0, 0, 255));
}

// Each block builds a fresh dialog that is destroyed at its closing brace, so the cases do not
// share a selection.
TEST_F(DriveDialogTest, DoubleClickOkAndCancel)
{
    {
        DriveDialog dialog(drives, "/");
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // A single click makes row 3 ("/tmp") current before the double-click accepts it.
        QTest::mouseClick(dialog.List()->viewport(), Qt::LeftButton, {}, Centre(dialog, 3));
        QTest::mouseDClick(dialog.List()->viewport(), Qt::LeftButton, {}, Centre(dialog, 3));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        ASSERT_NE(dialog.Chosen(), nullptr);
        EXPECT_EQ(dialog.Chosen()->rootPath, "/tmp");
    }
    {
        DriveDialog dialog(drives, "/");
        dialog.show();
        // Row 4 is the unmounted stick; the dialog still returns it as chosen, and it still needs
        // mounting.
        QTest::mouseClick(dialog.List()->viewport(), Qt::LeftButton, {}, Centre(dialog, 4));
        Button(dialog, "OK")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        ASSERT_NE(dialog.Chosen(), nullptr);
        EXPECT_TRUE(dialog.Chosen()->NeedsMounting());
    }
    {
        DriveDialog dialog(drives, "/nowhere"); // no line is current
        dialog.show();
        // OK with no current row still accepts, but nothing is chosen.
        Button(dialog, "OK")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Chosen(), nullptr);
    }
    {
        DriveDialog dialog(drives, "/");
        dialog.show();
        Button(dialog, "Cancel")->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(dialog.Chosen(), nullptr);
    }
}

// Each drive type must have its own 16x16 picture, and an unknown type (0) gets the removable one.
TEST(DriveIcons, FiveDifferentPicturesRemovableForAnyOtherType)
{
    std::set<qint64> pictures;
    for (int type : {kDriveRemovable, kDriveFixed, kDriveRemote, kDriveCdRom, kDriveRamDisk}) {
        const QImage image = DriveIcons::For(type).toImage();
        EXPECT_EQ(image.size(), QSize(16, 16));
        // A hash of the raw pixel bytes; identical images hash the same, so five distinct hashes
        // means five different pictures.
        pictures.insert(qint64(qHashBits(image.constBits(), image.sizeInBytes())));
    }
    EXPECT_EQ(pictures.size(), 5u);
    EXPECT_EQ(DriveIcons::For(0).toImage(), DriveIcons::For(kDriveRemovable).toImage());
}

// The dialog starts with drive A and quick format ticked; choosing B and unticking quick must
// start exactly one command ending "-c" "/dev/fd1".
TEST(FormatFloppyDialog, StartsAtDriveAQuickAndFormatsWhatIsTicked)
{
    Settings settings;
    {
        test::RecordingStarter starter;
        FormatFloppyDialog dialog(settings, starter, "/home/ann");
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Format Floppy Disk"));
        QRadioButton* a = nullptr;
        QRadioButton* b = nullptr;
        for (QRadioButton* radio : dialog.findChildren<QRadioButton*>())
            (radio->text() == "Drive A" ? a : b) = radio;
        ASSERT_TRUE(a && b);
        EXPECT_TRUE(a->isChecked());
        EXPECT_FALSE(b->isChecked());
        auto* quick = dialog.findChild<QCheckBox*>();
        ASSERT_NE(quick, nullptr);
        EXPECT_EQ(quick->text(), QStringLiteral("Quick Format"));
        EXPECT_TRUE(quick->isChecked());

        b->click();
        EXPECT_FALSE(a->isChecked());
        // Unticking quick format is what adds "-c" to the command.
        quick->click();
        Button(dialog, "Format Now")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(starter.starts.size(), 1u);
        ASSERT_GE(starter.starts[0].arguments.size(), 2u);
        EXPECT_EQ(starter.starts[0].arguments.back(), "/dev/fd1");
        // The argument just before the device.
        EXPECT_EQ(starter.starts[0].arguments[starter.starts[0].arguments.size() - 2], "-c");
    }
    {
        test::RecordingStarter starter;
        FormatFloppyDialog dialog(settings, starter, "/home/ann");
        dialog.show();
        Button(dialog, "Cancel")->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(starter.starts.empty());
    }
}

TEST(NetworkConnectionsDialog, ADomainWithTwoServersShowsEachContainerAboveItsContents)
{
    test::FakeNetwork network;
    network.contents[""] = {{"smb://WORKGROUP", NetDisplay::Domain}};
    network.contents["smb://WORKGROUP"] = {{"smb://one", NetDisplay::Server}, {"smb://two", NetDisplay::Server}};
    network.contents["smb://one"] = {{"smb://one/music", NetDisplay::Share}};
    network.contents["smb://two"] = {{"smb://two/photos", NetDisplay::Share}};
    network.deferred = true;
    test::TempDir config;
    Profile profile(config / "VIRLO.INI");
    NetworkConnections connections(profile, network);
    test::ScriptedPrompter prompter;
    NetworkConnectionsDialog dialog(connections, network, prompter);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Network Connections"));
    EXPECT_EQ(dialog.List()->count(), 0);
    network.Deliver(); // the results arrive while the dialog is open
    QStringList lines;
    for (int row = 0; row < dialog.List()->count(); ++row)
        lines << dialog.List()->item(row)->text();
    EXPECT_EQ(lines, QStringList({"smb://WORKGROUP", "smb://two", "smb://two/photos", "smb://one", "smb://one/music"}));

    // Indents and icons by kind: domain, server, share.
    const int icon = dialog.style()->pixelMetric(QStyle::PM_LargeIconSize);
    // The indent stored under Qt::UserRole + 1 depends on kind: a domain gets half an icon, a
    // server one, a share one and a half; with a 32-pixel icon that is 16, 32 and 48.
    const std::vector<int> indents = {icon / 2, icon, icon * 3 / 2, icon, icon * 3 / 2};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(dialog.List()->item(row)->data(Qt::UserRole + 1).toInt(), indents[row]) << row;
    const QImage share = NetworkIcons::For(NetDisplay::Share).toImage();
    EXPECT_EQ(dialog.List()->item(4)->data(Qt::DecorationRole).value<QPixmap>().toImage(), share);
    std::set<qint64> pictures;
    for (int type : {NetDisplay::Generic, NetDisplay::Domain, NetDisplay::Server, NetDisplay::Share}) {
        const QImage image = NetworkIcons::For(type).toImage();
        pictures.insert(qint64(qHashBits(image.constBits(), image.sizeInBytes())));
    }
    EXPECT_EQ(pictures.size(), 4u);

    // The letters D: to Z:, the first chosen; a double-click on a share connects it under it.
    EXPECT_EQ(dialog.Letters()->count(), 23);
    EXPECT_EQ(dialog.Letters()->currentText(), QStringLiteral("D:"));
    const QPoint photos = dialog.List()->visualItemRect(dialog.List()->item(2)).center();
    QTest::mouseClick(dialog.List()->viewport(), Qt::LeftButton, {}, photos);
    QTest::mouseDClick(dialog.List()->viewport(), Qt::LeftButton, {}, photos);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The connection is stored under the NETWORK section, keyed by the letter without its colon;
    // an empty prompter log means no message came up.
    EXPECT_EQ(profile.ReadString("NETWORK", "D", ""), "smb://two/photos");
    EXPECT_TRUE(prompter.shown.empty());
}
