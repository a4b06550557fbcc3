// SPDX-License-Identifier: GPL-3.0-or-later
#include "AttributeCheckBoxes.h"
#include "ClassesStore.h"
#include "RawNameEdit.h"
#include "CreateDirectoryDialog.h"
#include "DirectoryInformationDialog.h"
#include "DragOut.h"
#include "DriveTree.h"
#include "DroppedFiles.h"
#include "FileInformationDialog.h"
#include "LaunchTexts.h"
#include "RecordingStarter.h"
#include "ScriptedPrompter.h"
#include "SelectionSet.h"
#include "Settings.h"
#include "TempDir.h"
#include "UriList.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <filesystem>
#include <gtest/gtest.h>

using namespace virlo;
using namespace virlo::test;

namespace {

// Fixture for the dialog tests: a temporary directory, a prompter that records each message
// instead of showing it, a starter that records start requests instead of running anything, and a
// classes store kept in classes.ini inside that directory.
struct DialogsTest : ::testing::Test {
    TempDir dir;
    ScriptedPrompter prompter;
    RecordingStarter starter;
    ClassesStore classes{dir / "classes.ini"};
    DriveTree tree;

    // Scans the last opened node of the tree by exact name on every call, so a lookup made after a
    // dialog has acted sees the entries as they are then; returns null when no entry has that
    // name.
    FileEntry* Entry(const std::string& name) const
    {
        for (FileEntry& e : tree.Last()->entries)
            if (e.Name() == name)
                return &e;
        return nullptr;
    }
};

} // namespace

TEST_F(DialogsTest, CreateDirectoryStaysOpenOnFailure)
{
    dir.MakeDir("parent/exists");
    CreateDirectoryDialog dialog(dir / "parent", prompter);
    EXPECT_EQ(dialog.windowTitle(), "Create Directory");
    EXPECT_FALSE(dialog.ParentField()->isEnabled());
    EXPECT_EQ(dialog.ParentField()->text().toStdString(), dir / "parent");
    EXPECT_NE(dialog.findChild<QLabel*>(), nullptr);

    dialog.show();
    dialog.NameField()->setText("exists");
    // Creating a directory that already exists is refused: the dialog stays visible and exactly
    // one message goes to the prompter.
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompter.shown.size(), 1u);

    // The new name is a two-byte UTF-8 sequence, and the is_directory check below looks for those
    // same bytes on disk.
    dialog.NameField()->setText(QString::fromUtf8("caf\xc3\xa9"));
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "parent/caf\xc3\xa9"));
}

