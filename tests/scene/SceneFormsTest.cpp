// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColorsForm.h"
#include "DisplaySpeedForm.h"
#include "FloorForm.h"
#include "FontForm.h"
#include "LayoutForm.h"
#include "LightingForm.h"
#include "Profile.h"
#include "ProfileEncoding.h"
#include "SettingKeys.h"
#include "Settings.h"
#include "SizesForm.h"
#include "TempDir.h"

#include <functional>
#include <gtest/gtest.h>

using namespace virlo;
using test::FileText;

namespace {

// A record far from the built-in values everywhere the appearance dialogs look.
Settings Unusual()
{
    // Starts from the built-in record and then moves every field that an appearance dialog shows.
    Settings s;
    for (Color& c : s.row)
        c = {1, 1, 0, 1};
    s.text = {1, 0, 1, 1};
    s.line = {0, 1, 0, 1};
    s.selColor = {1, 1, 1, 1};
    // The 0.8 alpha is what colour forms must carry through, since the profile stores only three
    // bytes.
    s.floor = {0.2f, 0.2f, 0.2f, 0.8f};
    s.wide = 3.0f;
    s.deep = 2.5f;
    // 0.53 is the height that a truncating scale would write back as 52 instead of 53.
    s.height = 0.53f;
    s.xSpace = 0.5f;
    s.zSpace = 12.0f;
    s.ambient = {1, 0, 0, 1};
    s.diffuse = {0, 1, 0, 1};
    s.specular = {0, 0, 1, 1};
    s.lightPosX = -40;
    s.lightPosY = 150;
    s.lightPosZ = 0;
    s.shadeModelFlat = 1;
    s.gridType = 1;
    s.gridColor = {1, 0.5f, 0, 1};
    s.gridXSpace = 3;
    s.gridZSpace = 18;
    s.dirOutline = 0;
    s.dirNameFaceOnly = 1;
    s.lineFonts = 1;
    s.fileDetails = 0;
    s.ignoreDistant = 1;
    s.layout = 2;
    s.fontName = "Liberation Mono";
    return s;
}

// One of the seven dialogs' forms, opened on a record: what its Defaults and Apply do.
struct FormCase {
    const char* name;
    std::function<void(const Settings&)> defaultsOnly; // opens, Defaults, never applies
    std::function<void(Profile&, Settings&)> apply;    // opens and applies unchanged
    const char* written;                               // the profile text Apply leaves
    const std::vector<std::string>& keys;              // the keys it writes
};

const std::vector<FormCase>& FormCases()
{
    // Built once and kept for the whole run. Each written string is the exact file text: key
    // order, section order and the blank line between sections all count.
    static const std::vector<FormCase> cases = {
        {"colours", [](const Settings& s) { ColorsForm(s).Defaults(); },
         [](Profile& p, Settings& s) { ColorsForm(s).Apply(p, s); },
         "[COLORS]\nROW1=65535\nROW2=65535\nROW3=65535\nROW4=65535\nROW5=65535\nROW6=65535\nROW7=65535\n"
         "ROW8=65535\nTEXT=16711935\nLINE=65280\nSELCOLOR=16777215\nFLOOR=3355443\n", Keys::Colors},
        {"sizes", [](const Settings& s) { SizesForm(s).Defaults(); },
         [](Profile& p, Settings& s) { SizesForm(s).Apply(p, s); },
         "[SIZES]\nWIDE=30\nDEEP=25\nHEIGHT=53\nXSPACE=5\nZSPACE=60\n", Keys::Sizes},
        {"lighting", [](const Settings& s) { LightingForm(s).Defaults(); },
         [](Profile& p, Settings& s) { LightingForm(s).Apply(p, s); },
         "[COLORS]\nAMBIENT=255\nDIFFUSE=65280\nSPECULAR=16711680\nSHADEMODELFLAT=1\n\n"
         "[SIZES]\nLIGHTPOSX=-40\nLIGHTPOSY=150\nLIGHTPOSZ=0\n", Keys::Lighting},
        {"floor", [](const Settings& s) { FloorForm(s).Defaults(); },
         [](Profile& p, Settings& s) { FloorForm(s).Apply(p, s); },
         "[COLORS]\nGRIDCOLOR=32767\n\n[SIZES]\nGRIDTYPE=1\nGRIDXSPACE=3\nGRIDZSPACE=18\n", Keys::Floor},
        // The grid floor comes back as the checker board: this dialog only knows plain or not.
        {"display speed", [](const Settings& s) { DisplaySpeedForm(s).Defaults(); },
         [](Profile& p, Settings& s) { DisplaySpeedForm(s).Apply(p, s); },
         "[COLORS]\nSHADEMODELFLAT=1\n\n[OPTIONS]\nLINEFONTS=1\nFILEDETAILS=0\nDIROUTLINE=0\nDIRNAMEFACEONLY=1\n"
         "IGNOREDISTANT=1\n\n[SIZES]\nGRIDTYPE=2\n", Keys::DisplaySpeed},
        {"layout", [](const Settings& s) { LayoutForm(s).Defaults(); },
         [](Profile& p, Settings& s) { LayoutForm(s).Apply(p, s); }, "[SIZES]\nLAYOUT=2\n", Keys::Layout},
        {"font", [](const Settings&) { FontForm({"Liberation Sans"}); },
         [](Profile& p, Settings& s) {
             // Two faces are offered and one is chosen directly, without the dialog's typed match.
             FontForm form({"Liberation Sans", "Liberation Mono"});
             form.chosen = "Liberation Mono";
             form.Apply(p, s);
         },
         "[OPTIONS]\nFONTNAME=Liberation Mono\n", Keys::Font},
    };
    return cases;
}

} // namespace

