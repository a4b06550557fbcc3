// SPDX-License-Identifier: GPL-3.0-or-later
#include "RawNameEdit.h"

#include <QFile>

namespace virlo {

void RawNameEdit::SetBytes(const std::string& bytes)
{
    bytes_ = bytes;
    // The decoded text is remembered so that Bytes can tell whether the user changed it.
    shown_ = QFile::decodeName(QByteArray::fromStdString(bytes));
    setText(shown_);
}

std::string RawNameEdit::Bytes() const
{
    // While the text still equals the text that was set, the original bytes come back; otherwise
    // the edited text is encoded.
    return text() == shown_ ? bytes_ : QFile::encodeName(text()).toStdString();
}

} // namespace virlo
