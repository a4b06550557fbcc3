// SPDX-License-Identifier: GPL-3.0-or-later
#include "SceneCanvas.h"
#include "UriList.h"
#include "ViewFixture.h"

#include <QProcess>
#include <QTest>

using namespace virlo;

namespace {

// Drags the selected files out of a real view onto a window of another process, which reports
// what it received.
// Each test's receiver has a place of its own at the right of the screen, clear of the windows
// other tests running beside it on the same display open.
class DragOutTest : public test::ViewFixture {
protected:
    void StartReceiver(QRect place)
    {
        receiverPlace = place;
        receiver.start(QStringLiteral(VIRLO_DROP_RECEIVER),
                       {QString::number(place.x()), QString::number(place.y()), QString::number(place.width()),
                        QString::number(place.height()), "20"});
        ASSERT_TRUE(receiver.waitForStarted(10000));
        ASSERT_TRUE(receiver.waitForReadyRead(15000));
        ASSERT_EQ(receiver.readLine().trimmed(), "ready");
    }

    // Selected: two files, in the order they were picked.
    std::vector<std::string> SelectTwoFiles()
    {
        Show();
        view->move(0, 0);
        const std::vector<std::string> paths = {tree / "sub/b.txt", tree / "sub/a.txt"};
        view->Selection().Clear();
        view->Selection().paths = paths;
        return paths;
    }

    // A Ctrl or Shift release of the left button over the receiver's middle: the canvas has the
    // pointer while the button is down, so the release reaches it wherever it happens.
    void ReleaseOverReceiver(Qt::KeyboardModifier modifier)
    {
        const QPoint local = view->Canvas()->mapFromGlobal(receiverPlace.center());
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(local), QPointF(receiverPlace.center()),
                            Qt::LeftButton, Qt::NoButton, modifier);
        QApplication::sendEvent(view->Canvas(), &release);
    }

    // The receiver fetches the paths after the drop, from this process's event loop, which runs
    // meanwhile.
    QByteArray Received()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return receiver.state() == QProcess::NotRunning; }, 15000));
        return receiver.readAllStandardOutput();
    }

    QProcess receiver;
    QRect receiverPlace;
};

} // namespace

TEST_F(DragOutTest, AnotherProgramReceivesTheExactPathsAfterTheQuestion)
{
    StartReceiver(QRect(1360, 60, 220, 220));
    const std::vector<std::string> paths = SelectTwoFiles();
    prompter.fallback = Prompter::Answer::Yes;
    ReleaseOverReceiver(Qt::ControlModifier);

    EXPECT_EQ(Received().toStdString(), UriListOf(view->Selection().paths));
    EXPECT_EQ(receiver.exitCode(), 0);
    ASSERT_EQ(prompter.shown.size(), 1u) << "COPY=1: asked before the drag starts";
    EXPECT_EQ(prompter.shown[0].text,
              "Are you sure that you want to copy the selected file(s) to the directory under the drop point?");
    EXPECT_EQ(view->Selection().paths, paths) << "the selection stays";
}

TEST_F(DragOutTest, NoToTheQuestionHandsNothingOver)
{
    StartReceiver(QRect(1360, 900, 220, 220));
    SelectTwoFiles();
    prompter.fallback = Prompter::Answer::No;
    ReleaseOverReceiver(Qt::ShiftModifier);
    receiver.kill();
    receiver.waitForFinished(5000);
    EXPECT_EQ(receiver.readAllStandardOutput(), QByteArray());
    EXPECT_EQ(prompter.shown.size(), 1u);
}