TEST(SceneForms, DefaultsWithoutApplyLeaveTheProfileAsItWas)
{
    test::TempDir dir;
    // The file has a comment line and sections in an unusual order. Any rewrite by a form would
    // show up as a difference from this text.
    const std::string text = "; kept as it is\n[SIZES]\nWIDE=30\n[COLORS]\nROW1=255\n[OPTIONS]\nFONTNAME=X\n";
    const std::string path = dir.MakeFileWith("VIRLO.INI", text);
    const Settings settings = Unusual();
    for (const FormCase& c : FormCases()) {
        c.defaultsOnly(settings);
        // Checked after each form in turn, so the first form that changes the file is named in the
        // failure.
        EXPECT_EQ(FileText(path), text) << c.name;
    }
}

TEST(SceneForms, ApplyWritesItsKeysInOrderAndTheyReadBackTheSame)
{
    for (const FormCase& c : FormCases()) {
        // A fresh directory for each form means the written text holds only that form's keys.
        test::TempDir dir;
        Profile profile(dir / "VIRLO.INI");
        Settings applied = Unusual();
        c.apply(profile, applied);
        EXPECT_EQ(FileText(profile.FilePath()), c.written) << c.name;

        // What the next start reads is what Apply left in the record: both give the same text.
        Settings read;
        read.Load(profile, "/data/", false);
        Profile fromRead(dir / "read.INI"), fromApplied(dir / "applied.INI");
        // Both records are written through the same key list. Comparing the two texts compares
        // exactly the fields this form owns and nothing else.
        WriteSettingKeys(fromRead, read, c.keys);
        WriteSettingKeys(fromApplied, applied, c.keys);
        EXPECT_EQ(FileText(fromRead.FilePath()), FileText(fromApplied.FilePath())) << c.name;
    }
}

TEST(SceneForms, SizesOpenAsTheProfilesIntegersAndApplyThemBack)
{
    Settings s; // HEIGHT 0.15
    SizesForm form(s);
    // The five sizes open as integers. For example, the default height of 0.15 becomes 15.
    EXPECT_EQ(form.values, (std::array<int, 5> {10, 40, 15, 20, 40}));
    form.values = {10, 40, 15, 20, 40};
    test::TempDir dir;
    Profile profile(dir / "VIRLO.INI");
    form.Apply(profile, s);
    EXPECT_FLOAT_EQ(s.height, 0.15f);
    EXPECT_EQ(profile.ReadString("SIZES", "HEIGHT", ""), "15");

    // Zero and negative sizes are taken as typed (the boxes come out flat or inside out).
    form.values = {0, -5, -15, 0, 3};
    form.Apply(profile, s);
    EXPECT_FLOAT_EQ(s.wide, 0.0f);
    // A typed value of −15 becomes a height of −0.15. Opening the form again returns the same five
    // integers.
    EXPECT_FLOAT_EQ(s.height, -0.15f);
    EXPECT_EQ(profile.ReadString("SIZES", "DEEP", ""), "-5");
    EXPECT_EQ(SizesForm(s).values, form.values);

    // Every number a slider or edit box can hold survives Apply and opening again. Truncating
    // value x scale would turn 53 into 52 under HEIGHT (53 / 100 x 100 comes out a hair below 53).
    for (const SettingKey& key : SettingKeyTable())
        if (const auto* scaled = std::get_if<ScaledKey>(&key))
            for (int v : {-SliderLimits::kTypedReach, -150, -1, 0, 1, 5, 10, 15, 53, 59, 99, 100, 4711,
                          SliderLimits::kTypedReach}) {
                // Covers both typed extremes and the ordinary slider values for every scaled key
                // in the table.
                SetScaledSetting(s, scaled->key, v);
                EXPECT_EQ(ScaledSetting(s, scaled->key), v) << scaled->key;
            }

    // Defaults brings back the built-in integers, whatever had been applied before.
    form.Defaults();
    EXPECT_EQ(form.values, (std::array<int, 5> {10, 40, 15, 20, 40}));
}

