// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace virlo {

// Copies the extended attributes of the open file or directory `from` to `to`, each one that the
// target takes: a file system without extended attributes, or a namespace this user may not write
// (trusted.*, security.* without privilege), leaves those out without an error, as `cp -a` does.
void CopyExtendedAttributes(int from, int to);

} // namespace virlo
