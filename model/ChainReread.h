// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DirectoryChanges.h"

namespace virlo {

class DriveTree;

// Brings the opened chain up to date after other programs changed its directories on disk.
// First every node follows the renames: a node whose directory was renamed where it stands (same
// parent) keeps its place under the new name, with every node below it. Then, from the root
// down, each node whose directory changed is read again (RereadNode: marks survive by name), and
// the box of a re-read node in its parent gets a fresh summary. A node whose directory is no
// longer a subdirectory of the node above (removed, moved away, replaced by a file) ends the
// chain there, with everything below it.
// Returns whether any node was read again or cut off; false leaves the tree as it was.
bool RereadChangedNodes(DriveTree& tree, const DirectoryChanges& changes);

} // namespace virlo
