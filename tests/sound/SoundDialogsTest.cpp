// SPDX-License-Identifier: GPL-3.0-or-later
#include "MidiPlayer.h"
#include "MusicDialog.h"
#include "Profile.h"
#include "RecordingSequencer.h"
#include "RecordingWaveDevice.h"
#include "SoundDialog.h"
#include "TempDir.h"
#include "WaveBytes.h"
#include "WavePlayer.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace virlo {
namespace {

using Log = std::vector<std::string>;

// Returns the first child of type W whose text() equals text, or nullptr if none does; it works
// for labels, buttons, line edits, check boxes and radio buttons alike.
template <typename W>
W* WithText(const QWidget& dialog, const QString& text)
{
    for (W* w : dialog.findChildren<W*>())
        if (w->text() == text)
            return w;
    return nullptr;
}

class SoundDialogsTest : public testing::Test {
protected:
    SoundDialogsTest()
    {
        // The variable is overwritten (third argument 1) before anything reads it, and the
        // destructor unsets it so that later tests do not inherit it.
        setenv("VIRLO_DATA_DIR", dir_.Path().c_str(), 1);
        wav_ = dir_.MakeFileWith("jet_short.wav", test::WaveFileBytes(test::Pcm(1, 22050, 16), test::Samples16({1, 2})));
        settings_ = Settings::Defaults(dir_.Path() + "/");
        auto device = std::make_unique<test::RecordingWaveDevice>();
        // The raw pointer is taken before ownership moves into the player; it stays valid while
        // wavePlayer_ lives.
        device_ = device.get();
        wavePlayer_ = std::make_unique<WavePlayer>(std::move(device));
        auto sequencer = std::make_unique<test::RecordingSequencer>();
        // The log is shared, so the sequencer's calls stay observable after the sequencer has
        // moved into the MidiPlayer.
        songLog_ = sequencer->log;
        midiPlayer_ = std::make_unique<MidiPlayer>(std::move(sequencer));
    }
    ~SoundDialogsTest() override { unsetenv("VIRLO_DATA_DIR"); }

    test::TempDir dir_;
    std::string wav_;
    Settings settings_;
    // This relies on dir_ being declared first, because members are initialised in declaration
    // order.
    Profile profile_ {dir_ / "VIRLO.INI"};
    test::RecordingWaveDevice* device_ = nullptr;
    std::unique_ptr<WavePlayer> wavePlayer_;
    std::shared_ptr<Log> songLog_;
    std::unique_ptr<MidiPlayer> midiPlayer_;
};

TEST_F(SoundDialogsTest, SoundDialogShowsItsControlsAndAppliesThem)
{
    settings_.volume = 120;
    SoundDialog dialog(settings_, profile_, *wavePlayer_);
    EXPECT_EQ(dialog.windowTitle(), "Sound File Selection");
    ASSERT_EQ(dialog.findChildren<QGroupBox*>().size(), 1);
    EXPECT_EQ(dialog.findChildren<QGroupBox*>().front()->title(), "Sound (WAV) File Selection");
    for (const char* label : {"Short Movement", "Long Movement", "Directory Expansion", "Selection",
                              "Deletion", "Completion", "Volume", "0", "64", "127"})
        EXPECT_TRUE(WithText<QLabel>(dialog, label)) << label;
    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    // There are six Browse buttons, one for each effect label listed above.
    EXPECT_EQ(std::count_if(buttons.begin(), buttons.end(), [](QPushButton* b) { return b->text() == "Browse"; }), 6);
    QCheckBox* soundOn = WithText<QCheckBox>(dialog, "Sound Effects On");
    ASSERT_TRUE(soundOn);
    EXPECT_TRUE(soundOn->isChecked());

    QSlider* volume = dialog.findChild<QSlider*>();
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->value(), 120);
    volume->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // A page step up from 120 is clamped to the maximum, 127.
    EXPECT_EQ(volume->value(), 127);
    // The keys page as on a track bar: Page Up toward the minimum, Page Down toward the maximum.
    volume->setFocus();
    QTest::keyClick(volume, Qt::Key_PageUp);
    // 127 − 16 = 111; Page Down then adds 16 back and returns to 127.
    EXPECT_EQ(volume->value(), 111);
    QTest::keyClick(volume, Qt::Key_PageDown);
    EXPECT_EQ(volume->value(), 127);

    // The short sound's line edit is found by its text, which is the full path of the file the
    // fixture made.
    QLineEdit* shortSound = WithText<QLineEdit>(dialog, QString::fromStdString(wav_));
    ASSERT_TRUE(shortSound);
    shortSound->setText("/elsewhere/whoosh.wav");
    soundOn->setChecked(false);
    WithText<QPushButton>(dialog, "Apply")->click();

    // Apply accepts the dialog and writes volume, sound-on flag and path both into settings_ and
    // into the profile's SOUND section.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(settings_.volume, 127);
    EXPECT_EQ(settings_.soundOn, 0);
    EXPECT_EQ(settings_.shortSound, "/elsewhere/whoosh.wav");
    EXPECT_EQ(profile_.ReadString("SOUND", "SHORTSOUND", ""), "/elsewhere/whoosh.wav");
    EXPECT_EQ(profile_.ReadInt("SOUND", "VOLUME", 0), 127);
}

