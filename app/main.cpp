// SPDX-License-Identifier: GPL-3.0-or-later
#include "CMainFrame.h"
#include "CVirloDoc.h"
#include "CVirloView.h"
#include "DataDirectory.h"
#include "DetachedProcessStarter.h"
#include "DialogStyle.h"
#include "InstanceRegistry.h"
#include "KeyState.h"
#include "KeyStateFilter.h"
#include "MessageBoxPrompter.h"
#include "Profile.h"
#include "StartArguments.h"

#include <QApplication>
#include <QFile>
#include <QSurfaceFormat>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <optional>

using namespace virlo;

namespace {

// Prints what the arguments ask for and returns the exit code; nullopt: go on and start.
std::optional<int> Answered(const StartArguments& start)
{
    switch (start.action) {
    case StartArguments::Action::Run: return std::nullopt;
    case StartArguments::Action::Inform: std::fputs(start.text.c_str(), stdout); return 0;
    case StartArguments::Action::Refuse: std::fputs(start.text.c_str(), stderr); return start.exitCode;
    }
    return std::nullopt;
}

// Qt's own options are single-dash words (-platform, -display, -style …); ours are not.
bool MayHoldQtOptions(const std::vector<std::string>& arguments)
{
    return std::any_of(arguments.begin(), arguments.end(),
                       [](const std::string& a) { return a.size() > 2 && a[0] == '-' && a[1] != '-'; });
}

} // namespace

int main(int argc, char* argv[])
{
    // --help, --version and arguments that cannot be used are answered before a display is
    // needed, unless an argument may be one of Qt's own options, which Qt takes away first.
    const std::vector<std::string> rawArguments(argv + std::min(argc, 1), argv + argc);
    const StartArguments early = StartArguments::Parse(rawArguments);
    if (early.action == StartArguments::Action::Inform || !MayHoldQtOptions(rawArguments))
        if (const std::optional<int> code = Answered(early))
            return *code;

    // A file-size limit must end a copy with the disk-full message, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);

    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    QSurfaceFormat::setDefaultFormat(format);

    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("virlo"));
    app.setApplicationVersion(QStringLiteral(VIRLO_VERSION));
    app.setStyleSheet(DialogStyleSheet());

    std::vector<std::string> arguments;
    for (const QString& argument : app.arguments().mid(1))
        arguments.push_back(QFile::encodeName(argument).toStdString());
    const StartArguments start = StartArguments::Parse(arguments);
    if (const std::optional<int> code = Answered(start))
        return *code;

    KeyState keys;
    app.installEventFilter(new KeyStateFilter(keys, &app));

    InstanceRegistry instances(QString::fromUtf8(CMainFrame::kWindowTitle));
    const bool anotherInstance = instances.AnotherInstanceRunning();
    instances.Register();

    CVirloDoc doc(start.root);
    Profile profile(Profile::DefaultPath());
    MessageBoxPrompter prompter;
    DetachedProcessStarter starter;

    CMainFrame frame(profile, prompter, starter, anotherInstance, DataDirectory() + "VIRLO.HLP");
    prompter.SetParent(&frame);
    // The frame owns the view as its central widget.
    auto* view = new CVirloView(doc, profile, prompter, keys, anotherInstance,
                                [&frame](int context) { frame.ShowHelp(context); });
    frame.SetView(view);
    frame.SetRootPathSource([&doc] { return doc.RootPath(); });
    frame.show();
    return app.exec();
}
