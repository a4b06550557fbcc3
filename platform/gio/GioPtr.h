// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gio/gio.h>

#include <memory>
#include <string>

namespace virlo {

// Owning pointers for what GLib hands out: a GObject reference dropped with g_object_unref, a
// string or block freed with g_free, an error freed with g_error_free.
struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GFree {
    void operator()(gpointer block) const { g_free(block); }
};
using GCharPtr = std::unique_ptr<char, GFree>;

struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

// A string GLib allocated, copied and freed; "" for none.
inline std::string TakeString(char* text)
{
    GCharPtr owned(text);
    return owned ? std::string(owned.get()) : std::string();
}

} // namespace virlo
