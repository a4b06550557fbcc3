// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;

namespace virlo {

// "Graphics Card and Driver Capabilities": the fixed explanation, the list of `lines` in the
// order given (never sorted) and OK. It changes nothing.
class GraphicsCapabilitiesDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kExplanation =
        "This list shows which features your video card and video driver can process directly.  VIRLO uses "
        "the OpenGL 32 bit graphics library, which will take full advantage of the processing power of your "
        "graphics system to unload your CPU.";

    explicit GraphicsCapabilitiesDialog(const std::vector<std::string>& lines, QWidget* parent = nullptr);

    QListWidget* List() const { return list_; }

private:
    QListWidget* list_;
};

} // namespace virlo
