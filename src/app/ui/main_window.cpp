// SPDX-License-Identifier: MIT
#include "app/ui/main_window.h"

#include "app/ui/about_dialog.h"
#include "widgets/controls.h"
#include "widgets/dialogs.h"
#include "widgets/document_window.h"
#include "widgets/help_window.h"
#include "app/launcher.h"
#include "app/ui/preferences_dialog.h"
#include "app/ui/splash_window.h"
#include "app/ui/startup_steps.h"
#include "battle/ui/battle_manager_dialog.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QUndoGroup>

#include <algorithm>

namespace vornak {

namespace {

// Events that `take` picks are ignored and go no further, so that no widget sees them.
class EventSieve : public QObject {
public:
    EventSieve(QObject* parent, std::function<bool(QObject*, QEvent*)> take)
        : QObject(parent), take_(std::move(take))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Installed on the application, the sieve asks this question for every event of the
        // program, so `take_` has to turn down the common ones quickly.
        if (!take_(watched, event))
            return false;
        // Ignoring a shortcut override tells Qt that no widget claims the key, so it goes on to
        // the shortcuts. Returning true alone would stop the delivery but leave the accepted flag
        // as it was.
        event->ignore();
        return true;
    }

private:
    std::function<bool(QObject*, QEvent*)> take_;
};

// The object name is set apart from the visible text, so a change of wording does not change it.
// An empty `key` leaves the item without a shortcut, to be given one later by setStandardKeys().
QAction* addItem(QMenu* menu, const char* name, const QString& text, const QKeySequence& key = {})
{
    QAction* a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty())
        a->setShortcut(key);
    return a;
}

// The platform's own keys for a command (Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Shift+S, Ctrl+W, Ctrl+Q, F1
// on Linux); `common` where the platform has none.
void setStandardKeys(QAction* action, QKeySequence::StandardKey key, const QKeySequence& common)
{
    const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    // A platform may bind several keys to one command, and all of them are kept. The list replaces
    // any shortcuts the action already had.
    action->setShortcuts(keys.isEmpty() ? QList<QKeySequence>{common} : keys);
}

} // namespace

// The order matters: the undo group has to exist before buildMenus() asks it for its actions, and
// the menus before the key filter, which reads `undo_` and `redo_`, and before UpdateMenuItems(),
// which goes through `documentActions_`.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TIEMainWindow"));
    setWindowTitle(QStringLiteral("Vornak 1.0 (16 bit)"));
    undoGroup_ = new QUndoGroup(this);
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("ClientArea"));
    mdi_->setBackground(palette().brush(QPalette::Dark));   // the workspace colour
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    // The store is handed over as a function, not as a reference, because readSettings() puts a
    // new store in place of the old one; a reference kept from before would dangle.
    manager_ = new DocumentManager(this, mdi_, settings_, [this]() -> SettingsStore& { return settingsStore(); },
                                    clipboard_);
    // A document's history has to be in the group before UpdateMenuItems() makes it the active
    // one. A destroyed stack leaves its group by itself.
    connect(manager_, &DocumentManager::documentCreated, this, [this](DocumentWindow* doc) {
        undoGroup_->addStack(doc->undoStack());
    });
    connect(manager_, &DocumentManager::documentsChanged, this, &MainWindow::documentsChanged);
    connect(manager_, &DocumentManager::recentFilesChanged, this, &MainWindow::rebuildRecentMenu);
    startFileDrops();
    buildMenus();
    // The search goes through nested menus too, but finds only what exists at this moment, so it
    // has to follow buildMenus(). Menus that mergeMenus() puts in later are not among these.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        layOutWhenShown(menu);
    // A text field's own undo would only retype the field, and its change would become a new
    // step: in a document with a history, Undo and Redo are the Edit menu's, whatever has focus.
    undoKeys_ = new EventSieve(this, [this](QObject* watched, QEvent* e) { return takesUndoKey(watched, e); });
    // A filter on the application sees an event before the widget it is meant for, and sees those
    // of dialogs too; takesUndoKey() narrows it to the active document.
    qApp->installEventFilter(undoKeys_);

    // F1 outside any dialog: the page of the active document, or the contents.
    auto* help = new QAction(this);
    help->setObjectName(QStringLiteral("HelpKey"));
    setStandardKeys(help, QKeySequence::HelpContents, QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    connect(help, &QAction::triggered, this, [this] {
        DocumentWindow* doc = activeDocument();
        ui().showHelp(this, doc ? doc->helpContext() : 0);
    });
    // The action is in no menu, and a shortcut works only while its action belongs to a widget, so
    // the window itself holds it.
    addAction(help);

    UpdateMenuItems();
    resize(960, 680);
}

