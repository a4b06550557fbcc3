// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <string>

namespace virlo {

class Launcher;

// The icon that stands for a file: an ".ico" file itself, a program's theme icon, a document's
// type icon or its program's (Launcher::FileIconName). A null icon when none can be found; callers
// then show the program's own generic file icon.
QIcon FileIcon(const Launcher& launcher, const std::string& path);

// The icon of an icon name as desktop entries give it: a full path to an image, or a theme name.
QIcon IconNamed(const std::string& iconName);

} // namespace virlo
