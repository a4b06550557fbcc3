// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutInfo.h"

#include "SystemInfo.h"

namespace virlo {

// Divides by 1024, dropping any remainder, then adds commas. For example, 1,234,567,890 bytes
// becomes 1205632, then "1,205,632 KB". An empty optional gives "Unavailable".
std::string KilobytesText(std::optional<uint64_t> bytes)
{
    if (!bytes)
        return "Unavailable";
    std::string digits = std::to_string(*bytes / 1024);
    // Commas go in from the right, so the earlier positions do not shift. The loop stops before
    // position 0, so "123456" becomes "123,456" with no leading comma.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return digits + " KB";
}

AboutInfo AboutInfo::For(const std::string& rootPath)
{
    // Fields are filled in declaration order: program, version, memory, freeSpace, rootPath.
    return {"VIRLO - 3D File Manager", VIRLO_VERSION, KilobytesText(TotalMemoryBytes()),
            KilobytesText(FreeSpaceBytes(rootPath)), rootPath};
}

} // namespace virlo
