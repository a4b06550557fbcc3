// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace virlo {

class Profile;
struct Settings;

// The value of the dialog "Set The Order By Which Files Are Displayed" (FILESORTORDER) and its
// Defaults and Apply; Cancel is simply not applying.
class SortOrderForm {
public:
    // Opening: the order in the view's record.
    explicit SortOrderForm(const Settings& settings);

    void Defaults() { order = 0; }
    // Writes FILESORTORDER to the profile and into the record. The caller then reads the opened
    // directory again so its files come out in the new order.
    void Apply(Settings& settings, Profile& profile) const { Store(settings, profile, order); }

    // The one way the file sort order changes (also the selected-items dialog's sort buttons):
    // the record and the profile take `order` together.
    static void Store(Settings& settings, Profile& profile, int order);

    int order = 0;
};

} // namespace virlo