// The filter goes first, as it calls back into this window. The manager is then disconnected, so
// that documents going away in destroyAll() do not set off menu updates in a window half taken
// down, and destroyAll() runs while this window's members are still there. Nothing is asked here:
// that is done in closeEvent().
MainWindow::~MainWindow()
{
    qApp->removeEventFilter(undoKeys_);
    stopFileDrops();
    manager_->disconnect(this);
    manager_->destroyAll();
}

SettingsStore& MainWindow::settingsStore()
{
    // Made on first use, for callers that come before readSettings(). The reference returned is
    // good only until readSettings() replaces the store.
    if (!store_)
        store_ = std::make_unique<SettingsStore>(settingsFilePath());
    return *store_;
}

void MainWindow::buildMenus()
{
    QMenuBar* bar = menuBar();

    fileMenu_ = bar->addMenu(QStringLiteral("&File"));
    fileMenu_->setObjectName(QStringLiteral("File1"));
    QAction* newItem = addItem(fileMenu_, "New1", QStringLiteral("&New..."));
    connect(newItem, &QAction::triggered, this, [this] { NewClick(); });
    QAction* open = addItem(fileMenu_, "Open1", QStringLiteral("&Open..."));
    connect(open, &QAction::triggered, this, &MainWindow::OpenClick);
    addRecentMenu();
    QAction* save = addItem(fileMenu_, "Save1", QStringLiteral("&Save"));
    connect(save, &QAction::triggered, this, [this] { SaveClick(); });
    QAction* saveAs = addItem(fileMenu_, "SaveAs1", QStringLiteral("Save &As..."));
    connect(saveAs, &QAction::triggered, this, [this] { SaveAsClick(); });
    QAction* close = addItem(fileMenu_, "Close1", QStringLiteral("&Close"));
    connect(close, &QAction::triggered, this, &MainWindow::CloseClick);
    QAction* exportText = addItem(fileMenu_, "ExportText1", QStringLiteral("&Export as Text..."));
    connect(exportText, &QAction::triggered, this, &MainWindow::ExportTextClick);
    connect(addItem(fileMenu_, "ImportText1", QStringLiteral("&Import from Text...")), &QAction::triggered, this,
            &MainWindow::ImportTextClick);
    fileMenu_->addSeparator();
    connect(addItem(fileMenu_, "BattleManager1", QStringLiteral("&Battle Manager...")), &QAction::triggered, this,
            [this] { runBattleManager(this, settings_); });
    connect(addItem(fileMenu_, "RunTIEFighter1", QStringLiteral("&Run TIE Fighter...")), &QAction::triggered, this,
            &MainWindow::RunTIEFighterClick);
    connect(addItem(fileMenu_, "Preferences1", QStringLiteral("&Preferences...")), &QAction::triggered, this,
            &MainWindow::PreferencesClick);
    fileMenu_->addSeparator();
    QAction* exit = addItem(fileMenu_, "Exit1", QStringLiteral("E&xit"));
    connect(exit, &QAction::triggered, this, &MainWindow::ExitClick);
    setStandardKeys(newItem, QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N));
    setStandardKeys(open, QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O));
    setStandardKeys(save, QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S));
    setStandardKeys(saveAs, QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    setStandardKeys(close, QKeySequence::Close, QKeySequence(Qt::CTRL | Qt::Key_W));
    setStandardKeys(exit, QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q));

    // Undo and Redo, named after the command they take back or do again ("&Undo Delete Ship"),
    // follow the active document's history. Cut, Copy, Paste and Select All work on the ship and
    // message clipboard.
    editMenu_ = bar->addMenu(QStringLiteral("&Edit"));
    editMenu_->setObjectName(QStringLiteral("Edit1"));
    // The group words and enables these two actions itself from the active stack, which is why
    // they are missing from `documentActions_`.
    undo_ = undoGroup_->createUndoAction(this, QStringLiteral("&Undo"));
    undo_->setObjectName(QStringLiteral("Undo1"));
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_ = undoGroup_->createRedoAction(this, QStringLiteral("&Redo"));
    redo_->setObjectName(QStringLiteral("Redo1"));
    // A menu shows the first key of the list, so Ctrl+Y is the one seen; Ctrl+Shift+Z works as
    // well, and takesUndoKey() looks for both.
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    editMenu_->addAction(undo_);
    editMenu_->addAction(redo_);
    editMenu_->addSeparator();
    QAction* cut = addItem(editMenu_, "Cut1", QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X));
    QAction* copy = addItem(editMenu_, "Copy1", QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    QAction* paste = addItem(editMenu_, "Paste1", QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    QAction* selectAll = addItem(editMenu_, "SelectAll1", QStringLiteral("&Select All"));
    connect(cut, &QAction::triggered, this, &MainWindow::CutClick);
    connect(copy, &QAction::triggered, this, &MainWindow::CopyClick);
    connect(paste, &QAction::triggered, this, &MainWindow::PasteClick);
    connect(selectAll, &QAction::triggered, this, &MainWindow::SelectAllItemsClick);

    windowMenu_ = bar->addMenu(QStringLiteral("&Window"));
    windowMenu_->setObjectName(QStringLiteral("Window1"));
    connect(addItem(windowMenu_, "Cascade1", QStringLiteral("&Cascade")), &QAction::triggered, this,
            &MainWindow::CascadeClick);
    connect(addItem(windowMenu_, "Tile1", QStringLiteral("&Tile")), &QAction::triggered, this,
            &MainWindow::TileClick);
    connect(addItem(windowMenu_, "ArrangeIcons1", QStringLiteral("&Arrange Icons")), &QAction::triggered, this,
            &MainWindow::ArrangeIconsClick);
    connect(addItem(windowMenu_, "MinimizeAll1", QStringLiteral("&Minimize All")), &QAction::triggered, this,
            &MainWindow::MinimizeAllClick);
    // This separator marks where the document list begins. rebuildWindowMenu() deletes whatever
    // follows it, so a fixed command has to be added above.
    windowListStart_ = windowMenu_->addSeparator();
    // Built afresh at each opening, the list needs no upkeep when a title or the active document
    // changes.
    connect(windowMenu_, &QMenu::aboutToShow, this, &MainWindow::rebuildWindowMenu);

    helpMenu_ = bar->addMenu(QStringLiteral("&Help"));
    helpMenu_->setObjectName(QStringLiteral("Help1"));
    connect(addItem(helpMenu_, "HelpContents1", QStringLiteral("Help &Contents...")), &QAction::triggered, this,
            &MainWindow::HelpContentsClick);
    connect(addItem(helpMenu_, "LicenseInformation1", QStringLiteral("&License Information...")), &QAction::triggered,
            this, &MainWindow::LicenseInformationClick);
    connect(addItem(helpMenu_, "About1", QStringLiteral("&About...")), &QAction::triggered, this,
            &MainWindow::AboutClick);

    // These are enabled while at least one document is open. A new command that needs a document
    // belongs in this list, or it stays enabled without one.
    documentActions_ = {save, saveAs, close, cut, copy, paste, selectAll, exportText};
}

void MainWindow::rebuildWindowMenu()
{
    // The list of open documents after the window commands, the active one checked.
    const QList<QAction*> all = windowMenu_->actions();
    // With the four commands at 0 to 3 the separator is at 4, and the old entries are those from 5
    // on. `all` is a copy, so removing actions from the menu does not shift the indexes.
    const qsizetype start = all.indexOf(windowListStart_);
    for (qsizetype i = start + 1; i < all.size(); ++i) {
        windowMenu_->removeAction(all[i]);
        // removeAction() only takes the entry out; without the delete, old entries would pile up
        // as children of the menu at each opening.
        delete all[i];
    }
    const QList<DocumentWindow*> docs = documents();
    windowListStart_->setVisible(!docs.isEmpty());
    DocumentWindow* active = activeDocument();
    for (int i = 0; i < docs.size(); ++i) {
        DocumentWindow* doc = docs[i];
        // The first nine get their digit as access key: index 0 gives "&1 ", index 8 "&9 ", while
        // index 9 gives a plain "10 ", as one key cannot stand for two digits.
        const QString number = i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QStringLiteral("%1 ").arg(i + 1);
        QString title = doc->windowTitle();
        // A single ampersand would be taken as an access key mark and vanish from the title: "A &
        // B" has to be passed as "A && B".
        title.replace(u'&', QStringLiteral("&&"));
        QAction* a = windowMenu_->addAction(number + title);
        a->setObjectName(QStringLiteral("WindowItem%1").arg(i + 1));
        a->setCheckable(true);
        a->setChecked(doc == active);
        // Entries stay in the menu until its next opening, by which time the document may be gone;
        // the guarded pointer is then null and a trigger does nothing.
        QPointer<DocumentWindow> target(doc);
        connect(a, &QAction::triggered, this, [this, target] {
            if (target)
                activateDocument(target);
        });
    }
}

void MainWindow::mergeMenus()
{
    DocumentWindow* doc = activeDocument();
    // Nothing to do when the same document is still active. With no document the early return also
    // needs an empty `merged_`: menus left over from a document that has gone are still cleared.
    if (doc == mergedFor_ && (doc || merged_.isEmpty()))
        return;
    // An entry may have become null since it was merged. Those still there are only taken off the
    // bar, not deleted.
    for (const auto& m : merged_)
        if (m)
            menuBar()->removeAction(m->menuAction());
    merged_.clear();
    mergedFor_ = doc;
    if (!doc)
        return;
    for (QMenu* m : doc->documentMenus()) {
        // Each menu goes in just before Window, so they keep their order: A and then B give File,
        // Edit, A, B, Window, Help.
        menuBar()->insertMenu(windowMenu_->menuAction(), m);
        merged_.append(m);
    }
}

void MainWindow::UpdateMenuItems()
{
    DocumentWindow* active = activeDocument();
    // Without an active stack the group disables both Undo and Redo.
    undoGroup_->setActiveStack(active ? active->undoStack() : nullptr);
    const bool any = !documents().isEmpty();
    for (QAction* a : documentActions_)
        a->setEnabled(any);
}

// Both steps work from the present state and not from what changed, so an extra call does no harm.
void MainWindow::documentsChanged()
{
    mergeMenus();
    UpdateMenuItems();
}

// ---- start-up

void MainWindow::createLongLivedDialogs(SplashWindow* splash)
{
    // No dialog is made in this loop; it only moves the splash gauge. A step with a negative
    // `gaugeAfter` leaves the gauge where it is, and without a splash window nothing happens.
    for (const StartupStep& step : startupSteps())
        if (splash && step.gaugeAfter >= 0)
            splash->setGauge(step.gaugeAfter);
}

bool MainWindow::readSettings()
{
    // A new store is made even if settingsStore() has already made one, so references taken
    // earlier end here.
    store_ = std::make_unique<SettingsStore>(settingsFilePath());
    const bool firstRun = readAppSettings(*store_, settings_);
    // Has to follow readAppSettings(), which fills in the folder used here.
    manager_->startDialogsIn(settings_.TIEDir);
    readRememberedSettings();
    return firstRun;
}

void MainWindow::firstRunPreferences()
{
    PreferencesClick();
    // Written whether the preferences were accepted or cancelled, since PreferencesClick() does
    // not tell which.
    const QString error = writeSettingsVersion(settingsStore());
    if (!error.isEmpty())
        ui().showError(this, error);
}

void MainWindow::PreferencesClick()
{
    PreferencesDialog dialog(this);
    dialog.load(settings_);
    if (ui().exec(dialog) != QDialog::Accepted)
        return;
    dialog.store(settings_);
    // `settings_` already holds the new values, so a failed write is reported but they still apply
    // for this run, and the steps below go on.
    const QString error = writePreferences(settingsStore(), settings_);
    if (!error.isEmpty())
        ui().showError(this, error);
    manager_->startDialogsIn(settings_.TIEDir);
    manager_->rememberDialogFolders();
    for (DocumentWindow* doc : documents())
        doc->settingsChanged();
}

// Qt sends a shortcut override before it handles a key, and a text field that accepts it gets the
// key for itself. Taking that event away leaves Ctrl+Z to the menu action. The type is tested
// first because this runs for every event of the program.
bool MainWindow::takesUndoKey(QObject* watched, QEvent* event) const
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const QKeySequence key(static_cast<QKeyEvent*>(event)->keyCombination());
    if (!undo_->shortcuts().contains(key) && !redo_->shortcuts().contains(key))
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    DocumentWindow* doc = activeDocument();
    // Fields outside the active document keep their own undo, as do those in a document without a
    // history. isAncestorOf() stops at window borders, so a dialog opened from a document is not
    // covered either.
    return widget && doc && doc->undoStack() && doc->isAncestorOf(widget);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // When closeAll() reports false the window stays open, and neither the geometry nor the help
    // window is touched.
    if (!manager_->closeAll()) {
        event->ignore();
        return;
    }
    rememberGeometry();
    HelpWindow::closeInstance();
    event->accept();
}

