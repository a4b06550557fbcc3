// SPDX-License-Identifier: GPL-3.0-or-later
#include "MusicDialog.h"

#include "DataDirectory.h"
#include "FileChooser.h"
#include "MidiPlayer.h"
#include "SoundEffects.h"

#include "OptionsButtons.h"

#include <QButtonGroup>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <climits>

namespace virlo {
namespace {

// Indexed by mode: 0 none, 1 once, 2 continuously. This matches the button ids and
// MusicForm::mode.
constexpr std::array<const char*, 3> ModeTexts = {
    "No background music (default.)", "Play song once on startup, then stop playback.",
    "Play song continuously, repeating until VIRLO is shut down."};

} // namespace

// form_ is filled from the settings here, so the widgets show the settings as they were when the
// dialog opened.
MusicDialog::MusicDialog(Settings& settings, Profile& profile, MidiPlayer& player, QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      profile_(profile),
      player_(player),
      form_(settings, DataDirectory())
{
    setWindowTitle("Background Music");

    song_ = new QLineEdit;
    // PATH_MAX caps a typed path at the platform's path length limit.
    song_->setMaxLength(PATH_MAX);
    song_->setMinimumWidth(360);
    auto* browse = new QPushButton("Browse");
    connect(browse, &QPushButton::clicked, this, &MusicDialog::Browse);
    auto* file = new QHBoxLayout;
    file->addWidget(new QLabel("MIDI File:"));
    file->addWidget(song_);
    file->addWidget(browse);

    auto* group = new QButtonGroup(this);
    auto* radios = new QVBoxLayout;
    // Each button's id in the group is its mode, so idClicked hands the mode straight to the form.
    for (int mode = 0; mode < 3; ++mode) {
        modes_[mode] = new QRadioButton(ModeTexts[mode]);
        group->addButton(modes_[mode], mode);
        radios->addWidget(modes_[mode]);
    }
    // Only a click updates form_.mode. The setChecked calls in ShowForm emit no idClicked, so
    // showing the form never writes back into it.
    connect(group, &QButtonGroup::idClicked, this, [this](int mode) { form_.SelectMode(mode); });

    auto* reset = new QPushButton("Reset MIDI Device");
    connect(reset, &QPushButton::clicked, this, &MusicDialog::ResetDevice);

    auto* note = new QLabel(
        "Note:  The background music option requires that you have a MIDI Sequencer device installed on your system.  Use your desktop's sound settings to add and remove MIDI devices.");
    note->setWordWrap(true);
    auto* hint = new QLabel("Hint:  Any General MIDI song (.MID file) will do: music programs and "
                            "many web sites offer them.");
    hint->setWordWrap(true);

    // The reset button is inserted first, to the left of the buttons MakeOptionsButtons lays out.
    QHBoxLayout* buttons = MakeOptionsButtons(this, [this] { Apply(); }, [this] { Defaults(); });
    buttons->insertWidget(0, reset);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(file);
    layout->addLayout(radios);
    layout->addWidget(note);
    layout->addWidget(hint);
    layout->addLayout(buttons);

    // ShowForm runs after the radio buttons exist, because it reaches the group through modes_[0].
    ShowForm();
}

void MusicDialog::ShowForm()
{
    song_->setText(QFile::decodeName(QByteArray::fromStdString(form_.songName)));
    // With no mode the group must let every button go unchecked.
    QButtonGroup* group = modes_[0]->group();
    // An exclusive group keeps one button checked. With mode NoMode (-1) all three must end up
    // unchecked, so exclusivity is off while they are set and back on afterwards.
    group->setExclusive(false);
    for (int mode = 0; mode < 3; ++mode)
        modes_[mode]->setChecked(form_.mode == mode);
    group->setExclusive(true);
}

void MusicDialog::Browse()
{
    // The first filter entry is selected at the start, and MID is appended to a name typed without
    // a suffix.
    const QString chosen =
        ChooseFileToOpen(this, song_->text(), "Music Files (*.MID);;All Files (*.*)", "MID");
    if (!chosen.isEmpty())
        song_->setText(chosen);
}

void MusicDialog::Apply()
{
    // The line edit's text is read only here, so typing changes nothing until Apply; encodeName
    // turns it back into the file system's bytes.
    form_.songName = QFile::encodeName(song_->text()).toStdString();
    form_.Apply(profile_, settings_);
    // The player follows the new settings at once: for example, mode 2 opens the song and plays it
    // with repeat on.
    ApplyMusicSettings(player_, settings_);
    accept();
}

void MusicDialog::Defaults()
{
    // Only the form and the widgets change; nothing is written until Apply.
    form_.Defaults();
    ShowForm();
}

void MusicDialog::ResetDevice()
{
    // Stopping before closing also cancels a pending repeat restart. The song stays off until the
    // music settings are applied again.
    player_.stop();
    player_.close();
}

} // namespace virlo
