// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConfirmDeletionDialog.h"
#include "ConfirmReplacementDialog.h"
#include "CopyMove.h"
#include "FileOpsFixtures.h"
#include "KeyState.h"
#include "ProgressDialog.h"
#include "ScriptedPrompter.h"
#include "SelectionSet.h"
#include "TempDir.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace virlo;

namespace {

// Presses `button` once the dialog's own event loop runs.
void ClickSoon(QPushButton* button)
{
    // Queuing the click on a zero timer delays it until the dialog runs its own modal event loop,
    // so the click lands while the dialog is waiting for an answer. A direct click here would run
    // before the dialog is asked anything. Passing the button as the context object means Qt drops
    // the call if the button is destroyed first.
    QTimer::singleShot(0, button, [button] { button->click(); });
}

} // namespace

// Checks the dialog's title, the button labels and which button is the default, then reuses one
// dialog to check that each button yields its own answer.
TEST(ConfirmReplacementDialog, EachButtonGivesItsAnswer)
{
    ConfirmReplacementDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Confirm Replacement Of Old File");
    EXPECT_EQ(dialog.ReplaceButton()->text(), "OK To Replace");
    EXPECT_TRUE(dialog.ReplaceButton()->isDefault());
    EXPECT_EQ(dialog.ReplaceAllButton()->text(), "Replace All Files Without Confirmation");
    EXPECT_EQ(dialog.SkipButton()->text(), "Skip This File And Continue");

    // Each button is paired with the answer its click must produce. The same dialog is asked once
    // per pair, so the cases also show that it can be asked again after answering.
    const std::pair<QPushButton*, ReplaceAnswer> cases[] = {
        {dialog.ReplaceButton(), ReplaceAnswer::Replace},
        {dialog.CancelButton(), ReplaceAnswer::Cancel},
        {dialog.ReplaceAllButton(), ReplaceAnswer::ReplaceAll},
        {dialog.SkipButton(), ReplaceAnswer::Skip},
    };
    for (const auto& [button, answer] : cases) {
        // The click must be queued before AskReplace blocks, because AskReplace does not return
        // until a button is pressed.
        ClickSoon(button);
        EXPECT_EQ(dialog.AskReplace("/dest/caf\xc3\xa9.txt"), answer);
        // The dialog's exec result code must equal the enum's integer value, so the answer and the
        // result code stay in step.
        EXPECT_EQ(dialog.result(), static_cast<int>(answer));
        // The target path is passed as UTF-8 bytes, and the field must show the same path decoded
        // as UTF-8, so non-ASCII names survive the conversion.
        EXPECT_EQ(dialog.PathField()->text(), QString::fromUtf8("/dest/café.txt"));
        EXPECT_TRUE(dialog.PathField()->isReadOnly());
    }
}

// Uses the same click-then-ask pattern as the replacement test, with the three answers of the
// deletion dialog.
TEST(ConfirmDeletionDialog, EachButtonGivesItsAnswer)
{
    ConfirmDeletionDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Confirm Deletion");
    EXPECT_TRUE(dialog.ProceedButton()->isDefault());
    const std::pair<QPushButton*, DeletionAnswer> cases[] = {
        {dialog.ProceedButton(), DeletionAnswer::Proceed},
        {dialog.CancelButton(), DeletionAnswer::Cancel},
        {dialog.ProceedWithoutButton(), DeletionAnswer::ProceedWithoutFurtherConfirmations},
    };
    for (const auto& [button, answer] : cases) {
        ClickSoon(button);
        // The message must reach the field unchanged, including its double space.
        EXPECT_EQ(dialog.ConfirmDeletion("Your are about to delete a HIDDEN  file."), answer);
        EXPECT_EQ(dialog.MessageField()->text(), "Your are about to delete a HIDDEN  file.");
    }
}

TEST(ProgressDialog, AppearsLateCancelsAndHoldsBackInputToTheMainWindow)
{
    // The main window has one extra button whose clicks are counted, to see whether input reaches
    // the window while an operation runs.
    QWidget main;
    auto* other = new QPushButton("other", &main);
    int otherClicks = 0;
    QObject::connect(other, &QPushButton::clicked, [&] { ++otherClicks; });
    main.show();
    ProgressDialog progress(&main);

    progress.Begin(OperationProgress::Kind::Copy);
    progress.StartFile("/a/first");
    // The first StartFile, right after Begin, leaves the dialog hidden.
    EXPECT_FALSE(progress.isVisible()) << "short operations never show it";
    // No event loop runs during this sleep. It is therefore the next StartFile call that shows the
    // dialog, once the elapsed time passes its threshold, which lies below 550 ms.
    QThread::msleep(550);
    progress.StartFile("/a/second");
    EXPECT_TRUE(progress.isVisible());
    // The title follows the Kind given to Begin.
    EXPECT_EQ(progress.windowTitle(), "Copying Files");

    // TakeCancel reports a pressed Cancel once and clears it, so the second call returns false.
    progress.CancelButton()->click();
    EXPECT_TRUE(progress.TakeCancel());
    EXPECT_FALSE(progress.TakeCancel());

    // Escape is sent to a widget of the main window, not to the dialog, and it still sets the
    // pending cancel.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(other, &escape);
    EXPECT_TRUE(progress.TakeCancel()) << "Escape in the main window counts as Cancel";

    // A press and release inside the other button, which would normally count as one click.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(other, &press);
    QApplication::sendEvent(other, &release);
    EXPECT_EQ(otherClicks, 0) << "no second command starts inside the first";

    // End hides the dialog and stops holding back input, so the same two events now click the
    // button exactly once.
    progress.End();
    EXPECT_FALSE(progress.isVisible());
    QApplication::sendEvent(other, &press);
    QApplication::sendEvent(other, &release);
    EXPECT_EQ(otherClicks, 1);
}

