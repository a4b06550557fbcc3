// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMimeData>
#include <memory>

class QWidget;

namespace virlo {

class Prompter;
class SelectionSet;
struct Settings;

// The data of a drag of the selected files out of the view: their paths as "text/uri-list", in
// the selection's order.
std::unique_ptr<QMimeData> DragOutData(const SelectionSet& selection);

// A Ctrl (copy) or Shift (`move`) drag of the selected files that has left the view: after the
// drop question (when COPY or MOVE asks for it) a standard drag of their paths starts from
// `source`, offering a copy only, and runs until it is dropped somewhere. The selection stays as it
// is. Nothing happens without selected files or after "No".
void SendDroppedFiles(QWidget* source, const SelectionSet& selection, Prompter& prompter, const Settings& settings,
                      bool move);

} // namespace virlo
