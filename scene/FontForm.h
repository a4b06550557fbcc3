// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace virlo {

class Profile;
struct Settings;

// The font chooser without widgets: the scalable faces on offer (no sizes: the scene scales its
// text itself) and the one chosen. It opens with none chosen; OK needs a choice.
class FontForm {
public:
    explicit FontForm(std::vector<std::string> faces);

    const std::vector<std::string>& Faces() const { return faces_; }

    // The chosen face's name; empty while none is chosen.
    std::string chosen;

    // The index of the first face whose name begins with `typed`, ignoring case; -1 when there
    // is none or `typed` is empty.
    int MatchTyped(const std::string& typed) const;
    bool CanApply() const { return !chosen.empty(); }
    // Stores the chosen face as FONTNAME and writes it to OPTIONS. The caller builds the font's
    // lists again from it.
    void Apply(Profile& profile, Settings& settings) const;

private:
    std::vector<std::string> faces_;
};

} // namespace virlo
