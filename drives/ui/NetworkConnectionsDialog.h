// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "NetworkConnectionsForm.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace virlo {

// "Network Connections": the network as an owner-drawn list that fills while it is being listed
// (each container above its contents, indented by kind, with its icon, the chosen line outlined in
// blue), "Assign Link To Drive Letter:" with the free letters, an address field where a server can
// be added by its address, "OK" (or a double-click on a line) and "Cancel". "OK" connects the chosen
// share and closes; a failure is reported and the dialog stays.
class NetworkConnectionsDialog : public QDialog {
    Q_OBJECT
public:
    NetworkConnectionsDialog(NetworkConnections& connections, NetworkProvider& provider, Prompter& prompter,
                             QWidget* parent = nullptr);

    QListWidget* List() const { return list_; }
    QComboBox* Letters() const { return letters_; }
    QLineEdit* Address() const { return address_; }
    NetworkConnectionsForm& Form() { return form_; }
    // The entries in the order the list shows them.
    const std::vector<NetResourceEntry>& Shown() const { return shown_; }

private:
    void BuildControls();
    // Shows the enumeration as it stands, from its last entry to its first, keeping the chosen line.
    void Refill();
    void Ok(int row);
    void AddAddress();
    int IndentOf(unsigned displayType) const;

    NetworkConnectionsForm form_;
    std::vector<NetResourceEntry> shown_;
    QListWidget* list_ = nullptr;
    QComboBox* letters_ = nullptr;
    QLineEdit* address_ = nullptr;
};

} // namespace virlo
