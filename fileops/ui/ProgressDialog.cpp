// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgressDialog.h"

#include "FileOpsTexts.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace virlo {

namespace {

// Often enough for smooth painting and a prompt Cancel, rarely enough to cost nothing.
constexpr int64_t kPumpIntervalMs = 40;

// Decides which events are held back from the program's other windows while an operation runs.
bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::Drop:
        return true;
    default:
        return false; // key releases pass, so the program's key state never sticks
    }
}

} // namespace

ProgressDialog::ProgressDialog(QWidget* parent)
    : QDialog(parent),
      form_([this] { return clock_.isValid() ? clock_.elapsed() : 0; }),
      file_(new QLabel(this)),
      counts_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      figures_(new QLabel(this)),
      cancel_(new QPushButton(texts::kCancelButton, this))
{
    // The dialog is modal so that eventFilter lets its own input through, Cancel included.
    setModal(true);
    file_->setTextFormat(Qt::PlainText);
    file_->setMinimumWidth(420);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(file_);
    layout->addWidget(counts_);
    bar_->setTextVisible(false); // the figures below say it in words
    layout->addWidget(bar_);
    layout->addWidget(figures_);
    layout->addWidget(cancel_, 0, Qt::AlignHCenter);
    // Cancel only records a request; the operation sees it through Counting's return value or
    // TakeCancel.
    connect(cancel_, &QPushButton::clicked, this, [this] { form_.RequestCancel(); });
}

void ProgressDialog::Begin(Kind kind)
{
    clock_.start();
    form_.Begin(kind);
    // With lastPump_ at -40, now minus lastPump_ is at least 40 even at elapsed 0, so the first
    // Pump runs.
    lastPump_ = -kPumpIntervalMs; // the first file already lets events through
    running_ = true;
    // The filter is application-wide and must be removed by End; Begin and End have to come in
    // pairs.
    qApp->installEventFilter(this);
}

bool ProgressDialog::Counting(uint64_t files, uint64_t bytes)
{
    form_.Counting(files, bytes);
    Pump();
    // Returns false once Cancel was requested, so the caller can stop counting early.
    return !form_.CancelRequested();
}

void ProgressDialog::SetTotal(uint64_t files, uint64_t bytes)
{
    form_.SetTotal(files, bytes);
    Pump();
}

void ProgressDialog::StartFile(const std::string& path)
{
    form_.StartFile(path);
    Pump();
}

void ProgressDialog::AddBytes(uint64_t bytes)
{
    form_.AddBytes(bytes);
    Pump();
}

void ProgressDialog::FinishFile()
{
    // No Pump here; the next StartFile or AddBytes lets events through.
    form_.FinishFile();
}

void ProgressDialog::End()
{
    running_ = false;
    // The dialog is only hidden, not destroyed, so the same one serves the next operation.
    qApp->removeEventFilter(this);
    hide();
}

bool ProgressDialog::TakeCancel()
{
    return form_.TakeCancel();
}

void ProgressDialog::reject()
{
    form_.RequestCancel();
}

void ProgressDialog::Pump()
{
    const int64_t now = clock_.elapsed();
    // Throttles event pumping: after a pump at 100 ms, a call at 130 ms returns at once and one at
    // 140 ms pumps.
    if (now - lastPump_ < kPumpIntervalMs)
        return;
    lastPump_ = now;
    // The form decides when the dialog first appears; once visible it stays until End.
    if (!isVisible() && form_.ShouldShow())
        show();
    if (isVisible())
        Refresh();
    // Runs pending events, paint and the Cancel click included, while the operation keeps the UI
    // thread.
    QCoreApplication::processEvents();
}

void ProgressDialog::Refresh()
{
    setWindowTitle(QString::fromStdString(form_.Title()));
    const QString file = QFile::decodeName(QByteArray::fromStdString(form_.CurrentFile()));
    // Eliding in the middle keeps both the start of the path and the file name visible within the
    // label's width.
    file_->setText(file_->fontMetrics().elidedText(file, Qt::ElideMiddle, file_->width()));
    counts_->setText(QString::fromStdString(form_.CountsLine()));
    if (const std::optional<int> permille = form_.Permille()) {
        bar_->setRange(0, 1000);
        bar_->setValue(*permille);
    } else {
        // A range of 0 to 0 makes the bar a busy indicator.
        bar_->setRange(0, 0); // still counting: busy
    }
    figures_->setText(QString::fromStdString(form_.FiguresLine()));
}

bool ProgressDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Outside an operation, and for events that are not input, everything passes.
    if (!running_ || !IsUserInput(event->type()))
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Modal windows (this dialog, the questions asked on the way) take their input as usual.
    if (!widget || widget->window()->isModal())
        return false;
    // Escape in a held-back window counts as Cancel, but the key is still swallowed.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        form_.RequestCancel();
    // Returning true drops the event, so no second command can start.
    return true;
}

} // namespace virlo
