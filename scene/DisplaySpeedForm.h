// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace virlo {

class Profile;
struct Settings;

// "Options To Speed Display" without widgets: seven ticks, each one detail left out. Several mean
// the opposite of their key (a tick for "no outline" is DIROUTLINE 0), and "No detail on floor."
// chooses between the plain floor and the checker board, so applying it unticked turns a grid
// floor into a checker board.
class DisplaySpeedForm {
public:
    // The check boxes' texts, in the order of the fields below.
    static constexpr std::array<const char*, 7> kTexts = {
        "Eliminate outline on directory boxes.",
        "Only show directory name on face of directory box.",
        "No detail on floor.",
        "Draw fonts with lines instead of polygons.",
        "Use flat shading on all polygons (single color.)",
        "Only show file name on individual file boxes.",
        "Ignore distant objects.",
    };

    explicit DisplaySpeedForm(const Settings& settings);

    bool noOutline, nameOnFaceOnly, noFloorDetail, lineFonts, flatShading, fileNameOnly, ignoreDistant;
    // The fields above in the order of kTexts.
    std::array<bool*, kTexts.size()> Ticks()
    {
        return {&noOutline, &nameOnFaceOnly, &noFloorDetail, &lineFonts, &flatShading, &fileNameOnly, &ignoreDistant};
    }

    // Clears every tick.
    void Defaults();
    // Stores the seven values and writes SHADEMODELFLAT, LINEFONTS, FILEDETAILS, DIROUTLINE,
    // DIRNAMEFACEONLY, GRIDTYPE and IGNOREDISTANT in that order. Returns whether LINEFONTS
    // changed: the font's lists must then be built again.
    bool Apply(Profile& profile, Settings& settings) const;
};

} // namespace virlo
