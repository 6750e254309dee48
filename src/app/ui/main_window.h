// SPDX-License-Identifier: MIT
#pragma once
// The program's main window: a multiple-document frame whose child windows are the open
// documents. It owns the settings and the document manager (which keeps the documents), and
// carries the File, Edit, Window and Help menus, with the active document's own menus merged in
// between Edit and Window.
#include "app/ui/document_manager.h"
#include "base/settings.h"
#include "mission/mission_clipboard.h"
#include "widgets/document_window.h"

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

class DocumentWindow;
class SplashWindow;

// MainWindow (TTIEMainWindow)
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    AppSettings& settings() { return settings_; }
    // The settings store; made on first use (normally by readAppSettings at start-up).
    SettingsStore& settingsStore();

    // Start-up, in order: the steps behind the splash (its gauge set after each, see
    // startup_steps.h), then the settings with Preferences on the first run.
    // `splash` may be null.
    void createLongLivedDialogs(SplashWindow* splash);
    // readAppSettings: reads the settings file; returns whether Preferences must be shown first.
    bool readSettings();
    // The first-run rule: Preferences (OK or Cancel), then "Version" = 24.
    void firstRunPreferences();

    // The open documents, and the File menu's commands on them.
    DocumentManager& documentManager() { return *manager_; }

    // The menu commands.
    DocumentWindow* NewClick() { return manager_->newDocument(); }   // nullptr when cancelled
    void OpenClick() { manager_->open(); }
    // Open of a chosen name (also the names given on the command line).
    DocumentWindow* openFile(const QString& fileName) { return manager_->openFile(fileName); }
    bool SaveClick() { return manager_->saveDocument(activeDocument()); }   // whether it was written
    bool SaveAsClick() { return manager_->saveDocumentAs(activeDocument()); }
    void CloseClick() { manager_->closeDocument(activeDocument()); }
    // Export as Text... and Import from Text...
    void ExportTextClick() { manager_->exportText(activeDocument()); }
    void ImportTextClick() { manager_->importText(); }
    DocumentWindow* openTextForm(const QString& fileName) { return manager_->openTextForm(fileName); }
    void ExitClick();
    void RunTIEFighterClick();
    void PreferencesClick();             // EditPreferences
    void CascadeClick();
    void TileClick();
    void ArrangeIconsClick();
    void MinimizeAllClick();
    void HelpContentsClick();
    void LicenseInformationClick();
    void AboutClick();
    // The Edit menu: the active window's own edit actions (a mission window's ship and message
    // clipboard on its visible list); nothing in a window without them.
    void CutClick() { editActiveDocument(DocumentWindow::EditCommand::Cut); }
    void CopyClick() { editActiveDocument(DocumentWindow::EditCommand::Copy); }
    void PasteClick() { editActiveDocument(DocumentWindow::EditCommand::Paste); }
    void SelectAllItemsClick() { editActiveDocument(DocumentWindow::EditCommand::SelectAll); }
    const MissionClipboard& clipboard() const { return clipboard_; }
    // Undo and Redo at the top of the Edit menu act on the active document's history.
    QUndoGroup* undoGroup() const { return undoGroup_; }

    // Save and Save As of one document: Save of a document never saved runs Save As.
    bool saveDocument(DocumentWindow* doc) { return manager_->saveDocument(doc); }
    bool saveDocumentAs(DocumentWindow* doc) { return manager_->saveDocumentAs(doc); }
    // Whether `doc` may close: asks to save, discard or cancel when it holds changes.
    bool confirmClose(DocumentWindow* doc) { return manager_->confirmClose(doc); }

    // Save, Save As, Close, Cut, Copy, Paste and Select All: enabled exactly when a document is open.
    void UpdateMenuItems();

    DocumentWindow* activeDocument() const { return manager_->activeDocument(); }
    QList<DocumentWindow*> documents() const { return manager_->documents(); }   // in the order opened
    // The window that has the existing file open (by its real path), or nullptr.
    DocumentWindow* documentOf(const QString& file) const { return manager_->documentOf(file); }
    QMdiSubWindow* subWindowOf(const DocumentWindow* doc) const { return manager_->subWindowOf(doc); }
    void activateDocument(DocumentWindow* doc) { manager_->activateDocument(doc); }

    // Where the Open and Save As dialogs start next.
    QString openDialogDir() const { return manager_->openDialogDir(); }
    QString saveDialogDir() const { return manager_->saveDialogDir(); }

    // Open Recent, files dropped on the window, and what is remembered between runs (the window's
    // place, the dialogs' folders); in main_window_session.cpp.
    QStringList recentFiles() const { return manager_->recentFiles(); }
    void ClearRecentClick() { manager_->clearRecentFiles(); }
    // Opens each local file of a drop as Open does; returns whether there was one.
    bool openDroppedFiles(const QList<QUrl>& urls);
    // Whether `event` is a drag or drop of files on a widget, which this window takes: files
    // dropped anywhere in it open, whatever widget is under the pointer.
    bool takesFileDrop(QObject* watched, QEvent* event);

    // Never losing work (see DocumentManager): recovery copies, and files changed on disk.
    void writeRecoveryCopies() { manager_->writeRecoveryCopies(); }
    void offerRecoveredDocuments() { manager_->offerRecoveredDocuments(); }
    void checkFileOnDisk(const QString& file) { manager_->checkFileOnDisk(file); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void rebuildWindowMenu();
    void mergeMenus();
    void documentsChanged();
    void editActiveDocument(DocumentWindow::EditCommand command);
    // Whether `event` is Undo's or Redo's key pressed in a field of the active document.
    bool takesUndoKey(QObject* watched, QEvent* event) const;
    void addRecentMenu();
    void rebuildRecentMenu();
    void readRememberedSettings();
    void startFileDrops();
    void stopFileDrops();
    void rememberGeometry();

    AppSettings settings_;
    MissionClipboard clipboard_;
    QUndoGroup* undoGroup_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QObject* undoKeys_ = nullptr;   // takes Undo's and Redo's keys from the fields of a document
    QObject* fileDrops_ = nullptr;  // takes drops of files from every widget of the window
    std::unique_ptr<SettingsStore> store_;
    QMdiArea* mdi_ = nullptr;
    DocumentManager* manager_ = nullptr;
    QPointer<DocumentWindow> mergedFor_;
    QList<QPointer<QMenu>> merged_;

    QMenu* recentMenu_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* windowListStart_ = nullptr;
    QList<QAction*> documentActions_;   // Save, Save As, Close, Cut, Copy, Paste, Select All
};

} // namespace vornak