TEST(SceneForms, SlidersPageWithinTheirRangeAndTypedNumbersStayWithinTheirs)
{
    const struct {
        const char* name;
        SliderLimits limits;
        int from, direction, to;
    } pages[] = {
        {"floor down from 3", FloorForm::kLimits, 3, -1, 1},
        {"floor up from 18", FloorForm::kLimits, 18, +1, 20},
        {"floor up from 5", FloorForm::kLimits, 5, +1, 10},
        {"sizes up from 95", SizesForm::kLimits, 95, +1, 100},
        {"sizes down from 10", SizesForm::kLimits, 10, -1, 1},
        {"sizes down from a typed 500", SizesForm::kLimits, 500, -1, 100},
        {"light down from -95", LightingForm::kLimits, -95, -1, -100},
        {"light up from 0", LightingForm::kLimits, 0, +1, 10},
    };
    for (const auto& p : pages)
        EXPECT_EQ(p.limits.PageStep(p.from, p.direction), p.to) << p.name;

    const struct {
        const char* name;
        SliderLimits limits;
        int typed, value;
    } typed[] = {
        {"floor 0", FloorForm::kLimits, 0, 1},
        {"floor 25", FloorForm::kLimits, 25, 20},
        {"size 0", SizesForm::kLimits, 0, 0},
        {"size -5", SizesForm::kLimits, -5, -5},
        {"size 500", SizesForm::kLimits, 500, 500},
        // Beyond this the record could not hand the number back to the profile unchanged.
        {"size 2147483647", SizesForm::kLimits, 2147483647, 999999},
        {"light -300", LightingForm::kLimits, -300, -300},
        {"light -2147483647", LightingForm::kLimits, -2147483647, -999999},
    };
    for (const auto& t : typed)
        EXPECT_EQ(t.limits.Typed(t.typed), t.value) << t.name;
}

TEST(SceneForms, DisplaySpeedTicksMeanLeavingDetailOut)
{
    Settings s;
    s.gridType = FloorForm::Grid;
    DisplaySpeedForm form(s);
    // Ticks hands out pointers into the form. The default record opens with every box unticked.
    for (bool* tick : form.Ticks())
        EXPECT_FALSE(*tick);

    // Applying with "No detail on floor." unticked turns the grid into the checker board.
    test::TempDir dir;
    Profile profile(dir / "VIRLO.INI");
    // Apply returns false here, because the font does not need to be built again. With "No detail
    // on floor." unticked, the grid floor becomes the checker board.
    EXPECT_FALSE(form.Apply(profile, s));
    EXPECT_EQ(s.gridType, FloorForm::Checker);

    for (bool* tick : form.Ticks())
        *tick = true;
    EXPECT_TRUE(form.Apply(profile, s)) << "LINEFONTS changed: the font is built again";
    EXPECT_EQ(s.dirOutline, 0);
    EXPECT_EQ(s.dirNameFaceOnly, 1);
    // With every box ticked, the floor becomes plain.
    EXPECT_EQ(s.gridType, FloorForm::Plain);
    EXPECT_EQ(s.lineFonts, 1);
    EXPECT_EQ(s.shadeModelFlat, 1);
    EXPECT_EQ(s.fileDetails, 0);
    EXPECT_EQ(s.ignoreDistant, 1);
    // With ignoreDistant set, the far plane is 80.
    EXPECT_FLOAT_EQ(s.FarPlane(), 80.0f);
    EXPECT_FALSE(form.Apply(profile, s)) << "nothing changed the second time";

    DisplaySpeedForm reopened(s);
    for (bool* tick : reopened.Ticks())
        EXPECT_TRUE(*tick);
    reopened.Defaults();
    for (bool* tick : reopened.Ticks())
        EXPECT_FALSE(*tick);
}

