// SPDX-License-Identifier: MIT
#pragma once
// The program's main window: a multiple-document frame whose child windows are the open
// documents. It owns the settings and every document window, and carries the File, Edit, Window
// and Help menus, with the active document's own menus merged in between Edit and Window.
#include "base/settings.h"
#include "mission/mission_clipboard.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QUrl;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QUndoGroup;

namespace vornak {

class TDocumentWindow;
class TSplashScreen;
struct DocumentKind;

// Whether Open takes `fileName` as a text form (a .json file).
bool IsTextFormName(const QString& fileName);

class TTIEMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TTIEMainWindow(QWidget* parent = nullptr);
    ~TTIEMainWindow() override;

    TAppSettings& settings() { return settings_; }
    // The settings store; made on first use (normally by ReadSettings at start-up).
    TSettingsStore& settingsStore();

    // Start-up, in order: the steps behind the splash (its gauge set after each, see
    // startup_steps.h), then the settings with Preferences on the first run.
    // `splash` may be null.
    void createLongLivedDialogs(TSplashScreen* splash);
    // ReadSettings: reads the settings file; returns whether Preferences must be shown first.
    bool readSettings();
    // The first-run rule: Preferences (OK or Cancel), then "Version" = 24.
    void firstRunPreferences();

    // The menu commands.
    TDocumentWindow* New1Click();        // the new document, or nullptr when cancelled
    void Open1Click();
    // Open of a chosen name (also the names given on the command line).
    TDocumentWindow* openFile(const QString& fileName);
    bool Save1Click();                    // whether the document was written
    bool SaveAs1Click();
    void Close1Click();
    // Export as Text... and Import from Text... (main_window_text.cpp); a .json file that dump
    // wrote opens as the new, unsaved document it describes.
    void ExportText1Click();
    void ImportText1Click();
    TDocumentWindow* openTextForm(const QString& fileName);
    void Exit1Click();
    void RunTIEFighter1Click();
    void Preferences1Click();             // EditPreferences
    void Cascade1Click();
    void Tile1Click();
    void ArrangeIcons1Click();
    void MinimizeAll1Click();
    void HelpContents1Click();
    void LicenseInformation1Click();
    void About1Click();
    // The Edit menu: the ship and message clipboard on the active mission window's visible list.
    void Cut1Click();
    void Copy1Click();
    void Paste1Click();
    void SelectAll1Click();
    const TMissionClipboard& clipboard() const { return clipboard_; }
    // Undo and Redo at the top of the Edit menu act on the active document's history.
    QUndoGroup* undoGroup() const { return undoGroup_; }

    // Save and Save As of one document: Save of a document never saved runs Save As.
    bool saveDocument(TDocumentWindow* doc);
    bool saveDocumentAs(TDocumentWindow* doc);
    // Whether `doc` may close: asks to save, discard or cancel when it holds changes.
    bool confirmClose(TDocumentWindow* doc);

    // Save, Save As, Close, Cut, Copy, Paste and Select All: enabled exactly when a document is open.
    void UpdateMenuItems();

    TDocumentWindow* activeDocument() const;
    QList<TDocumentWindow*> documents() const;   // in the order they were opened
    // The window that has the existing file open (by its real path), or nullptr.
    TDocumentWindow* documentOf(const QString& file) const;
    QMdiSubWindow* subWindowOf(const TDocumentWindow* doc) const;
    void activateDocument(TDocumentWindow* doc);

    // Where the Open and Save As dialogs start next.
    QString openDialogDir() const { return openDir_; }
    QString saveDialogDir() const { return saveDir_; }

    // The file dialogs' filters, in Qt's form; the second entry is chosen when they open.
    static QStringList fileFilters();

    // Open Recent, files dropped on the window, and what is remembered between runs (the window's
    // place, the dialogs' folders); in main_window_session.cpp.
    QStringList recentFiles() const { return recent_; }
    void ClearRecent1Click();
    // Opens each local file of a drop as Open does; returns whether there was one.
    bool openDroppedFiles(const QList<QUrl>& urls);
    // Whether `event` is a drag or drop of files on a widget, which this window takes: files
    // dropped anywhere in it open, whatever widget is under the pointer.
    bool takesFileDrop(QObject* watched, QEvent* event);

    // Never losing work (main_window_recovery.cpp): every two minutes each changed document is
    // copied to the recovery folder; a clean close removes the copies; the next start after a
    // crash offers them. A file open here that another program changes is noticed.
    void writeRecoveryCopies();
    // At start-up: the documents a run that did not close cleanly left, offered to be opened.
    void offerRecoveredDocuments();
    // What the main window knows of `file` on disk is checked now (the watcher's own call).
    void checkFileOnDisk(const QString& file);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void rebuildWindowMenu();
    void mergeMenus();
    void documentsChanged();
    TDocumentWindow* createDocument(const DocumentKind& kind);
    // Open of an archive: its game files as documents never saved; the last one opened.
    TDocumentWindow* openArchive(const QString& fileName);
    void showDocument(TDocumentWindow* doc);
    bool writeDocument(TDocumentWindow* doc, const QString& fileName);
    // Whether `event` is Undo's or Redo's key pressed in a field of the active document.
    bool takesUndoKey(QObject* watched, QEvent* event) const;
    // Whether `fileName` may be written: it does not exist, or the user agrees to replace it.
    bool mayReplace(const QString& fileName);
    TDocumentWindow* documentOf(QMdiSubWindow* sub) const;
    void addRecentMenu();
    void rebuildRecentMenu();
    void noteRecentFile(const QString& file);
    void readRememberedSettings();
    void startFileDrops();
    void stopFileDrops();
    void rememberDialogFolders();
    void rememberGeometry();
    void startGuard();
    void guardDocument(TDocumentWindow* doc);
    void beginWrite(const QString& file);
    // `doc` was loaded from or written to `file`: listed in Open Recent, watched, no copy needed.
    void documentOnDisk(TDocumentWindow* doc, const QString& file);
    void endWrite(TDocumentWindow* doc, const QString& file, bool written);
    void finishGuard();
    // Copies `doc` to this run's recovery folder; whether the copy was written.
    bool writeRecoveryCopy(TDocumentWindow* doc);
    void fileChangedOnDisk(const QString& file, bool exists);
    // The changed-on-disk bar's Reload and Show What Changed for `doc`.
    void reloadFromDisk(TDocumentWindow* doc);
    void showChangesOnDisk(TDocumentWindow* doc);
    struct Guard;
    struct GuardDeleter {
        void operator()(Guard* guard) const;
    };
    std::unique_ptr<Guard, GuardDeleter> guard_;

    TAppSettings settings_;
    TMissionClipboard clipboard_;
    QUndoGroup* undoGroup_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QObject* undoKeys_ = nullptr;   // takes Undo's and Redo's keys from the fields of a document
    QObject* fileDrops_ = nullptr;  // takes drops of files from every widget of the window
    std::unique_ptr<TSettingsStore> store_;
    QMdiArea* mdi_ = nullptr;
    QList<QPointer<TDocumentWindow>> docs_;
    QPointer<TDocumentWindow> lastActive_;
    QPointer<TDocumentWindow> mergedFor_;
    QList<QPointer<QMenu>> merged_;
    int nextNoname_ = 1;
    bool closingAll_ = false;
    QString openDir_;
    QString saveDir_;

    QStringList recent_;
    QMenu* recentMenu_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* windowListStart_ = nullptr;
    QList<QAction*> documentActions_;   // Save, Save As, Close, Cut, Copy, Paste, Select All
};

} // namespace vornak
