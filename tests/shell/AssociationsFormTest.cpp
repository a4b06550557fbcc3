// SPDX-License-Identifier: GPL-3.0-or-later
#include "AddProgramForm.h"
#include "AssociationsForm.h"
#include "ClassesFixture.h"
#include "Launcher.h"
#include "RecordingStarter.h"

#include <QString>
#include <algorithm>

using namespace virlo;
using namespace virlo::test;

namespace {

// The text of program entry 0, which stands for no program; its two leading blanks are part of the
// exact string the form lists and compares.
constexpr const char* kNone = "  <<None>>";
// The message that Associate and RemoveProgram show when the program entry names no program that
// can be used.
constexpr const char* kSelectProgram =
    "Select one of the programs in the list.  This program will be associated with the file type you have selected "
    "at the top.";

// Gives each test an AssociationsForm over the fixture's merged classes and scripted prompter. The
// base class is constructed first, so classes exists when the form member is built.
class AssociationsFormTest : public ClassesFixture {
protected:
    // The lists are read once here. Tests that write the store directly call Fill again so the
    // form reads the new keys.
    AssociationsFormTest() { form.Fill(); }

    // This is true only for exactly one occurrence, so a type listed twice fails just as a missing
    // one does.
    bool Lists(const std::string& type) const
    {
        return std::count(form.Types().begin(), form.Types().end(), type) == 1;
    }
    // Returns the position of an entry that matches exactly, blanks included, or -1 when it is
    // absent.
    int EntryIndex(const std::string& text) const
    {
        const std::vector<std::string> entries = form.ProgramEntries();
        // Both iterators come from this one local vector, so their difference is a valid index.
        const auto it = std::find(entries.begin(), entries.end(), text);
        return it == entries.end() ? -1 : int(it - entries.begin());
    }
    void ChooseEntry(const std::string& text)
    {
        // The ASSERT returns only from this helper, not from the calling test. The entry text is
        // printed when the lookup fails.
        const int index = EntryIndex(text);
        ASSERT_GE(index, 0) << text;
        form.SelectProgram(index);
    }
    // Follows the add-program dialog: ForProgram suggests the fields, the test overrides the
    // shorthand and the two boxes, and Accept checks the shorthand before the form writes. The
    // defaults, open checked and print not, match what ForProgram sets.
    void AddProgram(const std::string& shorthand, const std::string& path, bool open = true, bool print = false)
    {
        AddProgramForm program = AddProgramForm::ForProgram(path);
        program.shorthandName = shorthand;
        program.canOpen = open;
        program.canPrint = print;
        // A refused shorthand shows a message and returns false (see the AddProgramForm test), so
        // the program would never reach the store.
        ASSERT_TRUE(program.Accept(prompter));
        ASSERT_TRUE(form.AddProgram(program));
    }

    AssociationsForm form{*classes, prompter};
};

} // namespace

