// The editor: start-up behind the splash screen, the settings, Preferences on the first run, the
// files named on the command line, then the main window's event loop.
//
//   vornak [--screenshot FILE.png] [FILE...]
//
// --screenshot saves a picture of the main window once it is shown and the files are open, then
// ends the program (used to look at the program without a screen).
#include "widgets/help_window.h"
#include "app/main_window.h"
#include "app/splash_window.h"
#include "app/startup_steps_ui.h"
#include "widgets/editor_style_ui.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    vornak::UseEditorStyle();

    QStringList files;
    QString screenshot;
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--screenshot") && i + 1 < args.size())
            screenshot = args[++i];
        else
            files << args[i];
    }

    // 1. The main window, not shown yet.
    vornak::TTIEMainWindow mainWindow;
    bool firstRun = false;
    {
        // 2.-6. The splash screen while the long-lived dialogs are made and the settings read;
        // it goes away also when a step fails.
        auto splash = std::make_unique<vornak::TSplashScreen>();
        splash->showNow();
        vornak::SetApplicationTitle();
        mainWindow.createLongLivedDialogs(splash.get());
        firstRun = mainWindow.readSettings();
        splash->setGauge(100);
    }
    // Preferences of the first run come after the splash has gone, so it cannot hide them.
    if (firstRun)
        mainWindow.firstRunPreferences();

    mainWindow.show();
    // Documents a crashed run left come back before the files named now are opened.
    mainWindow.offerRecoveredDocuments();
    for (const QString& f : files)
        mainWindow.openFile(f);

    if (!screenshot.isEmpty()) {
        QTimer::singleShot(400, &mainWindow, [&mainWindow, screenshot] {
            const bool saved = mainWindow.grab().save(screenshot);
            QApplication::exit(saved ? 0 : 1);
        });
    }
    const int rc = QApplication::exec();
    vornak::THelpWindow::closeInstance();
    return rc;
}
