// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace virlo {

// The "Browse" file-open dialog of the sound and music dialogs: an existing file, starting in the
// directory of `current`, with `filter` ("Wave Files (*.WAV);;All Files (*.*)") and
// `defaultSuffix` for a name typed without one. Empty when the user cancels.
QString ChooseFileToOpen(QWidget* parent, const QString& current, const QString& filter,
                         const QString& defaultSuffix);

} // namespace virlo
