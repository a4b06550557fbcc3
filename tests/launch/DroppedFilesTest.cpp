// SPDX-License-Identifier: GPL-3.0-or-later
#include "CopyMove.h"
#include "DroppedFiles.h"
#include "FileOpsDoubles.h"
#include "KeyState.h"
#include "ScriptedPrompter.h"
#include "Settings.h"
#include "TempDir.h"
#include "UriList.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace virlo;
using namespace virlo::test;

namespace {

// Reads a whole file as raw bytes for comparing copied contents.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// A path list is encoded as a URI list and decoded back to the same bytes. Lines end in CRLF, a
// plain path needs no escapes, and space, '#', '%' and bytes outside ASCII become %XX escapes.
TEST(UriList, RawBytesCrossBothWays)
{
    const std::vector<std::string> paths = {"/tmp/plain.txt", "/tmp/with space/#1 100%.txt",
                                            "/tmp/caf\xc3\xa9", "/tmp/latin1-\xe9", "/tmp/new\nline"};
    const std::string list = UriListOf(paths);
    EXPECT_EQ(list.substr(0, list.find("\r\n")), "file:///tmp/plain.txt");
    EXPECT_NE(list.find("file:///tmp/with%20space/%231%20100%25.txt\r\n"), std::string::npos);
    EXPECT_NE(list.find("file:///tmp/latin1-%E9\r\n"), std::string::npos);
    EXPECT_EQ(LocalPathsOfUriList(list), paths);
}

TEST(UriList, OnlyLocalFilesAreTaken)
{
    // The list has a comment line, foreign schemes, another host, LF-only endings, an empty line
    // and a %00 escape.
    const std::string list = "# a comment\r\n"
                             "file:///a/one\r\n"
                             "https://example.org/two\r\n"
                             "file://otherhost/three\r\n"
                             "file://localhost/a/four\n"
                             "FILE:/a/five\n"
                             "\n"
                             "file:///a/plain%00.txt\r\n"  // would name "/a/plain"
                             "file:///a/%00\r\n"
                             "sftp://host/six";
    // The kept paths are those with an empty host, "localhost" or the bare "FILE:" form.
    EXPECT_EQ(LocalPathsOfUriList(list), (std::vector<std::string>{"/a/one", "/a/four", "/a/five"}));
}

// Dropped files are copied in list order, and the replace question is asked only for a target that
// already exists; one scripted Replace answers it.
TEST(DroppedFiles, CopiedInDropOrderWithTheReplaceQuestion)
{
    TempDir dir;
    const std::string c = dir.MakeFileWith("src/c", "new c");
    const std::string a = dir.MakeFileWith("src/a", "new a");
    const std::string b = dir.MakeFileWith("src/b", "new b");
    dir.MakeFileWith("dest/a", "old a");
    ScriptedPrompter prompter;
    ScriptedReplacePrompt replace;
    replace.script = {ReplaceAnswer::Replace};
    KeyState keys;
    RecordingProgress progress;
    CopyMove ops(prompter, replace, keys, progress);

    // The https line is ignored. The call returns true because local files were copied.
    EXPECT_TRUE(CopyDroppedFiles(ops, UriListOf({c, a, b}) + "https://example.org/x\r\n", dir / "dest"));
    EXPECT_EQ(progress.started, (std::vector<std::string>{c, a, b}));
    EXPECT_EQ(replace.asked, std::vector<std::string>{dir / "dest/a"});
    for (const char* name : {"a", "b", "c"})
        EXPECT_EQ(ReadAll(dir / "dest" + "/" + name), std::string("new ") + name);

    // A list with no local file copies nothing and returns false.
    EXPECT_FALSE(CopyDroppedFiles(ops, "https://example.org/only\r\n", dir / "dest"));
}

// Each case gives the copy and move settings, whether the drag is a move, and whether the question
// should be shown. It is expected exactly when the setting for that kind of drag is 1.
TEST(DroppedFiles, TheDragOutQuestionFollowsCopyAndMove)
{
    struct Case {
        int copy, move;
        bool moveDrag;
        bool asked;
    };
    const Case cases[] = {
        {1, 0, false, true}, {0, 1, false, false}, {0, 1, true, true}, {1, 0, true, false},
    };
    for (const Case& c : cases) {
        Settings settings;
        settings.copy = c.copy;
        settings.move = c.move;
        ScriptedPrompter prompter;
        // The No fallback makes an asked question refuse the drag. The scripted Yes below then
        // makes it pass.
        prompter.fallback = Prompter::Answer::No;
        EXPECT_EQ(ConfirmDragOut(prompter, settings, c.moveDrag), !c.asked);
        ASSERT_EQ(prompter.shown.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(prompter.shown[0].text,
                      "Are you sure that you want to copy the selected file(s) to the directory under the drop point?");
            EXPECT_EQ(prompter.shown[0].caption, "Confirmation Required");
            EXPECT_EQ(prompter.shown[0].buttons, Prompter::Buttons::YesNo);
            EXPECT_EQ(prompter.shown[0].icon, Prompter::Icon::Question);
            prompter.script = {Prompter::Answer::Yes};
            EXPECT_TRUE(ConfirmDragOut(prompter, settings, c.moveDrag));
        }
    }
}
