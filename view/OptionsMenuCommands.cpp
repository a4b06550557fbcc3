// SPDX-License-Identifier: GPL-3.0-or-later
#include "OptionsMenuCommands.h"

#include "CVirloView.h"
#include "ColorsDialog.h"
#include "CommandTable.h"
#include "DisplaySpeedDialog.h"
#include "FloorDialog.h"
#include "FontDialog.h"
#include "LayoutDialog.h"
#include "LightingDialog.h"
#include "MovementDialog.h"
#include "MusicDialog.h"
#include "SceneCanvas.h"
#include "SizesDialog.h"
#include "SoundDialog.h"

#include <algorithm>
#include <array>

namespace virlo {

namespace {

constexpr std::array kCommands = {Cmd::Colors, Cmd::SizingAndSpacing, Cmd::Lighting, Cmd::Floor, Cmd::Font,
                                  Cmd::DisplaySpeed, Cmd::Layout, Cmd::MovementOptions, Cmd::Sound, Cmd::Music};

} // namespace

bool OptionsMenuCommands::HandlesCommand(int id) const
{
    return std::find(kCommands.begin(), kCommands.end(), id) != kCommands.end();
}

void OptionsMenuCommands::OnCommand(int id)
{
    switch (id) {
    case Cmd::Colors: Colors(); break;
    case Cmd::SizingAndSpacing: SizingAndSpacing(); break;
    case Cmd::Lighting: Lighting(); break;
    case Cmd::Floor: Floor(); break;
    case Cmd::Font: Font(); break;
    case Cmd::DisplaySpeed: DisplaySpeed(); break;
    case Cmd::Layout: Layout(); break;
    case Cmd::MovementOptions: Movement(); break;
    case Cmd::Sound: Sound(); break;
    case Cmd::Music: Music(); break;
    default: break;
    }
}

template <class Form, class Dialog>
bool OptionsMenuCommands::Applied()
{
    Form form(view_.GetSettings());
    Dialog dialog(form, &view_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    form.Apply(view_.GetProfile(), view_.GetSettings());
    return true;
}

void OptionsMenuCommands::LayOutAndRepaint()
{
    view_.LayOutAgain();
    Repaint();
}

void OptionsMenuCommands::Repaint()
{
    view_.Canvas()->update();
}

void OptionsMenuCommands::Colors()
{
    // The boxes took copies of the colours when they were laid out.
    if (Applied<ColorsForm, ColorsDialog>())
        LayOutAndRepaint();
}

void OptionsMenuCommands::SizingAndSpacing()
{
    if (Applied<SizesForm, SizesDialog>())
        LayOutAndRepaint();
}

void OptionsMenuCommands::Lighting()
{
    // Every paint takes the lights and the shade model from the settings.
    if (Applied<LightingForm, LightingDialog>())
        Repaint();
}

void OptionsMenuCommands::Floor()
{
    if (Applied<FloorForm, FloorDialog>())
        Repaint();
}

void OptionsMenuCommands::Font()
{
    FontForm form(FontDialog::ScalableFaces());
    FontDialog dialog(form, &view_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    form.Apply(view_.GetProfile(), view_.GetSettings());
    view_.Canvas()->RebuildFont();
    Repaint();
}

void OptionsMenuCommands::DisplaySpeed()
{
    Settings& settings = view_.GetSettings();
    DisplaySpeedForm form(settings);
    DisplaySpeedDialog dialog(form, &view_);
    const bool lineFontsChanged = dialog.exec() == QDialog::Accepted && form.Apply(view_.GetProfile(), settings);
    // However the dialog closed, the view takes the far plane and the shade model from the
    // settings and draws again.
    if (lineFontsChanged) {
        view_.Canvas()->RebuildFont();
        view_.RenderNow();
    }
    view_.GetCamera().farPlane = settings.FarPlane();
    view_.RenderNow();
}

void OptionsMenuCommands::Layout()
{
    if (!Applied<LayoutForm, LayoutDialog>())
        return;
    view_.LayOutAgain();
    view_.RenderNow();
}

void OptionsMenuCommands::Movement()
{
    MovementForm form(view_.GetSettings());
    MovementDialog dialog(form, view_.GetProfile(), view_.GetPrompter(), &view_);
    dialog.exec();
    // Whichever button closed the dialog, the view moves by what it showed for the rest of the
    // run; only Apply stored it.
    form.TakeInto(view_.GetSettings());
}

void OptionsMenuCommands::Sound()
{
    // The dialog brings the effects player in line with the settings however it closes.
    SoundDialog dialog(view_.GetSettings(), view_.GetProfile(), view_.Effects(), &view_);
    dialog.exec();
}

void OptionsMenuCommands::Music()
{
    // The dialog restarts the song itself on Apply.
    MusicDialog dialog(view_.GetSettings(), view_.GetProfile(), view_.Music(), &view_);
    dialog.exec();
}

} // namespace virlo