TEST(SceneForms, ColourFormsKeepAlphaAndDefaultToTheBuiltInColours)
{
    const Settings unusual = Unusual();
    ColorsForm colors(unusual);
    // Index 0 is the root's row colour, 8 the floor, 11 the selected directory.
    EXPECT_EQ(colors.colors[0], (Color {1, 1, 0, 1}));  // Root Directory: ROW1
    EXPECT_EQ(colors.colors[8], unusual.floor);          // Floor
    EXPECT_EQ(colors.colors[11], (Color {1, 1, 1, 1})); // Selected Directory
    colors.Defaults();
    const Settings defaults;
    EXPECT_EQ(colors.colors[0], defaults.row[0]);
    EXPECT_EQ(colors.colors[7], defaults.row[7]);
    EXPECT_EQ(colors.colors[8], defaults.floor);
    EXPECT_FLOAT_EQ(colors.colors[8].a, 0.8f);

    LightingForm lighting(unusual);
    EXPECT_EQ(lighting.position, (std::array<int, 3> {-40, 150, 0}));
    EXPECT_TRUE(lighting.flat);
    lighting.Defaults();
    EXPECT_EQ(lighting.colors[1], defaults.diffuse);
    EXPECT_EQ(lighting.position, (std::array<int, 3> {10, 30, 30}));
    EXPECT_FALSE(lighting.flat);

    FloorForm floor(unusual);
    EXPECT_EQ(floor.design, FloorForm::Grid);
    EXPECT_EQ(floor.spacing, (std::array<int, 2> {3, 18}));
    floor.Defaults();
    EXPECT_EQ(floor.design, FloorForm::Checker);
    EXPECT_EQ(floor.spacing, (std::array<int, 2> {5, 5}));
    EXPECT_EQ(floor.fillColor, defaults.gridColor);

    // A colour chosen in the chooser arrives as three bytes; the alpha stays the key's.
    Color floorColor = unusual.floor;
    // DecodeColor takes the three packed bytes plus the alpha that is kept.
    floorColor = DecodeColor(EncodeColor({1, 0.5f, 0.25f, 1}), floorColor.a);
    // 0.5 × 255 = 127.5 becomes 127 and 0.25 × 255 = 63.75 becomes 63: the channels are truncated,
    // not rounded.
    EXPECT_EQ(EncodeColor(floorColor), 255 + 256 * 127 + 65536 * 63);
    EXPECT_FLOAT_EQ(floorColor.a, 0.8f);
}

TEST(SceneForms, LayoutChoosesOneOfThreeAndKeepsAnyOtherValueUntilChosen)
{
    Settings s;
    // A layout value that none of the three choices uses.
    s.layout = 7; // hand-edited
    LayoutForm form(s);
    EXPECT_EQ(form.layout, 7);
    test::TempDir dir;
    Profile profile(dir / "VIRLO.INI");
    // Apply writes 7 back unchanged, since no other choice was made.
    form.Apply(profile, s);
    EXPECT_EQ(profile.ReadInt("SIZES", "LAYOUT", -1), 7);
    form.Defaults();
    EXPECT_EQ(form.layout, 1);
}

TEST(SceneForms, FontChooserStartsWithNoFaceAndFindsTypedNames)
{
    FontForm form({"DejaVu Sans", "Liberation Mono", "Liberation Sans", "Liberation Serif"});
    EXPECT_FALSE(form.CanApply());
    // Matching ignores case and takes the first face in list order that starts with the typed
    // text. "liberation s" gives index 2, Sans, before Serif. An empty or unmatched text gives −1.
    EXPECT_EQ(form.MatchTyped("liberation s"), 2);
    EXPECT_EQ(form.MatchTyped("LIB"), 1);
    EXPECT_EQ(form.MatchTyped("Arial"), -1);
    EXPECT_EQ(form.MatchTyped(""), -1);
    form.chosen = "Liberation Serif";
    EXPECT_TRUE(form.CanApply());
}

TEST(SceneForms, KeyLookUpsRefuseNamesOfAnotherKind)
{
    Settings s;
    // Each lookup throws std::out_of_range for a name of the other kind or an unknown name.
    EXPECT_THROW(ColorSetting(s, "WIDE"), std::out_of_range);
    EXPECT_THROW(ScaledSetting(s, "ROW1"), std::out_of_range);
    EXPECT_THROW(ScaledSetting(s, "NOSUCHKEY"), std::out_of_range);
    // ColorSetting returns a reference into the record itself, here row[2].
    EXPECT_EQ(&ColorSetting(s, "ROW3"), &s.row[2]);
    // ScaledSetting returns the profile integer, so the default z spacing reads back as 40.
    EXPECT_EQ(ScaledSetting(s, "ZSPACE"), 40);
}
