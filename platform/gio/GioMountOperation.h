// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GioPtr.h"

#include <memory>
#include <string>

namespace virlo {

// A GMountOperation that answers a server's questions without asking anyone: with the user name and
// password it was given, else anonymously where the server allows it; for browsing a server's
// shares, where the server offers no anonymous logon, as its guest (the user GVfs proposes, no
// password). A question it cannot answer, or the same question again (the answer was refused), is
// declined and noted as Refused. The password lives in this object and in GIO's operation only,
// and is wiped when they go.
class GioMountOperation {
public:
    enum class Purpose { Connect, Browse };

    // `password` null: anonymous (or, for browsing, as a guest).
    GioMountOperation(Purpose purpose, const std::string* password, std::string user);

    GMountOperation* Get() const { return operation_.get(); }
    // The server wanted credentials this operation could not give, or refused the ones it gave.
    bool Refused() const { return state_->refused; }

private:
    struct State {
        Purpose purpose = Purpose::Connect;
        bool hasPassword = false;
        std::string password;
        std::string user;
        int asks = 0;
        bool refused = false;
        ~State();
    };
    static void OnAskPassword(GMountOperation* operation, const char* message, const char* defaultUser,
                              const char* defaultDomain, GAskPasswordFlags flags, gpointer state);

    std::shared_ptr<State> state_;
    GObjectPtr<GMountOperation> operation_;
};

} // namespace virlo
