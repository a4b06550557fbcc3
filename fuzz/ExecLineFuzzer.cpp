// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the Exec line parser: desktop entries and open commands come from
// packages and from the user. A valid line has a plain program first, means the same once written
// out and parsed again, and puts the file only where its codes say (or last).
#include "ExecLine.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using virlo::ExecLine;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // A first line, when there are two, holds the entry's icon, name and location, split by "|".
    const size_t newline = bytes.find('\n');
    const std::string exec = newline == std::string::npos ? bytes : bytes.substr(newline + 1);
    ExecLine::EntryFields entry;
    if (newline != std::string::npos) {
        const std::string fields = bytes.substr(0, newline);
        const size_t a = fields.find('|'), b = a == std::string::npos ? a : fields.find('|', a + 1);
        entry.icon = fields.substr(0, a);
        entry.name = a == std::string::npos ? "" : fields.substr(a + 1, b - a - 1);
        entry.location = b == std::string::npos ? "" : fields.substr(b + 1);
    }

    const std::optional<ExecLine> line = ExecLine::Parse(exec);
    if (!line)
        return 0;
    if (line->Program().empty() || line->Program().find('=') != std::string::npos)
        std::abort();
    if (ExecLine::Parse(line->Text()) != line)
        std::abort();
    const ExecLine filled = line->WithEntryFields(entry);
    if (ExecLine::Parse(filled.Text()) != filled)
        std::abort();

    const std::string file = "/tmp/a file \"with\" $(odd) %f bytes\xff";
    const std::vector<std::string> arguments = line->ArgumentsFor(file, entry);
    if (arguments.empty() || arguments.front() != line->Program() || filled.ArgumentsFor(file) != arguments)
        std::abort();
    if (!line->HasFileCode() && arguments.back() != file)
        std::abort();
    return 0;
}
