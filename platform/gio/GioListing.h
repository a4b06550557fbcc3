// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GioMountOperation.h"
#include "GioPtr.h"
#include "NetworkProvider.h"

namespace virlo {

// One asynchronous listing of a network container through GVfs: enumerate it; when it is not
// mounted yet, mount it anonymously and enumerate again; read its children in batches. After
// `timeoutMs` the listing gives up: `done` gets what was found by then, and the GIO call still out
// is cancelled. The object owns itself and goes once `done` was called and no GIO call is out.
class GioListing {
public:
    // Starts the listing; returns (a reference to) the cancellable that stops it early.
    static GObjectPtr<GCancellable> Start(const std::string& containerUri, int containerType, int timeoutMs,
                                          NetworkProvider::Listed done);

    // The address a child of the container stands for, with its kind; nullopt for children that are
    // no resource of ours (administrative shares, other protocols' servers, the network's own root).
    static std::optional<NetworkItem> ItemOf(const std::string& containerUri, int containerType,
                                             GFileInfo* child);

private:
    GioListing(const std::string& containerUri, int containerType, NetworkProvider::Listed done);

    void Enumerate();
    void NextBatch();
    // Calls `done` (once); the object goes when no GIO call is out any more.
    void Finish();
    // A GIO callback arrived: false when the listing had already finished (the object is gone then).
    bool Returned();

    static void OnEnumerated(GObject* source, GAsyncResult* result, gpointer self);
    static void OnMounted(GObject* source, GAsyncResult* result, gpointer self);
    static void OnBatch(GObject* source, GAsyncResult* result, gpointer self);
    static gboolean OnTimeout(gpointer self);

    std::string uri_;
    int type_;
    GObjectPtr<GFile> file_;
    GObjectPtr<GCancellable> cancellable_;
    GObjectPtr<GFileEnumerator> enumerator_;
    GioMountOperation anonymous_;
    NetworkProvider::Listed done_;
    std::vector<NetworkItem> items_;
    guint timer_ = 0;
    bool callOut_ = false;
    bool mountTried_ = false;
    bool finished_ = false;
};

// The address without a trailing "/" (but "smb://" stays as it is).
std::string WithoutTrailingSlash(std::string uri);

} // namespace virlo