TEST_F(SoundDialogsTest, SoundDialogDefaultsAndCancelLeaveTheSettingsButReapplyThem)
{
    settings_.volume = 10;
    SoundDialog dialog(settings_, profile_, *wavePlayer_);
    WithText<QPushButton>(dialog, "Defaults")->click();
    // Defaults restores volume 64, and the completion effect shows as the bare name orchest.wav.
    EXPECT_EQ(dialog.findChild<QSlider*>()->value(), 64);
    EXPECT_TRUE(WithText<QLineEdit>(dialog, "orchest.wav"));
    WithText<QPushButton>(dialog, "Cancel")->click();

    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(settings_.volume, 10);
    // The VOLUME key is absent from the profile, so the fallback "none" comes back.
    EXPECT_EQ(profile_.ReadString("SOUND", "VOLUME", "none"), "none");
    EXPECT_TRUE(device_->log.empty()) << "no device before an effect plays";
    EXPECT_TRUE(wavePlayer_->play("jet_short.wav"));
    ASSERT_GE(device_->log.size(), 2u);
    // Volume 10 reaches the device as 2570, which is 10 × 257, the same value in both bytes of the
    // low word; the device opens in the file's 1-channel, 22050 Hz, 16-bit format.
    EXPECT_EQ(Log(device_->log.begin(), device_->log.begin() + 2), (Log {"open 1x22050x16", "volume 2570"}))
        << "the device follows the settings";
}

TEST_F(SoundDialogsTest, DefaultsAppliedStoreBareNamesThatStillPlay)
{
    SoundDialog dialog(settings_, profile_, *wavePlayer_);
    WithText<QPushButton>(dialog, "Defaults")->click();
    WithText<QPushButton>(dialog, "Apply")->click();
    EXPECT_EQ(profile_.ReadString("SOUND", "SHORTSOUND", ""), "jet_short.wav");
    EXPECT_EQ(settings_.shortSound, "jet_short.wav");
    // The bare name is the data directory's file: the device opens in its format and it plays.
    EXPECT_TRUE(wavePlayer_->play(settings_.shortSound));
    ASSERT_GE(device_->log.size(), 2u);
    // The default volume, 64, becomes 64 × 257 = 16448.
    EXPECT_EQ(Log(device_->log.begin(), device_->log.begin() + 2), (Log {"open 1x22050x16", "volume 16448"}));
}

TEST_F(SoundDialogsTest, MusicDialogShowsTheModeAndStartsTheSongOnApply)
{
    settings_.music = 1;
    settings_.songName = "/music/tune.mid";
    MusicDialog dialog(settings_, profile_, *midiPlayer_);
    EXPECT_EQ(dialog.windowTitle(), "Background Music");
    EXPECT_TRUE(WithText<QLabel>(dialog, "MIDI File:"));
    EXPECT_TRUE(WithText<QLineEdit>(dialog, "/music/tune.mid"));
    QRadioButton* once = WithText<QRadioButton>(dialog, "Play song once on startup, then stop playback.");
    QRadioButton* repeat = WithText<QRadioButton>(dialog, "Play song continuously, repeating until VIRLO is shut down.");
    ASSERT_TRUE(once && repeat);
    // A music value of 1 checks the play-once button.
    EXPECT_TRUE(once->isChecked());

    repeat->click();
    EXPECT_FALSE(once->isChecked());
    WithText<QPushButton>(dialog, "Apply")->click();
    // The repeat button is mode 2, stored as music 2.
    EXPECT_EQ(settings_.music, 2);
    EXPECT_EQ(profile_.ReadInt("SOUND", "MUSIC", 0), 2);
    // Apply opens the song, queries its status and then plays it.
    EXPECT_EQ(*songLog_, (Log {"open /music/tune.mid", "status", "play"}));
}

TEST_F(SoundDialogsTest, MusicDialogResetStopsTheSongAndDefaultsChooseNoMusic)
{
    ASSERT_TRUE(midiPlayer_->open("/music/tune.mid"));
    ASSERT_TRUE(midiPlayer_->play(true));
    // 5 is outside 0 to 2, so no radio button starts checked.
    settings_.music = 5;
    MusicDialog dialog(settings_, profile_, *midiPlayer_);
    for (QRadioButton* radio : dialog.findChildren<QRadioButton*>())
        EXPECT_FALSE(radio->isChecked()) << radio->text().toStdString();

    WithText<QPushButton>(dialog, "Reset MIDI Device")->click();
    EXPECT_FALSE(midiPlayer_->IsOpen());
    WithText<QPushButton>(dialog, "Defaults")->click();
    EXPECT_TRUE(WithText<QRadioButton>(dialog, "No background music (default.)")->isChecked());
    EXPECT_TRUE(WithText<QLineEdit>(dialog, "virlo.mid"));
    WithText<QPushButton>(dialog, "Cancel")->click();
    EXPECT_EQ(settings_.music, 5);
    // No sequencer call follows the close made by the reset, so Cancel started nothing.
    EXPECT_EQ(songLog_->back(), "close");
}

} // namespace
} // namespace virlo