TEST_F(DialogsTest, FileInformationFieldsBoxesAndIcon)
{
    // 3000 bytes shows as "2" in the kilobyte field: 3000 / 1024 is about 2.93, and only the whole
    // part is shown.
    dir.MakeFile("root/a.zzq", 3000);
    dir.MakeFile("root/b", 1);
    dir.MakeFile("root/plain.zzunknown");
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(dir / "type.png")));
    // The extension maps to a class name, and that class's DefaultIcon value points at the 32 by
    // 32 image saved above, which the icon label must show at that size.
    ASSERT_TRUE(classes.SetDefaultValue(".zzq", "zzqfile"));
    ASSERT_TRUE(classes.SetDefaultValue("zzqfile\\DefaultIcon", dir / "type.png"));
    tree.ResetToRoot(dir / "root");

    FileInformationDialog dialog(tree, *Entry("a.zzq"), classes, prompter, starter);
    EXPECT_EQ(dialog.windowTitle(), "File Information");
    EXPECT_EQ(dialog.NameField()->text(), "a.zzq");
    EXPECT_EQ(dialog.Field(texts::kSizeBytesLabel)->text(), "3000");
    EXPECT_EQ(dialog.Field(texts::kSizeKLabel)->text(), "2");
    EXPECT_EQ(dialog.Field(texts::kFileTypeLabel)->text(), "zzqfile");
    EXPECT_EQ(dialog.Field(texts::kDosNameLabel)->text(), "");
    EXPECT_EQ(dialog.StartButton()->text(), "Start Program");
    EXPECT_EQ(dialog.IconLabel()->pixmap().size(), QSize(32, 32));
    // Six attribute boxes in this order; only Read Only, index 2, is enabled, and the other five
    // are shown disabled.
    const char* labels[] = {"Hidden", "System", "Read Only", "Archive", "Compressed", "Temporary"};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(dialog.Boxes()->Box(i)->text(), labels[i]);
        EXPECT_EQ(dialog.Boxes()->Box(i)->isEnabled(), i == 2);
    }

    FileInformationDialog unknown(tree, *Entry("plain.zzunknown"), classes, prompter, starter);
    // An extension with no entry in the classes store gets this fixed text in the type field.
    EXPECT_EQ(unknown.Field(texts::kFileTypeLabel)->text(), "(No association for this type.)");
    EXPECT_EQ(unknown.IconLabel()->pixmap().size(), QSize(16, 16)); // the generic file icon

    // A refused rename keeps the dialog open with the name selected for correction.
    dialog.show();
    // "b" is another file in the same directory, so the rename is refused.
    dialog.NameField()->setText("b");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.NameField()->selectedText(), "b");
    // A read-only tick is written on OK, and the dialog closes.
    dialog.NameField()->setText("a.zzq");
    dialog.Boxes()->Box(2)->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(Entry("a.zzq")->IsReadOnly());
}

TEST_F(DialogsTest, StartProgramClosesOnlyWhenStarted)
{
    dir.MakeFile("root/a.zzunknown");
    tree.ResetToRoot(dir / "root");
    FileInformationDialog dialog(tree, *Entry("a.zzunknown"), classes, prompter, starter);
    dialog.show();
    // With no association for .zzunknown, Start Program shows the need-association message and the
    // dialog stays open.
    dialog.StartButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, texts::kNeedAssociation);

    // The association goes into the same store the open dialog holds, and the next click finds it,
    // so it is read at click time rather than when the dialog was built.
    ASSERT_TRUE(classes.SetDefaultValue(".zzunknown", "t"));
    ASSERT_TRUE(classes.SetDefaultValue("t\\shell\\open\\command", "viewer %1"));
    dialog.StartButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(starter.starts.size(), 1u);
}

