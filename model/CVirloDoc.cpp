// SPDX-License-Identifier: GPL-3.0-or-later
#include "CVirloDoc.h"

namespace virlo {

CVirloDoc::CVirloDoc(const std::optional<std::string>& rootPath)
{
    tree_.ResetToRoot(rootPath);
    // Read back from the tree, so this is the normalised path the root node was actually read at.
    rootPath_ = tree_.Root()->path;
}

} // namespace virlo
