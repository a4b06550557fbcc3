// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialogButtonBox>
#include <functional>

namespace virlo {

// The button row every options dialog shares: "Apply" (accepts), "Defaults" (loads the built-in
// values into the controls only) and "Cancel".
QDialogButtonBox* MakeOptionsButtons(QDialog* dialog, const std::function<void()>& onDefaults);

} // namespace virlo