void MainWindow::ExitClick()
{
    // Goes through closeEvent(), so Exit asks the same questions as the window's own close button.
    close();
}

void MainWindow::RunTIEFighterClick()
{
    // The game runs as a program of its own. A program that is missing or cannot be started is
    // said, so that a click never silently does nothing.
    const LaunchCommand cmd = launchCommandFor(settings_.TIEExe);
    if (!cmd.error.isEmpty())
        ui().showError(this, cmd.error);
    else if (!ui().startProgram(cmd.program, cmd.arguments))
        ui().showError(this, QStringLiteral("Unable to run %1").arg(settings_.TIEExe));
}

// ---- window and help commands

void MainWindow::CascadeClick()
{
    mdi_->cascadeSubWindows();
}

void MainWindow::TileClick()
{
    mdi_->tileSubWindows();
}

void MainWindow::ArrangeIconsClick()
{
    // Minimised windows in a row along the bottom of the workspace, wrapping upwards.
    const QRect area = mdi_->viewport()->rect();
    int x = 0;
    // bottom() is the last row inside the area, so one more is its full height. In an area 500
    // wide and 600 high with icons of 160 by 30, the first goes to (0, 570), the next to x = 160
    // and 320; a fourth would end at 640, so it starts a new row at (0, 540).
    int y = area.bottom() + 1;
    int rowHeight = 0;
    for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized())
            continue;
        const QSize s = sub->size();
        // The first minimised window sets the height for all rows; zero means none has been met
        // yet.
        if (rowHeight == 0) {
            rowHeight = s.height();
            y -= rowHeight;
        }
        // The test for `x > 0` keeps an icon wider than the whole area in the row it starts, where
        // it would otherwise leave an empty row below.
        if (x > 0 && x + s.width() > area.width()) {
            x = 0;
            y -= rowHeight;
        }
        sub->move(x, y);
        x += s.width();
    }
}

void MainWindow::MinimizeAllClick()
{
    const QList<QMdiSubWindow*> subs = mdi_->subWindowList(QMdiArea::CreationOrder);
    for (auto it = subs.rbegin(); it != subs.rend(); ++it)
        (*it)->showMinimized();
    // Has to come last, as it places only windows that are already minimised.
    ArrangeIconsClick();
}

void MainWindow::HelpContentsClick()
{
    ui().showHelp(this, 0);
}

void MainWindow::LicenseInformationClick()
{
    LicenseDialog dialog(this);
    ui().exec(dialog);
}

void MainWindow::AboutClick()
{
    AboutDialog dialog(this);
    ui().exec(dialog);
}

void MainWindow::editActiveDocument(DocumentWindow::EditCommand command)
{
    // The Edit menu's items are enabled for any open document, so the command may not apply here:
    // a missing action is passed over, and trigger() does nothing on a disabled one.
    if (DocumentWindow* doc = activeDocument())
        if (QAction* action = doc->editAction(command))
            action->trigger();
}

} // namespace vornak
