// SPDX-License-Identifier: GPL-3.0-or-later
#include "DragOut.h"

#include "DroppedFiles.h"
#include "SelectionSet.h"
#include "UriList.h"

#include <QDrag>
#include <QWidget>

namespace virlo {

std::unique_ptr<QMimeData> DragOutData(const SelectionSet& selection)
{
    auto data = std::make_unique<QMimeData>();
    data->setData("text/uri-list", QByteArray::fromStdString(UriListOf(selection.paths)));
    return data;
}

void SendDroppedFiles(QWidget* source, const SelectionSet& selection, Prompter& prompter, const Settings& settings,
                      bool move)
{
    if (selection.FileCount() == 0 || !ConfirmDragOut(prompter, settings, move))
        return;
    auto* drag = new QDrag(source); // the drag owns its data; the source widget owns the drag
    drag->setMimeData(DragOutData(selection).release());
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    drag->deleteLater();
}

} // namespace virlo
