// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConfirmDeletionForm.h"
#include "ConfirmReplacementForm.h"
#include "ProgressForm.h"

#include <gtest/gtest.h>

using namespace virlo;

TEST(ProgressForm, ShowsOnlyAfterHalfASecondAndCountsWhatIsDone)
{
    int64_t now = 1000;
    // The form reads the time through this callable, so the test moves the clock by changing now.
    ProgressForm form([&] { return now; });
    form.Begin(OperationProgress::Kind::Copy);
    form.StartFile("/a/b");
    // 3 << 20 plus 512 << 10 is 3,670,016 bytes, which is 3.5 times 1,048,576; the counts line
    // shows it as "3.5 MB".
    form.AddBytes(3u << 20);
    form.AddBytes(512u << 10);
    form.FinishFile();
    // At 499 ms after Begin the form stays hidden, and at 500 ms it shows, so the threshold is
    // reached at exactly half a second.
    now += 499;
    EXPECT_FALSE(form.ShouldShow());
    now += 1;
    EXPECT_TRUE(form.ShouldShow());
    EXPECT_EQ(form.Title(), "Copying Files");
    EXPECT_EQ(form.CurrentFile(), "/a/b");
    EXPECT_EQ(form.CountsLine(), "1 file copied, 3.5 MB");

    // Begin restarts the clock and the counts; the delete line below counts only this operation's
    // two files, with no byte figure.
    form.Begin(OperationProgress::Kind::Delete);
    EXPECT_FALSE(form.ShouldShow()) << "every operation starts its own clock";
    form.FinishFile();
    form.FinishFile();
    EXPECT_EQ(form.CountsLine(), "2 files deleted");
}

TEST(ProgressForm, ACancelIsTakenOnce)
{
    // TakeCancel returns a pending cancel request once and clears it.
    ProgressForm form([] { return int64_t{0}; });
    form.Begin(OperationProgress::Kind::Move);
    EXPECT_FALSE(form.TakeCancel());
    form.RequestCancel();
    EXPECT_TRUE(form.TakeCancel());
    EXPECT_FALSE(form.TakeCancel());
    form.RequestCancel();
    // Begin drops a cancel requested before it, so one operation's Cancel does not stop the next.
    form.Begin(OperationProgress::Kind::Move);
    EXPECT_FALSE(form.TakeCancel()) << "a new operation forgets an old Cancel";
}

TEST(ProgressForm, ByteCounts)
{
    // Below 1024 the exact count is shown, with "byte" for one; 1536 is 1.5 times 1024, giving
    // "1.5 KB", and 5 << 30 gives "5.00 GB", with two decimals.
    EXPECT_EQ(FormatByteCount(0), "0 bytes");
    EXPECT_EQ(FormatByteCount(1), "1 byte");
    EXPECT_EQ(FormatByteCount(1023), "1023 bytes");
    EXPECT_EQ(FormatByteCount(1536), "1.5 KB");
    EXPECT_EQ(FormatByteCount(5ull << 30), "5.00 GB");
}

TEST(DialogForms, AnswersAndResultCodes)
{
    // Until a button is chosen the answer is Cancel; each Choose replaces the previous answer and
    // the result code follows it.
    ConfirmReplacementForm replace("/d/file");
    EXPECT_EQ(replace.Answer(), ReplaceAnswer::Cancel) << "closed without a button";
    replace.Choose(ReplaceAnswer::ReplaceAll);
    EXPECT_EQ(replace.ResultCode(), 5);
    replace.Choose(ReplaceAnswer::Skip);
    EXPECT_EQ(replace.ResultCode(), 3);

    ConfirmDeletionForm deletion("message");
    EXPECT_EQ(deletion.Answer(), DeletionAnswer::Cancel);
    EXPECT_FALSE(deletion.NoFurtherConfirmations());
    deletion.Proceed();
    EXPECT_EQ(deletion.Answer(), DeletionAnswer::Proceed);
    // This call sets both the flag and the answer, as the two checks after it show.
    deletion.ProceedWithoutFurtherConfirmations();
    EXPECT_TRUE(deletion.NoFurtherConfirmations());
    EXPECT_EQ(deletion.Answer(), DeletionAnswer::ProceedWithoutFurtherConfirmations);
}

