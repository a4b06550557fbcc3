// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QMimeData;

namespace virlo {

class CopyMove;
class Prompter;
struct Settings;

// The "text/uri-list" of a drag or drop as raw bytes ("" when it carries none). The view accepts a
// drag that has one.
std::string DroppedUriList(const QMimeData& data);

// Files dropped onto the view from any program: the local files of the drop's "text/uri-list" are
// copied into `destination` (the directory under the drop point) in drop order, with the usual
// replace question. Other URLs are left out. Returns CopySelection's result; false when the drop
// held no local file.
bool CopyDroppedFiles(CopyMove& copyMove, const std::string& uriList, const std::string& destination);

// The question before selected files are dragged out of the view to another program: asked when
// the drag is a copy (Ctrl) and COPY is 1, or a move (Shift) and MOVE is 1. True to start the drag.
// The other program receives the paths to copy, so a move drag also leaves the sources in place.
bool ConfirmDragOut(Prompter& prompter, const Settings& settings, bool move);

} // namespace virlo
