// SPDX-License-Identifier: GPL-3.0-or-later
// Another program for the drag-out tests: a window that takes drops. It prints "ready" once it is
// on the screen, then the exact bytes of the first drop's "text/uri-list" (fetched the way any X11
// receiver fetches them, after the drop), and ends. Without a drop it ends with code 3.
//   virlo_drop_receiver X Y W H SECONDS
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class Receiver : public QWidget {
public:
    Receiver() { setAcceptDrops(true); }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (event->mimeData()->hasFormat("text/uri-list"))
            event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent* event) override
    {
        const QByteArray list = event->mimeData()->data("text/uri-list");
        event->acceptProposedAction();
        std::fwrite(list.constData(), 1, size_t(list.size()), stdout);
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }
    void showEvent(QShowEvent*) override
    {
        QTimer::singleShot(200, this, [] {
            std::puts("ready");
            std::fflush(stdout);
        });
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 6)
        return 2;
    Receiver receiver;
    receiver.setWindowTitle(QStringLiteral("drop receiver"));
    receiver.setGeometry(atoi(argv[1]), atoi(argv[2]), atoi(argv[3]), atoi(argv[4]));
    receiver.show();
    QTimer::singleShot(atoi(argv[5]) * 1000, &app, [] { QCoreApplication::exit(3); });
    return app.exec();
}
