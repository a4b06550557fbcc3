// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OperationProgress.h"
#include "ProgressForm.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace virlo {

// The progress dialog of copy, move and delete. The operation runs on the UI thread and calls in
// here between files and chunks; every few dozen milliseconds this lets the event loop run, so the
// view keeps painting and Cancel can be pressed. While an operation runs, mouse and key input for
// the program's other (non-modal) windows is held back, so no second command can start inside the
// first; an Escape press there counts as Cancel. The dialog itself appears only when the
// operation has run for half a second, possibly while the work is still being counted; its bar
// then moves to and fro until the count is complete, and shows how much is done from then on.
class ProgressDialog : public QDialog, public OperationProgress {
    Q_OBJECT
public:
    explicit ProgressDialog(QWidget* parent = nullptr);

    void Begin(Kind kind) override;
    bool Counting(uint64_t files, uint64_t bytes) override;
    void SetTotal(uint64_t files, uint64_t bytes) override;
    void StartFile(const std::string& path) override;
    void AddBytes(uint64_t bytes) override;
    void FinishFile() override;
    void End() override;
    bool TakeCancel() override;

    QPushButton* CancelButton() const { return cancel_; }
    QProgressBar* Bar() const { return bar_; }
    QLabel* Counts() const { return counts_; }
    QLabel* Figures() const { return figures_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape and the close button cancel the operation instead of hiding the dialog.
    void reject() override;

private:
    void Pump();
    void Refresh();

    QElapsedTimer clock_;
    ProgressForm form_;
    int64_t lastPump_ = 0;
    bool running_ = false;
    QLabel* file_;
    QLabel* counts_;
    QProgressBar* bar_;
    QLabel* figures_;
    QPushButton* cancel_;
};

} // namespace virlo
