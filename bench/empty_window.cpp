// SPDX-License-Identifier: MIT
// The yardstick for the editor's start-up: an empty Qt main window of the editor's size, shown
// and saved as a picture the way `vornak --screenshot FILE` does, then ended.
//   vornak-empty-window --screenshot FILE
#include <QApplication>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--screenshot"));
    const QString file = at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
    QMainWindow window;
    window.resize(960, 680);
    window.show();
    if (!file.isEmpty())
        QTimer::singleShot(400, &window, [&window, file] { QApplication::exit(window.grab().save(file) ? 0 : 1); });
    return QApplication::exec();
}