TEST_F(DialogsTest, DirectoryInformationRowsAndAFailedRename)
{
    dir.MakeFile("root/d/one", 2048);
    dir.MakeDir("root/d/sub");
    dir.MakeDir("root/taken");
    tree.ResetToRoot(dir / "root");
    FileEntry* d = Entry("d");
    tree.OpenEntry(d);

    DirectoryInformationDialog dialog(tree, *tree.Last(), d, prompter);
    EXPECT_EQ(dialog.windowTitle(), "Directory Information");
    // Index 0 counts the one normal file; index 1 shows 2 for its 2048 bytes, 2048 / 1024.
    EXPECT_EQ(dialog.Field(texts::kNormalFilesLabel, 0)->text(), "1");
    EXPECT_EQ(dialog.Field(texts::kNormalFilesLabel, 1)->text(), "2");
    EXPECT_EQ(dialog.Field(texts::kSubdirectoriesLabel)->text(), "1");
    // Only the suffix is checked, because the free space figure depends on the machine.
    EXPECT_TRUE(dialog.Field(texts::kFreeSpaceLabel)->text().contains(" KB Free on /"));
    for (const char* label : {texts::kHiddenFilesLabel, texts::kSystemFilesLabel, texts::kHiddenSubdirectoriesLabel,
                              texts::kSystemSubdirectoriesLabel})
        EXPECT_EQ(dialog.Field(label)->text(), "0") << label;

    dialog.show();
    // The name field holds the full path, so renaming d onto the existing directory taken fails.
    dialog.NameField()->setText(QString::fromStdString(dir / "root/taken"));
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    // After the failure the field is put back to d's own path, and the cannot-rename text is the
    // message shown.
    EXPECT_EQ(dialog.NameField()->text().toStdString(), dir / "root/d");
    EXPECT_EQ(prompter.shown.at(0).text, texts::kCannotRenameDirectory);
    dialog.accept(); // nothing changed
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(DialogsTest, NamesThatAreNotUtf8SurviveAnUntouchedField)
{
    // The last byte is not valid UTF-8 on its own, so the name cannot pass through a UTF-8 QString
    // unchanged.
    const std::string name = "latin1-\xe9";
    dir.MakeFile("root/" + name);
    dir.MakeFile("root/" + name + "-dir/f");
    tree.ResetToRoot(dir / "root");
    FileEntry* file = Entry(name);
    FileEntry* directory = Entry(name + "-dir");
    ASSERT_TRUE(file && directory);

    FileInformationDialog fileDialog(tree, *file, classes, prompter, starter);
    // OK with the field untouched must see no change even though the name was shown through a
    // QString: both dialogs end Rejected, both paths still exist and the prompter shows nothing.
    fileDialog.accept();
    EXPECT_EQ(fileDialog.result(), QDialog::Rejected); // nothing changed, nothing renamed
    tree.OpenEntry(directory);
    DirectoryInformationDialog dirDialog(tree, *tree.Last(), directory, prompter);
    dirDialog.accept();
    EXPECT_EQ(dirDialog.result(), QDialog::Rejected);
    EXPECT_TRUE(std::filesystem::exists(dir / "root/" + name));
    EXPECT_TRUE(std::filesystem::exists(dir / "root/" + name + "-dir/f"));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST(DragOut, TheDragCarriesTheSelectedPathsAsUrls)
{
    SelectionSet selection;
    // A blank, a '#' and a UTF-8 name: each must come out as the file URL of the same path, with
    // '#' kept in the path rather than read as a fragment.
    selection.paths = {"/tmp/b file", "/tmp/a#1", "/tmp/caf\xc3\xa9"};
    const std::unique_ptr<QMimeData> data = DragOutData(selection);
    EXPECT_TRUE(data->hasFormat("text/uri-list"));
    const QList<QUrl> expected = {QUrl::fromLocalFile("/tmp/b file"), QUrl::fromLocalFile("/tmp/a#1"),
                                  QUrl::fromLocalFile(QString::fromUtf8("/tmp/caf\xc3\xa9"))};
    EXPECT_EQ(data->urls(), expected);
}

TEST(DragOut, NoStartsNothingAndTheSelectionStays)
{
    SelectionSet selection;
    selection.paths = {"/tmp/a"};
    ScriptedPrompter prompter;
    // The fallback answers No, so the one question asked before the move is declined and the
    // selection must stay as it was.
    prompter.fallback = Prompter::Answer::No;
    Settings settings;
    QWidget view;
    SendDroppedFiles(&view, selection, prompter, settings, /*move=*/true, QPoint(10, 10));
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(selection.paths, std::vector<std::string>{"/tmp/a"});
}

TEST(DroppedFiles, UrlsFromAnotherQtProgramArriveAsPaths)
{
    QMimeData data;
    // The https URL is not a local file and is left out; the two local paths come back with '#'
    // and '%' as literal characters and the UTF-8 bytes unchanged.
    data.setUrls({QUrl::fromLocalFile("/tmp/a b/#c%d"), QUrl("https://example.org/x"),
                  QUrl::fromLocalFile(QString::fromUtf8("/tmp/\xc3\xa9t\xc3\xa9"))});
    EXPECT_EQ(LocalPathsOfUriList(DroppedUriList(data)),
              (std::vector<std::string>{"/tmp/a b/#c%d", "/tmp/\xc3\xa9t\xc3\xa9"}));
}

