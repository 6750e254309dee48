// SPDX-License-Identifier: MIT
// The main window's File, Open Recent menu, the files dropped anywhere in it, and what it
// remembers between runs: its size and place, and the folders of the Open and Save As dialogs.
#include "app/ui/main_window.h"

#include "widgets/dialogs.h"
#include "app/remembered_settings.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <functional>

namespace vornak {

namespace {
QStringList localFiles(const QList<QUrl>& urls)
{
    QStringList files;
    for (const QUrl& u : urls)
        if (u.isLocalFile())
            files << u.toLocalFile();
    return files;
}
} // namespace

void MainWindow::addRecentMenu()
{
    recentMenu_ = fileMenu_->addMenu(QStringLiteral("Open &Recent"));
    recentMenu_->setObjectName(QStringLiteral("OpenRecent1"));
    connect(recentMenu_, &QMenu::aboutToShow, this, &MainWindow::rebuildRecentMenu);
    rebuildRecentMenu();
}

void MainWindow::rebuildRecentMenu()
{
    // Files that have gone since they were used leave the list (it tells again when it changes,
    // and the menu is then built from the shorter list).
    manager_->pruneRecentFiles();
    const QStringList recent = manager_->recentFiles();
    recentMenu_->clear();
    for (int i = 0; i < recent.size(); ++i) {
        QString shown = recent[i];
        shown.replace(u'&', QStringLiteral("&&"));
        QAction* a = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        a->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
        const QString file = recent[i];
        connect(a, &QAction::triggered, this, [this, file] {
            if (QFileInfo::exists(file))
                openFile(file);
            else
                ui().showError(this, QStringLiteral("File not found: %1").arg(file));
            rebuildRecentMenu();
        });
    }
    recentMenu_->addSeparator();
    QAction* clear = recentMenu_->addAction(QStringLiteral("Clear List"));
    clear->setObjectName(QStringLiteral("ClearRecent1"));
    clear->setEnabled(!recent.isEmpty());
    connect(clear, &QAction::triggered, this, &MainWindow::ClearRecentClick);
}

void MainWindow::readRememberedSettings()
{
    manager_->readRemembered();
    const QByteArray geometry = readGeometry(settingsStore());
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
}

void MainWindow::rememberGeometry()
{
    writeGeometry(settingsStore(), saveGeometry());
}

bool MainWindow::openDroppedFiles(const QList<QUrl>& urls)
{
    const QStringList files = localFiles(urls);
    for (const QString& f : files)
        openFile(f);
    return !files.isEmpty();
}

namespace {

// Hands every event of the application to `take` before its widget sees it; `take` returns
// whether the event is done with.
class EventTap : public QObject {
public:
    EventTap(QObject* parent, std::function<bool(QObject*, QEvent*)> take) : QObject(parent), take_(std::move(take)) {}
    bool eventFilter(QObject* watched, QEvent* event) override { return take_(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> take_;
};

} // namespace

void MainWindow::startFileDrops()
{
    setAcceptDrops(true);
    fileDrops_ = new EventTap(this, [this](QObject* watched, QEvent* event) { return takesFileDrop(watched, event); });
    qApp->installEventFilter(fileDrops_);
}

void MainWindow::stopFileDrops()
{
    qApp->removeEventFilter(fileDrops_);
}

bool MainWindow::takesFileDrop(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* drop = static_cast<QDropEvent*>(event);
    if (!widget || !drop->mimeData()->hasUrls() || localFiles(drop->mimeData()->urls()).isEmpty())
        return false;
    // Files dropped anywhere in this window open as documents; no text field or list under the
    // pointer takes their names as text. Other windows (the dialogs, which are modal) take no
    // files at all.
    if (widget->window() != this) {
        drop->ignore();
        return true;
    }
    if (type == QEvent::Drop) {
        if (openDroppedFiles(drop->mimeData()->urls()))
            drop->acceptProposedAction();
    } else {
        drop->acceptProposedAction();
    }
    return true;
}

} // namespace vornak