TEST_F(AssociationsFormTest, ListsTypesAndProgramsSortedWithNoneFirst)
{
    // A type key's default value names its class, and a class key's default value is its
    // description. Both "!" descriptions sort ahead of any description that starts with a letter.
    // "neither" has no command, and ".ZZA" is upper-case to test the sort.
    ASSERT_TRUE(classes->SetDefaultValues({{".zzb", "both"},
                                           {"both\\shell\\open\\command", "/usr/bin/b %1"},
                                           {"both\\shell\\print\\command", "/usr/bin/b /p %1"},
                                           {"both", "!Beta"},
                                           {"printer\\shell\\print\\command", "/usr/bin/p /p %1"},
                                           {"printer", "!alpha"},
                                           {"neither", "Gamma"},
                                           {".ZZA", "neither"}}));
    // The values above were written behind the form's back, so it must read them again.
    form.Fill();
    // ".txt" comes from the fake desktop, so the type list merges the store with the desktop.
    EXPECT_TRUE(Lists(".zzb") && Lists(".ZZA") && Lists(".txt"));
    // The order ignores case: ".ZZA" sorts before ".zzb", although plain byte order would put
    // every capital first.
    EXPECT_TRUE(std::is_sorted(form.Types().begin(), form.Types().end(), [](const auto& a, const auto& b) {
        return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
    }));
    EXPECT_TRUE(std::all_of(form.Types().begin(), form.Types().end(), [](const auto& t) { return t.starts_with('.'); }));

    const std::vector<std::string> entries = form.ProgramEntries();
    // At least four: the None entry, the two store programs that have a command, and the desktop's
    // program.
    ASSERT_GE(entries.size(), 4u);
    EXPECT_EQ(entries[0], kNone);
    // "!alpha" comes before "!Beta" only because case is ignored; in ASCII 'B' (66) is below 'a'
    // (97).
    EXPECT_EQ(entries[1], "!alpha  (/usr/bin/p /p %1)"); // only a print command: two blanks
    EXPECT_EQ(entries[2], "!Beta (/usr/bin/b %1)");      // the open command when it has both
    // The desktop's description starts with a letter, so it follows both "!" entries.
    EXPECT_GE(EntryIndex(PlainTextEntry()), 3);         // the desktop's program
    EXPECT_EQ(EntryIndex("Gamma ()"), -1);              // no command: not a program
    EXPECT_EQ(form.SelectedType(), "");
    EXPECT_EQ(form.Description(), "");
}

TEST_F(AssociationsFormTest, AnUnreadableStoreSaysSoAndListsNothing)
{
    // A directory where the store file should be means the file cannot be opened.
    dir.MakeDir("config/virlo/classes.ini");
    form.Fill();
    // Exactly one message: Fill reports the failure once.
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text,
              "VIRLO was not able to open the registration database, possibly because your system has been set up "
              "to only allow the system administrator access.");
    EXPECT_EQ(prompter.shown[0].caption, "Message");
    EXPECT_EQ(prompter.shown[0].icon, Prompter::Icon::Exclamation);
    // Both lists are empty, even the desktop's ".txt", so nothing in the form comes from a store
    // that could not be read.
    EXPECT_TRUE(form.Types().empty());
    EXPECT_TRUE(form.ProgramEntries().empty());
}

TEST_F(AssociationsFormTest, NewTypesGetTheirPeriodAndNamesThatCanBeNoTypeAreRefused)
{
    // The same type is added three ways: bare, with its period, and padded with blanks.
    for (const char* text : {"zzdoc", ".zzdoc", "  zzdoc "}) {
        // For "zzdoc" the key does not exist yet, so DeleteKey returns false. For the two later
        // texts it removes the key the previous pass created, so each pass starts without it.
        ASSERT_EQ(classes->Store().DeleteKey(".zzdoc"), std::string(text) != "zzdoc") << text;
        form.AddNewType(text);
        EXPECT_TRUE(classes->Store().HasKey(".zzdoc")) << text;
        EXPECT_TRUE(Lists(".zzdoc")) << text;
        EXPECT_EQ(form.SelectedType(), ".zzdoc");
        EXPECT_EQ(form.SelectedProgram(), 0); // a new type has no program yet
    }
    // A name typed with its period is not given a second one.
    EXPECT_FALSE(classes->Store().HasKey("..zzdoc"));
    // A type the desktop knows already is chosen as it is, without a key of our own over it.
    form.AddNewType("txt");
    // The desktop already knows ".txt", so no store key is written. The type is selected as the
    // desktop has it.
    EXPECT_FALSE(classes->Store().HasKey(".txt"));
    EXPECT_EQ(form.SelectedType(), ".txt");
    EXPECT_EQ(form.ProgramText(), PlainTextEntry());
    EXPECT_TRUE(prompter.shown.empty());

    // The store file's text before the refused names. It is compared only at the end, so it also
    // covers the blank-only case below.
    const std::string before = FileText(storeFile);
    // These are refused: a lone period, both slash characters, a period inside the name, and a
    // tab.
    for (const char* bad : {".", "a/b", "a\\b", "tar.gz", "tab\there"}) {
        prompter.shown.clear();
        form.AddNewType(bad);
        ASSERT_EQ(prompter.shown.size(), 1u) << bad;
        EXPECT_EQ(prompter.shown[0].text, "Your new key could not be added to the registration database.  Make sure "
                                          "that your key contains only valid file characters.");
        EXPECT_EQ(prompter.shown[0].icon, Prompter::Icon::Information);
    }
    prompter.shown.clear();
    // Blank input is trimmed to nothing, and nothing happens: no message and no write.
    form.AddNewType("   "); // OK with nothing typed does nothing
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(FileText(storeFile), before);
}

