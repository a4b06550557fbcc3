// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConfirmReplacementDialog.h"

#include "FileOpsTexts.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace virlo {

ConfirmReplacementDialog::ConfirmReplacementDialog(QWidget* parent)
    : QDialog(parent),
      path_(new QLineEdit(this)),
      replace_(new QPushButton(texts::kReplaceButton, this)),
      cancel_(new QPushButton(texts::kCancelButton, this)),
      replaceAll_(new QPushButton(texts::kReplaceAllButton, this)),
      skip_(new QPushButton(texts::kSkipButton, this))
{
    setWindowTitle(texts::kReplaceTitle);
    auto* text = new QLabel(texts::kReplaceText, this);
    text->setWordWrap(true);
    path_->setReadOnly(true);
    path_->setMinimumWidth(420);
    // Replace is the default button, so pressing Enter picks the single Replace rather than
    // Replace All.
    replace_->setDefault(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(text, 0, 0, 1, 2);
    layout->addWidget(path_, 1, 0, 1, 2);
    layout->addWidget(replace_, 2, 0);
    layout->addWidget(cancel_, 2, 1);
    layout->addWidget(replaceAll_, 3, 0);
    layout->addWidget(skip_, 3, 1);

    // Every button goes through Finish, which stores the answer in the form before closing, so
    // AskReplace can read it once exec returns.
    connect(replace_, &QPushButton::clicked, this, [this] { Finish(ReplaceAnswer::Replace); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Finish(ReplaceAnswer::Cancel); });
    connect(replaceAll_, &QPushButton::clicked, this, [this] { Finish(ReplaceAnswer::ReplaceAll); });
    connect(skip_, &QPushButton::clicked, this, [this] { Finish(ReplaceAnswer::Skip); });
}

ReplaceAnswer ConfirmReplacementDialog::AskReplace(const std::string& targetPath)
{
    // A new form for each question, so an answer given for an earlier file cannot carry over to
    // this one.
    form_ = ConfirmReplacementForm(targetPath);
    // decodeName turns the path's bytes into text with the file-name encoding, for display only;
    // the form keeps the bytes.
    path_->setText(QFile::decodeName(QByteArray::fromStdString(targetPath)));
    replace_->setFocus();
    // exec blocks until done is called; Escape or the close button reach QDialog::reject, not
    // Finish, so the answer stays as the new form set it.
    exec();
    return form_.Answer();
}

void ConfirmReplacementDialog::Finish(ReplaceAnswer answer)
{
    form_.Choose(answer);
    // The result code comes from the form, but AskReplace ignores exec's return and reads Answer()
    // instead.
    done(form_.ResultCode());
}

} // namespace virlo
