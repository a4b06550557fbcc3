// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConfirmDeletionForm.h"

namespace virlo {

// ProceedWithoutFurtherConfirmations also sets proceeded_, so any form that has not proceeded
// answers Cancel, whatever the other flag says.
DeletionAnswer ConfirmDeletionForm::Answer() const
{
    if (!proceeded_)
        return DeletionAnswer::Cancel;
    return noFurtherConfirmations_ ? DeletionAnswer::ProceedWithoutFurtherConfirmations : DeletionAnswer::Proceed;
}

} // namespace virlo
