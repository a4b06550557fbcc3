// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QDialog;
class QHBoxLayout;

namespace virlo {

// The button row every options dialog shares: "Apply" (the default button), "Defaults" (loads the
// built-in values into the controls only) and "Cancel" (rejects). The caller adds the returned row
// to its layout and may put buttons of its own in front.
QHBoxLayout* MakeOptionsButtons(QDialog* dialog, const std::function<void()>& onApply,
                                const std::function<void()>& onDefaults);

} // namespace virlo
