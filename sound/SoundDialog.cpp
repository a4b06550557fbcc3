// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundDialog.h"

#include "DataDirectory.h"
#include "FileChooser.h"
#include "WavePlayer.h"

#include "OptionsButtons.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <climits>

namespace virlo {
namespace {

// The row labels, in SoundEffect order.
constexpr std::array<const char*, AllSoundEffects.size()> RowLabels = {
    "Short Movement", "Long Movement", "Directory Expansion", "Selection", "Deletion", "Completion"};

// These convert between the byte paths kept in the form and the text shown in the line edits,
// using the file system's encoding both ways.
QString Shown(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string Stored(const QString& text) { return QFile::encodeName(text).toStdString(); }

} // namespace

// form_ copies the settings now, so the edits and the slider change only the form until Apply
// writes it back.
SoundDialog::SoundDialog(Settings& settings, Profile& profile, WavePlayer& player, QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      profile_(profile),
      player_(player),
      form_(settings, DataDirectory())
{
    setWindowTitle("Sound File Selection");

    auto* files = new QGroupBox("Sound (WAV) File Selection");
    auto* grid = new QGridLayout(files);
    soundOn_ = new QCheckBox("Sound Effects On");
    grid->addWidget(soundOn_, 0, 0, 1, 3);
    for (SoundEffect effect : AllSoundEffects) {
        // Row 0 holds the check box, so each effect's row is its enum value plus one: Deletion (4)
        // sits on row 5.
        const int row = static_cast<int>(effect) + 1;
        auto* edit = new QLineEdit;
        edit->setMaxLength(PATH_MAX);
        edit->setMinimumWidth(360);
        edits_[static_cast<size_t>(effect)] = edit;
        auto* browse = new QPushButton("Browse");
        // effect is captured by value, so each Browse button opens the chooser for its own row.
        connect(browse, &QPushButton::clicked, this, [this, effect] { Browse(effect); });
        grid->addWidget(new QLabel(RowLabels[static_cast<size_t>(effect)]), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(browse, row, 2);
    }

    volume_ = new QSlider(Qt::Horizontal);
    volume_->setRange(0, SoundForm::MaxVolume);
    volume_->setPageStep(SoundForm::VolumePageStep);
    volume_->setTickInterval(SoundForm::VolumePageStep);
    volume_->setTickPosition(QSlider::TicksBelow);
    volume_->setInvertedControls(true); // Page Up lowers the volume, as on a track bar
    // When actionTriggered fires, the slider position is already adjusted but the value is not yet
    // set, so OnSliderAction can still replace the position with the form's value.
    connect(volume_, &QSlider::actionTriggered, this, &SoundDialog::OnSliderAction);
    auto* scale = new QHBoxLayout;
    scale->addWidget(new QLabel("0"));
    scale->addStretch();
    scale->addWidget(new QLabel("64"));
    scale->addStretch();
    scale->addWidget(new QLabel("127"));
    auto* volumeBox = new QVBoxLayout;
    volumeBox->addWidget(new QLabel("Volume"));
    volumeBox->addWidget(volume_);
    volumeBox->addLayout(scale);

    auto* note = new QLabel(
        "Note:  All of the sound (.WAV) files should have the same format, such as 8 bit, mono, 9.8 kHz sampling.");
    note->setWordWrap(true);

    QHBoxLayout* buttons = MakeOptionsButtons(this, [this] { Apply(); }, [this] { Defaults(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(files);
    layout->addLayout(volumeBox);
    layout->addWidget(note);
    layout->addLayout(buttons);

    ShowForm();
}

void SoundDialog::ShowForm()
{
    soundOn_->setChecked(form_.soundOn);
    for (SoundEffect effect : AllSoundEffects)
        edits_[static_cast<size_t>(effect)]->setText(Shown(form_.PathOf(effect)));
    // setValue emits no actionTriggered, so showing the form does not feed back into it.
    volume_->setValue(form_.volume);
}

void SoundDialog::TakeEdits()
{
    // Only the check box and the paths are copied here. The volume is already in the form, where
    // OnSliderAction keeps it.
    form_.soundOn = soundOn_->isChecked();
    for (SoundEffect effect : AllSoundEffects)
        form_.PathOf(effect) = Stored(edits_[static_cast<size_t>(effect)]->text());
}

void SoundDialog::Browse(SoundEffect effect)
{
    QLineEdit* edit = edits_[static_cast<size_t>(effect)];
    // The chooser starts in the directory of the path now in this row's edit. The choice goes back
    // into that edit only, not into the form.
    const QString chosen =
        ChooseFileToOpen(this, edit->text(), "Wave Files (*.WAV);;All Files (*.*)", "WAV");
    if (!chosen.isEmpty())
        edit->setText(chosen);
}

void SoundDialog::OnSliderAction(int action)
{
    // Page steps go to the form instead of taking the slider's own step, so the form decides their
    // size and limits. Any other action passes the slider's proposed position to SetVolume.
    if (action == QAbstractSlider::SliderPageStepAdd)
        form_.PageStep(+1);
    else if (action == QAbstractSlider::SliderPageStepSub)
        form_.PageStep(-1);
    else
        form_.SetVolume(volume_->sliderPosition());
    // The slider then shows the form's result, which overrides the position Qt proposed.
    volume_->setSliderPosition(form_.volume);
}

void SoundDialog::Apply()
{
    // TakeEdits must come first; otherwise the form's paths and on/off flag would still be the
    // values from when the dialog opened.
    TakeEdits();
    form_.Apply(profile_, settings_);
    accept();
}

void SoundDialog::Defaults()
{
    // Only the form and the widgets change; nothing is written until Apply.
    form_.Defaults();
    ShowForm();
}

void SoundDialog::done(int result)
{
    // Every close passes here: Apply through accept, Cancel and the window's close button through
    // reject. After Cancel, settings_ still holds the old values, so the player is brought back to
    // them.
    QDialog::done(result);
    ApplySoundSettings(player_, settings_);
}

} // namespace virlo
