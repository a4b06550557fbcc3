// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExecLine.h"

#include <gtest/gtest.h>

using namespace virlo;

namespace {

using Args = std::vector<std::string>;

const std::string kFile = "/home/ann/my \"notes\" $(id) 100%.txt";
const ExecLine::EntryFields kEntry {"accessories-text-editor", "Text Editor", "/usr/share/applications/ed.desktop"};

} // namespace

TEST(ExecLine, FieldCodesQuotingAndEscapes)
{
    struct Case {
        const char* exec;
        Args arguments;
    };
    const Case cases[] = {
        {"viewer %f", {"viewer", kFile}},
        {"viewer %u", {"viewer", kFile}},
        {"viewer %F", {"viewer", kFile}},
        {"viewer %U", {"viewer", kFile}},
        {"/opt/viewer %1", {"/opt/viewer", kFile}},
        {"viewer", {"viewer", kFile}}, // no file code: the file comes last
        {"viewer --new-window", {"viewer", "--new-window", kFile}},
        {"viewer %i %c %k %f", {"viewer", "--icon", "accessories-text-editor", "Text Editor", kEntry.location, kFile}},
        {"viewer --name=%c --open=%f", {"viewer", "--name=Text Editor", "--open=" + kFile}},
        {"viewer 100%% %f", {"viewer", "100%", kFile}},
        {"viewer %d %D %n %N %v %m %f", {"viewer", kFile}}, // deprecated codes drop out
        {"viewer -x%d %f", {"viewer", "-x", kFile}},
        {"\"/opt/My App/run\" %f", {"/opt/My App/run", kFile}},
        {"viewer \"a \\\"b\\\" \\$c \\`d\\` e\\\\f \\g\" %f", {"viewer", "a \"b\" $c `d` e\\f \\g", kFile}},
        {"viewer \"%f\"", {"viewer", kFile}}, // quoting is undone before the codes are expanded
        {"viewer 'single quoted $x' %f", {"viewer", "single quoted $x", kFile}},
        {"viewer a\\ b \"\" %f", {"viewer", "a b", "", kFile}},
        {"  viewer\t %f  ", {"viewer", kFile}},
        {"sh -c \"printf '%%s' \\\"\\$1\\\"\" sh %f", {"sh", "-c", "printf '%s' \"$1\"", "sh", kFile}},
        {"env LANG=C python3 /opt/app.py %F", {"env", "LANG=C", "python3", "/opt/app.py", kFile}},
        {"/usr/bin/flatpak run --branch=stable --arch=x86_64 --command=gedit --file-forwarding org.gnome.gedit @@ %F @@",
         {"/usr/bin/flatpak", "run", "--branch=stable", "--arch=x86_64", "--command=gedit", "--file-forwarding",
          "org.gnome.gedit", "@@", kFile, "@@"}},
    };
    for (const Case& c : cases) {
        const std::optional<ExecLine> line = ExecLine::Parse(c.exec);
        ASSERT_TRUE(line) << c.exec;
        EXPECT_EQ(line->ArgumentsFor(kFile, kEntry), c.arguments) << c.exec;
        EXPECT_EQ(line->Program(), c.arguments.front()) << c.exec;
        // Written out and read again, the line means the same.
        EXPECT_EQ(ExecLine::Parse(line->Text()), line) << c.exec << " -> " << line->Text();
    }
    // Without an icon %i gives nothing; without a location %k gives an empty argument.
    EXPECT_EQ(ExecLine::Parse("viewer %i %k %f")->ArgumentsFor(kFile), (Args{"viewer", "", kFile}));
}

TEST(ExecLine, InvalidLinesAreRefused)
{
    for (const char* exec : {"", "   ", "viewer %x", "viewer %", "viewer 50%", "viewer \"%f", "viewer 'open",
                             "viewer \\", "viewer --files=%F", "viewer x%U", "viewer --%i", "%f viewer",
                             "A=1 viewer %f", "\"\" %f"})
        EXPECT_FALSE(ExecLine::Parse(exec)) << exec;
}

TEST(ExecLine, EntryFieldsAreFilledInOnceAndTheFileCodesStay)
{
    const ExecLine line = *ExecLine::Parse("app %i --title=%c %k %U");
    const ExecLine filled = line.WithEntryFields({"my icon", "50% \"off\"", "/apps/a b.desktop"});
    EXPECT_EQ(filled.Text(), "app --icon \"my icon\" \"--title=50%% \\\"off\\\"\" \"/apps/a b.desktop\" %U");
    // A "%c" in the name is text now, not a code to expand again.
    EXPECT_EQ(ExecLine::Parse("app %c %f")->WithEntryFields({"", "%c", ""}).ArgumentsFor("/f"), (Args{"app", "%c", "/f"}));
    // Found by fuzzing: a field that fills in as nothing is still an (empty) argument once written.
    const ExecLine empty = ExecLine::Parse("app --title=%c %k %U")->WithEntryFields({});
    EXPECT_EQ(empty.Text(), "app --title= \"\" %U");
    EXPECT_EQ(ExecLine::Parse(empty.Text()), empty);
    EXPECT_EQ(ExecLine::Quoted("/opt/My App/run"), "\"/opt/My App/run\"");
    EXPECT_EQ(ExecLine::Quoted("/usr/bin/viewer"), "/usr/bin/viewer");
}
