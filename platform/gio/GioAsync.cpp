// SPDX-License-Identifier: GPL-3.0-or-later
#include "GioAsync.h"

#include "GlibWait.h"

namespace virlo {

GioAsync::GioAsync(int timeoutMs)
    : state_(std::make_shared<State>()), cancellable_(g_cancellable_new()), timeoutMs_(timeoutMs)
{
}

GioAsync::~GioAsync()
{
    // Only an unfinished call is cancelled. Its callback can still arrive later and finds the
    // state alive through the reference its token holds.
    if (!state_->done)
        g_cancellable_cancel(cancellable_.get());
}

gpointer GioAsync::Token()
{
    // The heap copy of the shared_ptr keeps State alive for the callback even when this object is
    // gone first. Callback deletes it, so each token must go to exactly one async call.
    return new std::shared_ptr<State>(state_);
}

void GioAsync::Callback(GObject*, GAsyncResult* result, gpointer token)
{
    std::unique_ptr<std::shared_ptr<State>> state(static_cast<std::shared_ptr<State>*>(token));
    (*state)->result.reset(G_ASYNC_RESULT(g_object_ref(result)));
    (*state)->done = true;
}

GAsyncResult* GioAsync::Wait()
{
    // On timeout the call is cancelled, but its callback may still run later; it only writes into
    // the shared state.
    if (!WaitForGlib(timeoutMs_, [this] { return state_->done; })) {
        g_cancellable_cancel(cancellable_.get());
        return nullptr;
    }
    return state_->result.get();
}

std::string GioAsync::TimeoutMessage() const
{
    return "No answer within " + std::to_string(timeoutMs_ / 1000) + " seconds.";
}

std::string GioAsync::Message(GError* error)
{
    GErrorPtr owned(error);
    return owned ? std::string(owned->message) : std::string();
}

} // namespace virlo