TEST(ProgressForm, CountsFirstThenShowsHowMuchIsDoneHowFastAndHowLongItWillTake)
{
    int64_t now = 0;
    ProgressForm form([&] { return now; });
    form.Begin(OperationProgress::Kind::Copy);
    // While counting, Permille is empty, which the form uses to show a busy bar instead of a
    // fraction.
    EXPECT_FALSE(form.Permille()) << "a busy bar while counting";
    form.Counting(1234, 56u << 20);
    EXPECT_EQ(form.FiguresLine(), "Counting\u2026 1,234 files, 56.0 MB");
    now = 300;
    // SetTotal ends the count at 300 ms; the speed and time left are measured from this moment.
    form.SetTotal(4, 4u << 20);
    EXPECT_EQ(form.Permille(), 0);
    EXPECT_EQ(form.FiguresLine(), "0 bytes of 4.0 MB (0%)");
    now = 800;
    // At 800 ms, 1 MiB of 4 MiB is done, giving 250 permille; only 500 ms have passed, so no rate
    // is shown yet.
    form.AddBytes(1u << 20);
    EXPECT_EQ(form.Permille(), 250);
    EXPECT_EQ(form.FiguresLine(), "1.0 MB of 4.0 MB (25%)") << "no rate before a second of work";
    now = 2300; // two seconds of work since the count
    // At 2300 ms, 2 MiB were done in 2 s: 1.0 MB/s, and the remaining 2 MiB at that rate take 2
    // seconds.
    form.AddBytes(1u << 20);
    EXPECT_EQ(form.Permille(), 500);
    EXPECT_EQ(form.FiguresLine(), "2.0 MB of 4.0 MB (50%), 1.0 MB/s, 2 seconds left");
    // No FinishFile was called, so the counts line reports 0 files next to the bytes.
    EXPECT_EQ(form.CountsLine(), "0 files copied, 2.0 MB") << "the old line stays as it was";
    // 9 MiB done of a 4 MiB total is held at 1000 permille.
    form.AddBytes(5u << 20); // the tree grew meanwhile: the bar stops at the end
    EXPECT_EQ(form.Permille(), 1000);

    form.Begin(OperationProgress::Kind::Delete);
    form.Counting(300, 0);
    EXPECT_EQ(form.FiguresLine(), "Counting\u2026 300 files");
    form.SetTotal(400, 0);
    // For a delete, 120 of 400 files gives 300 permille.
    for (int i = 0; i < 120; ++i)
        form.FinishFile();
    EXPECT_EQ(form.Permille(), 300) << "a delete counts files";
    // 4 s after SetTotal, 120 files is 30 files/s; the remaining 280 files take 9.33 s, shown as
    // 10 seconds, so the time left is rounded up.
    now += 4000;
    EXPECT_EQ(form.FiguresLine(), "120 of 400 files (30%), 30 files/s, 10 seconds left");
    form.Begin(OperationProgress::Kind::Delete);
    // A total of zero leaves Permille empty instead of giving a figure.
    form.SetTotal(0, 0);
    EXPECT_FALSE(form.Permille()) << "nothing to do: no bar";
}

TEST(ProgressForm, CountsAndTimesForPeople)
{
    // FormatCount groups digits by three with commas, so 1234567 becomes "1,234,567".
    const std::vector<std::pair<uint64_t, std::string>> counts = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {20000, "20,000"}};
    for (const auto& [n, text] : counts)
        EXPECT_EQ(FormatCount(n), text);
    // Seconds are rounded up (1.2 gives 2), under a second gets its own text, and from an hour on
    // the seconds are dropped: 3780 s is 1 hour 3 minutes.
    const std::vector<std::pair<double, std::string>> times = {
        {0.2, "less than a second left"}, {1.0, "1 second left"}, {1.2, "2 seconds left"},
        {60, "1 minute left"},           {125, "2 minutes 5 seconds left"},
        {3600, "1 hour left"},           {3780, "1 hour 3 minutes left"}, {7260, "2 hours 1 minute left"}};
    for (const auto& [seconds, text] : times)
        EXPECT_EQ(FormatTimeLeft(seconds), text) << seconds;
}
