// SPDX-License-Identifier: GPL-3.0-or-later
#include "DetailLine.h"

#include "CalendarTime.h"
#include "FileEntry.h"

#include <cinttypes>
#include <cstdio>

namespace virlo {

std::string DetailLine(const FileEntry& entry)
{
    const LocalDate written = LocalDateOf(entry.LastWriteTime());
    // 160 bytes hold two 20-digit sizes, the date and every flag with room to spare; snprintf
    // would cut a longer line short, not overrun the buffer.
    char text[160];
    // A 5000-byte hidden archive shows "5000 Bytes (4 K)  …  Hid,R/W,Arc": K rounds down, and
    // exactly one of "R/O," and "R/W," always appears.
    std::snprintf(text, sizeof text, "%" PRIu64 " Bytes (%" PRIu64 " K)  %d-%d-%d  %s%s%s%s",
                  entry.Size(), entry.Size() / 1024, written.month, written.day, written.year,
                  entry.IsHidden() ? "Hid," : "", entry.IsSystem() ? "Sys," : "",
                  entry.IsReadOnly() ? "R/O," : "R/W,", entry.IsArchive() ? "Arc" : "");
    return text;
}

std::string ListDetailLine(const FileEntry& entry)
{
    return "   " + DetailLine(entry);
}

} // namespace virlo
