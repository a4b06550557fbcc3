// SPDX-License-Identifier: GPL-3.0-or-later
#include "DragOut.h"

#include "DroppedFiles.h"
#include "SelectionSet.h"
#include "UriList.h"

#include <QCoreApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace virlo {

namespace {

// How long the receiver has to answer that it takes the drop before the drag is given up.
constexpr int kReceiverAnswerMilliseconds = 3000;

void PostPointer(QWindow* window, QEvent::Type type, const QPoint& globalPoint)
{
    const QPointF local = window->mapFromGlobal(globalPoint);
    const bool release = type == QEvent::MouseButtonRelease;
    QCoreApplication::postEvent(window, new QMouseEvent(type, local, local, QPointF(globalPoint),
                                                        release ? Qt::LeftButton : Qt::NoButton,
                                                        release ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier));
}

} // namespace

std::unique_ptr<QMimeData> DragOutData(const SelectionSet& selection)
{
    auto data = std::make_unique<QMimeData>();
    data->setData("text/uri-list", QByteArray::fromStdString(UriListOf(selection.paths)));
    return data;
}

void SendDroppedFiles(QWidget* source, const SelectionSet& selection, Prompter& prompter, const Settings& settings,
                      bool move, const QPoint& globalPoint)
{
    if (selection.FileCount() == 0 || !ConfirmDragOut(prompter, settings, move))
        return;
    QWindow* window = source->window()->windowHandle();
    if (!window)
        return;
    // The question came first, so the button is up: the drag is led to the drop point by pointer
    // events of its own, and released there once the receiver has said it takes the files (or it
    // never does, which cancels the drag).
    auto* drag = new QDrag(source);
    drag->setMimeData(DragOutData(selection).release());
    bool released = false;
    auto release = [window, globalPoint, &released] {
        if (!released)
            PostPointer(window, QEvent::MouseButtonRelease, globalPoint);
        released = true;
    };
    QObject::connect(drag, &QDrag::actionChanged, drag, [release](Qt::DropAction action) {
        if (action != Qt::IgnoreAction)
            release();
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, release);
    giveUp.start(kReceiverAnswerMilliseconds);
    PostPointer(window, QEvent::MouseMove, globalPoint);
    // Not deleted here: a receiver on another X11 client fetches the paths after the drop, and the
    // platform deletes the drag once it has (the source widget deletes it at the latest).
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    QObject::disconnect(drag, &QDrag::actionChanged, nullptr, nullptr);
}

} // namespace virlo
