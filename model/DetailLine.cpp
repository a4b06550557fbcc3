// SPDX-License-Identifier: GPL-3.0-or-later
#include "DetailLine.h"

#include "FileEntry.h"

#include <cinttypes>
#include <cstdio>
#include <ctime>

namespace virlo {

std::string DetailLine(const FileEntry& entry)
{
    const std::time_t written = entry.LastWriteTime();
    std::tm fields {};
    ::localtime_r(&written, &fields);
    char text[160];
    std::snprintf(text, sizeof text, "%" PRIu64 " Bytes (%" PRIu64 " K)  %d-%d-%d  %s%s%s%s",
                  entry.Size(), entry.Size() / 1024, fields.tm_mon + 1, fields.tm_mday,
                  fields.tm_year + 1900, entry.IsHidden() ? "Hid," : "",
                  entry.IsSystem() ? "Sys," : "", entry.IsReadOnly() ? "R/O," : "R/W,",
                  entry.IsArchive() ? "Arc" : "");
    return text;
}

std::string ListDetailLine(const FileEntry& entry)
{
    return "   " + DetailLine(entry);
}

} // namespace virlo
