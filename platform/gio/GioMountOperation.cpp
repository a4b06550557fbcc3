// SPDX-License-Identifier: GPL-3.0-or-later
#include "GioMountOperation.h"

namespace virlo {

GioMountOperation::State::~State()
{
    // Leave no copy of the password behind in freed memory.
    volatile char* bytes = password.data();
    for (size_t i = 0; i < password.size(); ++i)
        bytes[i] = 0;
}

GioMountOperation::GioMountOperation(Purpose purpose, const std::string* password, std::string user)
    : state_(std::make_shared<State>()), operation_(g_mount_operation_new())
{
    state_->purpose = purpose;
    state_->user = std::move(user);
    // A null password leaves hasPassword false, which selects the anonymous and guest answers in
    // OnAskPassword.
    if (password) {
        state_->hasPassword = true;
        state_->password = *password;
    }
    // The handler holds its own reference to the state: GIO may keep the operation past this object.
    g_signal_connect_data(operation_.get(), "ask-password", G_CALLBACK(OnAskPassword),
                          new std::shared_ptr<State>(state_),
                          [](gpointer data, GClosure*) { delete static_cast<std::shared_ptr<State>*>(data); },
                          GConnectFlags(0));
}

void GioMountOperation::OnAskPassword(GMountOperation* operation, const char*, const char* defaultUser,
                                      const char*, GAskPasswordFlags flags, gpointer data)
{
    State& state = **static_cast<std::shared_ptr<State>*>(data);
    // A second question means the server rejected the previous answer. `again` then skips every
    // answering branch, and the request is aborted as refused.
    const bool again = ++state.asks > 1;
    // The given password is used only when the server asks for one. The user name is sent only
    // when the server asks for it too.
    if (!again && state.hasPassword && (flags & G_ASK_PASSWORD_NEED_PASSWORD)) {
        if (flags & G_ASK_PASSWORD_NEED_USERNAME)
            g_mount_operation_set_username(operation, state.user.c_str());
        g_mount_operation_set_password(operation, state.password.c_str());
        // The password is never stored by the desktop's keyring.
        g_mount_operation_set_password_save(operation, G_PASSWORD_SAVE_NEVER);
        g_mount_operation_reply(operation, G_MOUNT_OPERATION_HANDLED);
        return;
    }
    // Anonymous logon is chosen only when no password was given and the server says it supports
    // it.
    if (!again && !state.hasPassword && (flags & G_ASK_PASSWORD_ANONYMOUS_SUPPORTED)) {
        g_mount_operation_set_anonymous(operation, TRUE);
        g_mount_operation_reply(operation, G_MOUNT_OPERATION_HANDLED);
        return;
    }
    if (!again && !state.hasPassword && state.purpose == Purpose::Browse) {
        // Listing shares offers no anonymous logon; the server's guest account does the same.
        g_mount_operation_set_username(operation, defaultUser ? defaultUser : "guest");
        g_mount_operation_set_password(operation, "");
        g_mount_operation_set_password_save(operation, G_PASSWORD_SAVE_NEVER);
        g_mount_operation_reply(operation, G_MOUNT_OPERATION_HANDLED);
        return;
    }
    // Refused() reports this to the caller; GioNetwork's OutcomeOf turns it into InvalidPassword.
    state.refused = true;
    g_mount_operation_reply(operation, G_MOUNT_OPERATION_ABORTED);
}

} // namespace virlo
