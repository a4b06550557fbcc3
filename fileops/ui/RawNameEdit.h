// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <string>

namespace virlo {

// A line edit for a file name or path held as the kernel's bytes. Bytes that are not valid UTF-8
// cannot survive decoding and encoding again, so while the text is the one set, Bytes() gives the
// original bytes back; typed text is encoded.
class RawNameEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit RawNameEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

    void SetBytes(const std::string& bytes);
    std::string Bytes() const;

private:
    std::string bytes_;
    QString shown_;
};

} // namespace virlo