TEST(ProgressDialog, CancelPressedDuringACopyAsksTheStopQuestion)
{
    test::TempDir dir;
    const std::string a = dir.MakeFileWith("src/a", "a");
    const std::string b = dir.MakeFileWith("src/b", "b");
    const std::string c = dir.MakeFileWith("src/c", "c");
    dir.MakeDir("dest");
    QWidget main;
    main.show();
    ProgressDialog progress(&main);
    test::ScriptedPrompter prompter;
    // The stop question is the only prompt this copy is expected to show, and it is answered Yes.
    prompter.script = {Prompter::Answer::Yes};
    // The destination starts empty, so this real replacement dialog has nothing to ask.
    ConfirmReplacementDialog replace(&main);
    KeyState keys;
    CopyMove ops(prompter, replace, keys, progress);
    SelectionSet files;
    files.paths = {a, b, c};

    // Pressed as soon as the copy lets the event loop run, which is at its first file.
    QTimer::singleShot(0, progress.CancelButton(), [&] { progress.CancelButton()->click(); });
    // A copy that the user stops returns false.
    EXPECT_FALSE(ops.CopySelection(files, dir / "dest"));

    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Do you want to stop this copy operation?");
    // Besides the abandoned file, b and c are never copied, because the copy stops after the stop
    // question is answered Yes.
    EXPECT_TRUE(test::NamesIn(dir / "dest").empty()) << "the file under way when Cancel came is abandoned";
    EXPECT_EQ(test::ReadAll(a), "a");
    EXPECT_FALSE(progress.isVisible());
}


namespace {

// Hands everything to the real dialog; when a chosen file starts it first lets a second and a
// bit pass, so that the dialog is on show and knows the rate, and then notes what it shows.
class PausingProgress : public OperationProgress {
public:
    // pauseAtFile is the 0-based index of the StartFile call at which to pause.
    PausingProgress(ProgressDialog& dialog, int pauseAtFile) : dialog_(dialog), pauseAtFile_(pauseAtFile) {}

    // These stay -1 or empty until the chosen file starts, and then hold what the dialog showed
    // right after that StartFile.
    int barValue = -1, barMaximum = -1;
    QString figures, counts;

    void Begin(Kind kind) override { dialog_.Begin(kind); }
    bool Counting(uint64_t files, uint64_t bytes) override { return dialog_.Counting(files, bytes); }
    void SetTotal(uint64_t files, uint64_t bytes) override { dialog_.SetTotal(files, bytes); }
    void StartFile(const std::string& path) override
    {
        // The post-increment compares the count taken before this call, so a pauseAtFile of 1
        // matches the second StartFile.
        if (started_++ == pauseAtFile_) {
            QThread::msleep(1100);
            dialog_.StartFile(path);
            // The values are read after forwarding, so they include the update made by this
            // StartFile.
            barValue = dialog_.Bar()->value();
            barMaximum = dialog_.Bar()->maximum();
            figures = dialog_.Figures()->text();
            counts = dialog_.Counts()->text();
            // Returning here keeps the same path from being forwarded to the dialog a second time.
            return;
        }
        dialog_.StartFile(path);
    }
    void AddBytes(uint64_t bytes) override { dialog_.AddBytes(bytes); }
    void FinishFile() override { dialog_.FinishFile(); }
    void End() override { dialog_.End(); }
    bool TakeCancel() override { return dialog_.TakeCancel(); }

private:
    // This holds a reference, so the dialog must outlive this object.
    ProgressDialog& dialog_;
    int pauseAtFile_;
    int started_ = 0;
};

} // namespace

TEST(ProgressDialog, ACopyOfKnownSizeShowsItsBarRateAndTimeLeft)
{
    test::TempDir dir;
    SelectionSet files;
    for (const char* name : {"a", "b", "c"})
        files.paths.push_back(dir.MakeFileWith(std::string("src/") + name, std::string(1 << 20, *name)));
    dir.MakeDir("dest");
    QWidget main;
    main.show();
    ProgressDialog dialog(&main);
    PausingProgress progress(dialog, 1); // as the second of three files starts
    test::ScriptedPrompter prompter;
    ConfirmReplacementDialog replace(&main);
    KeyState keys;
    CopyMove ops(prompter, replace, keys, progress);

    EXPECT_TRUE(ops.CopySelection(files, dir / "dest"));
    // The bar runs from 0 to 1000. When the second file starts, one of three equal files is done,
    // and 1000 / 3 gives 333.
    EXPECT_EQ(progress.barMaximum, 1000);
    EXPECT_EQ(progress.barValue, 333);
    // By the pause, 1 MB has been copied in about 1.1 s, a little under 1000 KB/s. At that rate
    // the remaining 2 MB take about 2.2 s, so the regex accepts 2 or 3 seconds to allow for
    // timing.
    EXPECT_TRUE(QRegularExpression(R"(^1\.0 MB of 3\.0 MB \(33%\), [0-9.]+ KB/s, [23] seconds left$)")
                    .match(progress.figures)
                    .hasMatch())
        << progress.figures.toStdString();
    // The counts line counts only finished files, so the file that has just started does not
    // appear in it yet.
    EXPECT_EQ(progress.counts, "1 file copied, 1.0 MB") << "the old line stays";
    EXPECT_FALSE(dialog.isVisible());
    // Pausing only delays the copy: all three files still arrive.
    EXPECT_EQ(test::NamesIn(dir / "dest").size(), 3u);
}
