// SPDX-License-Identifier: GPL-3.0-or-later
#include "CMainFrame.h"
#include "CVirloDoc.h"
#include "CVirloView.h"
#include "DataDirectory.h"
#include "DetachedProcessStarter.h"
#include "InstanceRegistry.h"
#include "KeyState.h"
#include "KeyStateFilter.h"
#include "MessageBoxPrompter.h"
#include "Profile.h"
#include "SettingsCommands.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSurfaceFormat>
#include <csignal>
#include <optional>

using namespace virlo;

namespace {

// "virlo DIR" shows DIR; without it the mount point that holds the working directory.
std::optional<std::string> RootArgument(const QStringList& arguments)
{
    if (arguments.size() < 2)
        return std::nullopt;
    return QFile::encodeName(QFileInfo(arguments.at(1)).absoluteFilePath()).toStdString();
}

} // namespace

int main(int argc, char* argv[])
{
    // A file-size limit must end a copy with the disk-full message, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);

    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    QSurfaceFormat::setDefaultFormat(format);

    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("virlo"));
    app.setApplicationVersion(QStringLiteral(VIRLO_VERSION));
    // Dialogs in the program's light grey with black text.
    app.setStyleSheet(QStringLiteral("QDialog { background-color: rgb(192, 192, 192); color: black; }"));

    KeyState keys;
    app.installEventFilter(new KeyStateFilter(keys, &app));

    InstanceRegistry instances(QString::fromUtf8(CMainFrame::kWindowTitle));
    const bool anotherInstance = instances.AnotherInstanceRunning();
    instances.Register();

    CVirloDoc doc(RootArgument(app.arguments()));
    Profile profile(Profile::DefaultPath());
    MessageBoxPrompter prompter;
    DetachedProcessStarter starter;

    CMainFrame frame(profile, prompter, starter, anotherInstance, DataDirectory() + "VIRLO.HLP");
    prompter.SetParent(&frame);
    // The frame owns the view as its central widget.
    auto* view = new CVirloView(doc, profile, prompter, keys, anotherInstance,
                                [&frame](int context) { frame.ShowHelp(context); });
    SettingsCommands settingsCommands(*view, profile);
    frame.AddCommandTarget(&settingsCommands);
    frame.SetView(view, view);
    frame.SetRootPathSource([&doc] { return doc.RootPath(); });
    frame.show();
    return app.exec();
}
