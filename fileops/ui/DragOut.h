// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMimeData>
#include <memory>

class QPoint;
class QWidget;

namespace virlo {

class Prompter;
class SelectionSet;
struct Settings;

// The data of a drag of the selected files out of the view: their paths as "text/uri-list", in
// the selection's order.
std::unique_ptr<QMimeData> DragOutData(const SelectionSet& selection);

// A Ctrl (copy) or Shift (`move`) drag of the selected files released over another window at
// `globalPoint`: first the drop question (when COPY or MOVE asks for it), then a standard drag of
// their paths, offering a copy only, delivered to whatever window lies at that point. The drag's
// data stays alive until the receiver has fetched it (the platform's drag owns it from then on).
// The selection stays as it is. Nothing happens without selected files or after "No".
void SendDroppedFiles(QWidget* source, const SelectionSet& selection, Prompter& prompter, const Settings& settings,
                      bool move, const QPoint& globalPoint);

} // namespace virlo
