// SPDX-License-Identifier: MIT
// The editor: start-up behind the splash screen, the settings, Preferences on the first run, the
// files named on the command line, then the main window's event loop.
//
//   vornak [--screenshot FILE.png] [FILE...]
//   vornak --help | --version
//
// --screenshot saves a picture of the main window once it is shown and the files are open, then
// ends the program (used to look at the program without a screen); on a first run it answers
// Preferences as Cancel does and leaves the copies a crashed run left for the next start, so
// nothing waits for a person.
//
// The command line is read before the application is made, so --help and --version answer
// without a display; without one the program says so and ends with exit status 1.
#include "widgets/help_window.h"
#include "app/ui/main_window.h"
#include "app/ui/splash_window.h"
#include "app/ui/startup_steps.h"
#include "base/settings.h"
#include "widgets/editor_style.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

constexpr char kUsage[] = "usage: vornak [--screenshot FILE.png] [FILE...]\n"
                          "       vornak --help | --version\n";

constexpr char kHelp[] =
    "\n"
    "Vornak, the editor of TIE Fighter's missions (.tie), battles (.lfd) and pilots (.tfr).\n"
    "\n"
    "Arguments:\n"
    "  FILE                   a document to open: a mission, a battle or a pilot\n"
    "\n"
    "Options:\n"
    "  --screenshot FILE.png  save a picture of the main window once it is shown and the\n"
    "                         files are open, then exit; a first run answers Preferences\n"
    "                         as Cancel does\n"
    "  -h, --help             show this help and exit\n"
    "  --version              show the program's version and exit\n"
    "  Qt's own options (-platform NAME, -style NAME, -stylesheet FILE, -display NAME,\n"
    "  -geometry WxH+X+Y, -reverse) are passed to Qt.\n"
    "\n"
    "Exit status:\n"
    "  0  the editor ended normally, or the screenshot was saved\n"
    "  1  there is no display to show the editor on, or the screenshot could not be saved\n"
    "  2  a bad command line\n"
    "\n"
    "Example:\n"
    "  vornak b1m1.tie battle1.lfd\n"
    "  QT_QPA_PLATFORM=offscreen vornak --screenshot window.png b1m1.tie\n";

// Qt's options with a value and without one, which Qt reads itself.
const char* const kQtValueOptions[] = {"platform", "style", "stylesheet", "display", "geometry"};
const char* const kQtSwitches[] = {"reverse"};

struct CommandLine {
    QString screenshot;
    QStringList files;
};

// Reads the command line; for --help, --version or a bad command line prints the answer and
// returns the exit status.
std::optional<int> readCommandLine(int argc, char** argv, CommandLine& line)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    // One dash or two: Qt's own options are spelt with one ("-platform").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"), QString(), QStringLiteral("FILE"));
    parser.addOptions({help, version, screenshot});
    for (const char* name : kQtValueOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("VALUE")));
    for (const char* name : kQtSwitches)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));
    if (!parser.parse(args)) {
        std::fprintf(stderr, "vornak: %s\n%sTry \"vornak --help\" for more.\n", qPrintable(parser.errorText()), kUsage);
        return 2;
    }
    if (parser.isSet(help)) {
        std::printf("%s%s", kUsage, kHelp);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("vornak %s\n", VORNAK_VERSION);
        return 0;
    }
    line.screenshot = parser.value(screenshot);
    line.files = parser.positionalArguments();
    return std::nullopt;
}

// Making the application without a display is a fatal error of Qt's: said plainly, exit 1.
QtMessageHandler qtHandler = nullptr;
void startupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        qtHandler(type, context, message);
        return;
    }
    Q_UNUSED(message);   // Qt's advice to reinstall the program would mislead
    std::fputs("vornak: there is no display to show the editor on; start it in a graphical session\n"
               "(DISPLAY or WAYLAND_DISPLAY), or see \"vornak --help\"\n",
               stderr);
    std::_Exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    CommandLine line;
    if (const std::optional<int> answered = readCommandLine(argc, argv, line))
        return *answered;

    qtHandler = qInstallMessageHandler(startupMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
    QApplication::setApplicationVersion(QStringLiteral(VORNAK_VERSION));
    vornak::useEditorStyle();
    // Qt's painter hands every fill of more than 96 spans (a tall frame line, a scroll bar's
    // groove) to helper threads of the global pool, a thread for each processor. The editor's
    // fills are small: starting those threads and handing each fill over costs many times what
    // the fill does. One helper keeps the pictures the same.
    QThreadPool::globalInstance()->setMaxThreadCount(1);

    // 1. The main window, not shown yet.
    vornak::MainWindow mainWindow;
    bool firstRun = false;
    {
        // 2.-6. The splash screen while the long-lived dialogs are made and the settings read;
        // it goes away also when a step fails.
        auto splash = std::make_unique<vornak::SplashWindow>();
        splash->showNow();
        vornak::setApplicationTitle();
        mainWindow.createLongLivedDialogs(splash.get());
        firstRun = mainWindow.readSettings();
        splash->setGauge(100);
    }
    // Preferences of the first run come after the splash has gone, so it cannot hide them. A
    // screenshot waits for nobody: it answers them as Cancel does.
    if (firstRun && line.screenshot.isEmpty()) {
        mainWindow.firstRunPreferences();
    } else if (firstRun) {
        if (const QString error = vornak::writeSettingsVersion(mainWindow.settingsStore()); !error.isEmpty())
            std::fprintf(stderr, "vornak: %s\n", qPrintable(error));
    }

    mainWindow.show();
    // Documents a crashed run left come back before the files named now are opened. A screenshot
    // asks nothing: the copies stay for the next start.
    if (line.screenshot.isEmpty())
        mainWindow.offerRecoveredDocuments();
    for (const QString& f : line.files)
        mainWindow.openFile(f);

    if (!line.screenshot.isEmpty()) {
        QTimer::singleShot(400, &mainWindow, [&mainWindow, screenshot = line.screenshot] {
            const bool saved = mainWindow.grab().save(screenshot);
            QApplication::exit(saved ? 0 : 1);
        });
    }
    const int rc = QApplication::exec();
    vornak::HelpWindow::closeInstance();
    return rc;
}