// Checks IsValidShorthand and Accept against the same table, so the dialog refuses exactly the
// names the check rejects.
TEST(AddProgramForm, ShorthandNamesAndSuggestions)
{
    struct Case {
        const char* name;
        bool valid;
    } const cases[] = {{"a", false},        {"my prog", false}, {"", false},          {"Word.Doc", true},
                       {"vim9", true},      {"__", true},       {"gnome-editor", false}, {".hidden", false},
                       {"caf\xc3\xa9", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(AddProgramForm::IsValidShorthand(c.name), c.valid) << c.name;
        // A fresh prompter for each case, so Texts holds only that case's message.
        test::ScriptedPrompter prompter;
        AddProgramForm form = AddProgramForm::ForProgram("/usr/bin/x");
        form.shorthandName = c.name;
        EXPECT_EQ(form.Accept(prompter), c.valid);
        // A refused name shows exactly this one message; an accepted one shows none.
        EXPECT_EQ(prompter.Texts(), c.valid ? std::vector<std::string>{}
                                            : std::vector<std::string>{
                                                  "The shorthand name should consist of letters and numbers, without "
                                                  "spaces.  You can use the period and underline characters."})
            << c.name;
    }
    EXPECT_EQ(AddProgramForm::SuggestedShorthand("/usr/bin/vim"), "vim");
    // Hyphens in the file name become underscores.
    EXPECT_EQ(AddProgramForm::SuggestedShorthand("/usr/bin/gnome-text-editor"), "gnome_text_editor");
    // Everything from the period on is dropped, leaving "python3".
    EXPECT_EQ(AddProgramForm::SuggestedShorthand("/opt/py/python3.11"), "python3");
    // ForProgram's defaults: open checked, print not, and the path kept as given.
    const AddProgramForm fresh = AddProgramForm::ForProgram("/usr/bin/vim");
    EXPECT_TRUE(fresh.canOpen);
    EXPECT_FALSE(fresh.canPrint);
    EXPECT_EQ(fresh.programPath, "/usr/bin/vim");
}

TEST_F(AssociationsFormTest, AnAddedProgramCanBeAssociatedAtOnceAndOpensItsFiles)
{
    // The path has a blank in it ("my tools"), so the commands written below quote it.
    const std::string program = dir.MakeFileWith("my tools/vim9", "#!/bin/sh\n");
    AddProgram("vim9", program, true, true);
    const std::string quoted = "\"" + program + "\"";
    // The open command is the quoted path plus " %1". The print command adds " /p" before the
    // "%1".
    EXPECT_EQ(classes->DefaultValue("vim9\\shell\\open\\command"), quoted + " %1");
    EXPECT_EQ(classes->DefaultValue("vim9\\shell\\print\\command"), quoted + " /p %1");
    // With no description given, the class's default value is its shorthand.
    EXPECT_EQ(classes->DefaultValue("vim9"), "vim9");
    const std::string entry = "vim9 (" + quoted + " %1)";
    // The entry is "description (open command)". It is greater than 0 because entry 0 is None.
    EXPECT_GT(EntryIndex(entry), 0);

    form.AddNewType("zzdoc");
    ChooseEntry(entry);
    form.Associate();
    EXPECT_TRUE(prompter.shown.empty());
    // Associate writes the class name as the type's default value in the store itself.
    EXPECT_EQ(classes->Store().DefaultValue(".zzdoc"), "vim9");
    // Adding a program keeps the chosen type and chooses the new program, ready to associate.
    AddProgram("other", "/usr/bin/other");
    EXPECT_EQ(form.SelectedType(), ".zzdoc");
    // The new program has no blank in its path, so its command is not quoted.
    EXPECT_EQ(form.ProgramText(), "other (/usr/bin/other %1)");
    ChooseEntry(entry);
    form.Associate();
    // After Associate the form selects the type again, so Description and the selected entry show
    // the class it now points to.
    EXPECT_EQ(form.SelectedType(), ".zzdoc"); // chosen again, showing its new program
    EXPECT_EQ(form.Description(), "vim9");
    EXPECT_EQ(form.ProgramEntries()[size_t(form.SelectedProgram())], entry);

    // The launcher opens such files with it, the file as one argument.
    RecordingStarter starter;
    Launcher launcher(*classes, starter);
    const std::string doc = dir.MakeFile("a b.zzdoc");
    ASSERT_EQ(launcher.LaunchFile(doc), LaunchResult::Started);
    EXPECT_EQ(starter.starts.at(0).program, program);
    EXPECT_EQ(starter.starts.at(0).arguments, std::vector<std::string>{doc});

    // Adding it again keeps a description the user's store gave it; open only, nothing else.
    ASSERT_TRUE(classes->SetDefaultValue("vim9", "Vim, version 9"));
    // With both boxes cleared, the open command already there is left as it was.
    AddProgram("VIM9", "/usr/bin/vim9", false, false);
    EXPECT_EQ(classes->DefaultValue("vim9\\shell\\open\\command"), quoted + " %1");
    // Adding with open checked rewrites the command unquoted, because this path has no blank. The
    // description set above is kept.
    AddProgram("vim9", "/usr/bin/vim9");
    EXPECT_EQ(classes->DefaultValue("vim9"), "Vim, version 9");
    EXPECT_EQ(classes->DefaultValue("vim9\\shell\\open\\command"), "/usr/bin/vim9 %1");
}

TEST_F(AssociationsFormTest, AssociateNeedsAProgramAndATypeAndWritesNothingWithout)
{
    AddProgram("Word.Doc", "/usr/bin/wordproc");
    const std::string entry = "Word.Doc (/usr/bin/wordproc %1)";
    form.AddNewType("zzdoc");
    // The type's value is a desktop MIME type, not a class of the store.
    ASSERT_TRUE(classes->SetDefaultValue(".zzdoc", "text/plain"));
    form.Fill();
    // Each case selects a type of its own, so this starts from a type that exists.
    form.SelectType(".zzdoc");
    const std::string before = FileText(storeFile);

    struct Case {
        const char* what;
        std::string programText;
        const char* type;
        std::string message;
    } const cases[] = {
        {"<<None>>", kNone, ".zzdoc", kSelectProgram},
        {"too short", "Word", ".zzdoc", kSelectProgram},
        {"a leading blank", " Word.Doc (/usr/bin/wordproc %1)", ".zzdoc", kSelectProgram},
        {"no such program", "Nobody (/usr/bin/nobody %1)", ".zzdoc", kSelectProgram},
        {"no type", entry, "",
         "Select a file type to associate with this program.  The program will be associated with the type selected "
         "in the top-left list."},
        {"a type that is gone", entry, ".zzgone",
         "VIRLO was not able to access the registration database for this file type, perhaps because the database "
         "is locked by your system administrator."},
    };
    for (const Case& c : cases) {
        prompter.shown.clear();
        form.SelectType(c.type);
        // None is picked by its list index. The other texts are typed into the edit field as the
        // user would.
        if (c.programText == kNone)
            form.SelectProgram(0);
        else
            form.SetProgramText(c.programText);
        form.Associate();
        ASSERT_EQ(prompter.shown.size(), 1u) << c.what;
        EXPECT_EQ(prompter.shown[0].text, c.message) << c.what;
        EXPECT_EQ(prompter.shown[0].caption, "Message") << c.what;
        EXPECT_EQ(prompter.shown[0].icon, Prompter::Icon::Information) << c.what;
        EXPECT_EQ(FileText(storeFile), before) << c.what;
    }

    // A typed description names its program, as the list's entry does.
    prompter.shown.clear();
    form.SelectType(".zzdoc");
    // The text differs from the description only in case and has no command. It still resolves to
    // the class, and the class name is written with its own case.
    form.SetProgramText("word.doc");
    form.Associate();
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(classes->DefaultValue(".zzdoc"), "Word.Doc");
}

TEST_F(AssociationsFormTest, ATypeWhoseProgramHasNoDescriptionShowsNone)
{
    // "nodesc" has an open command but no default value, so its description is empty.
    ASSERT_TRUE(classes->SetDefaultValues({{".zzq", "nodesc"}, {"nodesc\\shell\\open\\command", "/bin/true %1"}}));
    form.Fill();
    // The entry is an empty description, a blank, then the command.
    EXPECT_GT(EntryIndex(" (/bin/true %1)"), 0); // listed, but not one that can be associated
    form.SelectType(".zzq");
    EXPECT_EQ(form.Description(), "");
    // A class with no description cannot be associated, so the type shows None rather than that
    // entry.
    EXPECT_EQ(form.SelectedProgram(), 0);
    EXPECT_EQ(form.ProgramText(), kNone);

    form.SelectType(".txt"); // the desktop's type: its MIME comment and its application
    // The desktop type's description is the value the merged classes give "text/plain".
    EXPECT_EQ(form.Description(), *classes->DefaultValue("text/plain"));
    EXPECT_EQ(form.ProgramText(), PlainTextEntry());
}

TEST_F(AssociationsFormTest, RemovingAProgramLeavesItsTypesListed)
{
    AddProgram("vim9", "/usr/bin/vim9");
    form.AddNewType("zzdoc");
    ChooseEntry("vim9 (/usr/bin/vim9 %1)");
    form.Associate();

    // The first confirmation is cancelled and the class stays. The second is accepted, which is
    // why two messages were shown.
    prompter.script = {Prompter::Answer::Cancel};
    form.RemoveProgram();
    EXPECT_TRUE(classes->HasKey("vim9"));
    prompter.script = {Prompter::Answer::Ok};
    form.RemoveProgram();
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[1].text,
              "Are you sure that you want to remove this program from the list of those registered?  The program "
              "files will not be deleted, but you will not be able to associate this program with specific file "
              "types.");
    EXPECT_EQ(prompter.shown[1].caption, "Confirmation Required");
    EXPECT_EQ(prompter.shown[1].buttons, Prompter::Buttons::OkCancel);
    EXPECT_EQ(prompter.shown[1].icon, Prompter::Icon::Question);
    EXPECT_FALSE(classes->HasKey("vim9"));
    EXPECT_FALSE(classes->HasKey("vim9\\shell\\open\\command"));
    EXPECT_EQ(EntryIndex("vim9 (/usr/bin/vim9 %1)"), -1);
    EXPECT_TRUE(Lists(".zzdoc"));
    // Removing the class leaves the type's store value pointing at "vim9".
    EXPECT_EQ(classes->DefaultValue(".zzdoc"), "vim9");
    form.SelectType(".zzdoc");
    // The dangling class shows as no description and None.
    EXPECT_EQ(form.Description(), "");
    EXPECT_EQ(form.SelectedProgram(), 0);

    prompter.shown.clear();
    form.SelectProgram(0);
    // Entry 0 is refused with the selection message, with no confirmation before it.
    form.RemoveProgram(); // "  <<None>>" is no program
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{kSelectProgram});
}

