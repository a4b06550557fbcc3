// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileError.h"

#include <cerrno>

namespace virlo {

// Each errno value not listed, such as EEXIST or ENOENT, falls to Other, and 0 alone gives None.
// For example, EDQUOT (a quota reached) counts as DiskFull.
FileError ClassifyError(int error)
{
    switch (error) {
    case 0:
        return FileError::None;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileError::DiskFull;
    case ENAMETOOLONG:
    case EILSEQ:
    case EINVAL:
        return FileError::InvalidName;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileError::AccessDenied;
    default:
        return FileError::Other;
    }
}

} // namespace virlo
