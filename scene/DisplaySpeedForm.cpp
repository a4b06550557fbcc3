// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisplaySpeedForm.h"

#include "FloorForm.h"
#include "SettingKeys.h"
#include "Settings.h"

namespace virlo {

DisplaySpeedForm::DisplaySpeedForm(const Settings& s)
    : noOutline(s.dirOutline == 0), nameOnFaceOnly(s.dirNameFaceOnly != 0), noFloorDetail(s.gridType == FloorForm::Plain),
      lineFonts(s.lineFonts != 0), flatShading(s.shadeModelFlat != 0), fileNameOnly(s.fileDetails == 0),
      ignoreDistant(s.ignoreDistant != 0)
{
}

void DisplaySpeedForm::Defaults()
{
    *this = DisplaySpeedForm(Settings {});
}

bool DisplaySpeedForm::Apply(Profile& profile, Settings& s) const
{
    // The comparison must come before s.lineFonts is overwritten below; otherwise it could never
    // report a change.
    const bool lineFontsChanged = lineFonts != (s.lineFonts != 0);
    s.dirOutline = noOutline ? 0 : 1;
    s.dirNameFaceOnly = nameOnFaceOnly ? 1 : 0;
    s.gridType = noFloorDetail ? FloorForm::Plain : FloorForm::Checker;
    s.lineFonts = lineFonts ? 1 : 0;
    s.shadeModelFlat = flatShading ? 1 : 0;
    s.fileDetails = fileNameOnly ? 0 : 1;
    s.ignoreDistant = ignoreDistant ? 1 : 0;
    // The keys are written only after every field is stored, so the profile gets the new values.
    WriteSettingKeys(profile, s, Keys::DisplaySpeed);
    return lineFontsChanged;
}

} // namespace virlo
