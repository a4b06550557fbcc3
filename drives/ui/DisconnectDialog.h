// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "NetworkConnections.h"

#include <QDialog>

class QListWidget;

namespace virlo {

class Prompter;

// "Disconnect Network Drive": the program's live connections (letter, share and server), "OK"
// (or a double-click) unmounts the chosen one and forgets its letter, "Cancel" leaves them. A
// connection that cannot be unmounted (a file on it still open) says why and stays.
class DisconnectDialog : public QDialog {
    Q_OBJECT
public:
    DisconnectDialog(NetworkConnections& connections, Prompter& prompter, QWidget* parent = nullptr);

    QListWidget* List() const { return list_; }

private:
    void Disconnect(int row);

    NetworkConnections& connections_;
    Prompter& prompter_;
    std::vector<NetworkConnections::Connection> live_;
    QListWidget* list_;
};

} // namespace virlo
