// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConfirmDeletionForm.h"
#include "ConfirmReplacementForm.h"
#include "ProgressForm.h"

#include <gtest/gtest.h>

using namespace virlo;

TEST(ProgressForm, ShowsOnlyAfterHalfASecondAndCountsWhatIsDone)
{
    int64_t now = 1000;
    ProgressForm form([&] { return now; });
    form.Begin(OperationProgress::Kind::Copy);
    form.StartFile("/a/b");
    form.AddBytes(3u << 20);
    form.AddBytes(512u << 10);
    form.FinishFile();
    now += 499;
    EXPECT_FALSE(form.ShouldShow());
    now += 1;
    EXPECT_TRUE(form.ShouldShow());
    EXPECT_EQ(form.Title(), "Copying Files");
    EXPECT_EQ(form.CurrentFile(), "/a/b");
    EXPECT_EQ(form.CountsLine(), "1 file copied, 3.5 MB");

    form.Begin(OperationProgress::Kind::Delete);
    EXPECT_FALSE(form.ShouldShow()) << "every operation starts its own clock";
    form.FinishFile();
    form.FinishFile();
    EXPECT_EQ(form.CountsLine(), "2 files deleted");
}

TEST(ProgressForm, ACancelIsTakenOnce)
{
    ProgressForm form([] { return int64_t{0}; });
    form.Begin(OperationProgress::Kind::Move);
    EXPECT_FALSE(form.TakeCancel());
    form.RequestCancel();
    EXPECT_TRUE(form.TakeCancel());
    EXPECT_FALSE(form.TakeCancel());
    form.RequestCancel();
    form.Begin(OperationProgress::Kind::Move);
    EXPECT_FALSE(form.TakeCancel()) << "a new operation forgets an old Cancel";
}

TEST(ProgressForm, ByteCounts)
{
    EXPECT_EQ(FormatByteCount(0), "0 bytes");
    EXPECT_EQ(FormatByteCount(1), "1 byte");
    EXPECT_EQ(FormatByteCount(1023), "1023 bytes");
    EXPECT_EQ(FormatByteCount(1536), "1.5 KB");
    EXPECT_EQ(FormatByteCount(5ull << 30), "5.00 GB");
}

TEST(DialogForms, AnswersAndResultCodes)
{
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
    deletion.ProceedWithoutFurtherConfirmations();
    EXPECT_TRUE(deletion.NoFurtherConfirmations());
    EXPECT_EQ(deletion.Answer(), DeletionAnswer::ProceedWithoutFurtherConfirmations);
}