TEST_F(AssociationsFormTest, DesktopTypesAndProgramsAreHiddenNotDeleted)
{
    const std::string desktopText = FileText(desktopEntry);
    // No type is selected yet, so this only asks for one.
    form.RemoveType();
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Pick a file type in the selection box at top-left, and then "
                                                         "select the Remove Type button."});

    // Our own association for ".txt" over the desktop's: removing takes ours and hides theirs.
    ASSERT_TRUE(classes->SetDefaultValue(".txt", "mine"));
    form.AddNewType("zzown");
    form.Fill();
    // The lists tell which keys are the desktop's: removing those can only hide them.
    const auto typeIndex = [this](const std::string& type) {
        // Position in the type list. A missing type gives the list's size, not -1.
        return int(std::find(form.Types().begin(), form.Types().end(), type) - form.Types().begin());
    };
    EXPECT_TRUE(form.IsDesktopType(typeIndex(".txt")));
    EXPECT_FALSE(form.IsDesktopType(typeIndex(".zzown")));
    EXPECT_TRUE(form.IsDesktopProgram(EntryIndex(PlainTextEntry())));
    // Entry 0, None, is never the desktop's.
    EXPECT_FALSE(form.IsDesktopProgram(0));
    EXPECT_FALSE(form.IsDesktopType(-1));
    form.SelectType(".txt");
    prompter.shown.clear();
    prompter.script = {Prompter::Answer::Cancel};
    form.RemoveType();
    EXPECT_EQ(classes->DefaultValue(".txt"), "mine");
    prompter.script = {Prompter::Answer::Ok};
    form.RemoveType();
    // Three messages: the cancelled confirmation, the accepted one, and then a note that the type
    // comes from the desktop.
    ASSERT_EQ(prompter.shown.size(), 3u);
    EXPECT_EQ(prompter.shown[1].text, "Are you sure that you want to remove the following file type from the "
                                      "registration list?  -> .txt");
    EXPECT_EQ(prompter.shown[1].caption, "Remove File Type");
    EXPECT_EQ(prompter.shown[1].buttons, Prompter::Buttons::OkCancel);
    EXPECT_EQ(prompter.shown[1].icon, Prompter::Icon::Question);
    EXPECT_EQ(prompter.shown[2].text.substr(0, 46), "The file type .txt comes from your desktop's f");
    EXPECT_FALSE(Lists(".txt"));
    // Our store value is deleted and the desktop type is hidden; the desktop's entry file is
    // untouched.
    EXPECT_FALSE(classes->HasKey(".txt"));
    EXPECT_EQ(FileText(desktopEntry), desktopText);
    // Adding it again brings the desktop's association back.
    form.AddNewType("txt");
    EXPECT_EQ(form.ProgramText(), PlainTextEntry());

    // A type of our own only goes without further word.
    form.AddNewType("zzown");
    prompter.shown.clear();
    prompter.script = {Prompter::Answer::Ok};
    form.RemoveType();
    // A type of the store's own needs only the confirmation, with no desktop note after it.
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_FALSE(Lists(".zzown"));

    // The desktop's program: hidden, its type stays, now without a program.
    ChooseEntry(PlainTextEntry());
    prompter.shown.clear();
    prompter.script = {Prompter::Answer::Ok};
    form.RemoveProgram();
    // The confirmation, then a note that the program comes from the desktop.
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[1].text.substr(0, 56), "This program comes from your desktop's file associations");
    EXPECT_EQ(EntryIndex(PlainTextEntry()), -1);
    EXPECT_TRUE(Lists(".txt"));
    form.SelectType(".txt");
    // The hidden program leaves ".txt" listed but showing None, and the desktop file is still
    // unchanged.
    EXPECT_EQ(form.SelectedProgram(), 0);
    EXPECT_EQ(FileText(desktopEntry), desktopText);
}
