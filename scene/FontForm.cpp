// SPDX-License-Identifier: GPL-3.0-or-later
#include "FontForm.h"

#include "SettingKeys.h"
#include "Settings.h"

#include <QString>

namespace virlo {

FontForm::FontForm(std::vector<std::string> faces) : faces_(std::move(faces))
{
}

int FontForm::MatchTyped(const std::string& typed) const
{
    // An empty prefix would match every face, so it is refused rather than picking the first face.
    if (typed.empty())
        return -1;
    const QString prefix = QString::fromStdString(typed);
    // The scan keeps the order of Faces() and stops at the first hit: with faces {"Arial",
    // "Courier"}, typing "co" gives 1.
    for (size_t i = 0; i < faces_.size(); ++i)
        if (QString::fromStdString(faces_[i]).startsWith(prefix, Qt::CaseInsensitive))
            return static_cast<int>(i);
    return -1;
}

void FontForm::Apply(Profile& profile, Settings& settings) const
{
    // The record is updated before the Font keys are written, so they are written from the new
    // name.
    settings.fontName = chosen;
    WriteSettingKeys(profile, settings, Keys::Font);
}

} // namespace virlo
