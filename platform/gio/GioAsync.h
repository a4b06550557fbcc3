// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GioPtr.h"

#include <memory>
#include <string>

namespace virlo {

// One asynchronous GIO call waited for with a time limit: hand Cancellable(), Callback and Token()
// to the g_…_async function, then Wait(). The result outlives the callback, so the matching
// g_…_finish runs after Wait returns. A call still running when the limit passes (or when this
// object goes) is cancelled; its late callback only drops its reference to the shared state.
class GioAsync {
public:
    explicit GioAsync(int timeoutMs);
    ~GioAsync();
    GioAsync(const GioAsync&) = delete;
    GioAsync& operator=(const GioAsync&) = delete;

    GCancellable* Cancellable() const { return cancellable_.get(); }
    // The user data for Callback: a reference to the state, released by Callback.
    gpointer Token();
    static void Callback(GObject* source, GAsyncResult* result, gpointer token);

    // Dispatches events until the call finishes; its result (owned here), or nullptr after the time
    // limit.
    GAsyncResult* Wait();
    // The text a call that ran out of time reports.
    std::string TimeoutMessage() const;
    // The error's message (frees the error).
    static std::string Message(GError* error);

private:
    struct State {
        bool done = false;
        GObjectPtr<GAsyncResult> result;
    };
    std::shared_ptr<State> state_;
    GObjectPtr<GCancellable> cancellable_;
    int timeoutMs_;
};

} // namespace virlo
