// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace virlo {

// How an information dialog's button ends (or does not end) the dialog.
enum class InformationOutcome {
    Accept,           // something changed on the disk: the view refreshes
    Reject,           // nothing changed
    RenameFailed,     // message shown; the name field is reset or selected, the dialog stays open
    AttributesFailed, // message shown; the boxes are set back from the entry, the dialog stays open
    LaunchFailed,     // message shown; the dialog stays open
};

} // namespace virlo
