// SPDX-License-Identifier: MIT
#pragma once
// The documents open in the main window's workspace, each in a window of its own: made, opened,
// saved, saved as and closed here, with the Open Recent list, the folders the file dialogs start
// in, and the guard against lost work (copies of changed documents in the recovery folder, the
// copies a crashed run left, files another program changes or removes). The main window keeps
// the menus and the layout and asks the manager.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QByteArray;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace vornak {

struct AppSettings;
struct DocumentKind;
class DocumentBase;
class DocumentWindow;
class MissionClipboard;
class SettingsStore;

// Whether Open takes `fileName` as a text form (a .json file).
bool isTextFormName(const QString& fileName);

class DocumentManager : public QObject {
    Q_OBJECT
public:
    // `window` parents the questions and messages; the documents' windows go into `workspace`.
    DocumentManager(QWidget* window, QMdiArea* workspace, AppSettings& settings,
                     std::function<SettingsStore&()> store, MissionClipboard& clipboard);
    ~DocumentManager() override;

    // New: the kind chosen in the New dialog, as a document never saved; nullptr when cancelled.
    DocumentWindow* newDocument();
    // Open: the Open dialog, then openFile.
    void open();
    // Open of a chosen name: a file not yet there is a new document that Save writes there, an
    // archive its game files, a text form the document it describes; a file already open comes to
    // the front.
    DocumentWindow* openFile(const QString& fileName);
    // Export as Text... and Import from Text... (document_manager_text.cpp); a .json file that
    // dump wrote opens as the new, unsaved document it describes.
    void exportText(DocumentWindow* doc);
    void importText();
    DocumentWindow* openTextForm(const QString& fileName);
    // Save of a document never saved runs Save As; whether the document was written.
    bool saveDocument(DocumentWindow* doc);
    bool saveDocumentAs(DocumentWindow* doc);
    // Whether `doc` may close: asks to save, discard or cancel when it holds changes.
    bool confirmClose(DocumentWindow* doc);
    void closeDocument(DocumentWindow* doc);
    // Whether every document may close (each asked as confirmClose asks); when so they close,
    // and a clean end of the run leaves no recovery copies.
    bool closeAll();
    // The windows go without asking (the main window is destroyed).
    void destroyAll();

    DocumentWindow* activeDocument() const;
    QList<DocumentWindow*> documents() const;   // in the order they were opened
    // The window that has the existing file open (by its real path), or nullptr.
    DocumentWindow* documentOf(const QString& file) const;
    DocumentWindow* documentOf(QMdiSubWindow* sub) const;
    QMdiSubWindow* subWindowOf(const DocumentWindow* doc) const;
    void activateDocument(DocumentWindow* doc);

    // Where the Open and Save As dialogs start next; both start in `folder` after Preferences.
    QString openDialogDir() const { return openDir_; }
    QString saveDialogDir() const { return saveDir_; }
    void startDialogsIn(const QString& folder);
    void rememberDialogFolders();
    // The Open Recent list and the dialogs' folders as the settings file remembers them.
    void readRemembered();

    QStringList recentFiles() const { return recent_; }
    // The list without the files that have gone since they were used.
    void pruneRecentFiles();
    void clearRecentFiles();

    // Never losing work (document_manager_recovery.cpp): every two minutes each changed document
    // is copied to the recovery folder; a clean close removes the copies; the next start after a
    // crash offers them. A file open here that another program changes or removes is noticed.
    void writeRecoveryCopies();
    // At start-up: the documents a run that did not close cleanly left, offered to be opened.
    void offerRecoveredDocuments();
    // What is known of `file` on disk is checked now (the watcher's own call).
    void checkFileOnDisk(const QString& file);

signals:
    // A window was made; its history joins the Edit menu's.
    void documentCreated(vornak::DocumentWindow* doc);
    // A window opened, closed or came to the front.
    void documentsChanged();
    void recentFilesChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DocumentWindow* createDocument(const DocumentKind& kind);
    // Open of an archive: its game files as documents never saved; the last one opened.
    DocumentWindow* openArchive(const QString& fileName);
    void showDocument(DocumentWindow* doc);
    bool writeDocument(DocumentWindow* doc, const QString& fileName);
    // Whether `fileName` may be written: it does not exist, or the user agrees to replace it.
    bool mayReplace(const QString& fileName);
    QString nextUntitledName();
    void noteRecentFile(const QString& file);

    void startGuard();
    void guardDocument(DocumentWindow* doc);
    // While `file` is written: the change is the document's own save, not another program's.
    void beginWrite(const QString& file);
    void endWrite(const QString& file);
    // `doc` was loaded from or written to its file: listed in Open Recent, watched, no copy needed.
    void documentOnDisk(DocumentWindow* doc);
    void finishGuard();
    // Copies `doc` to this run's recovery folder; whether the copy was written.
    bool writeRecoveryCopy(DocumentWindow* doc);
    // Removes this run's copy of `doc` when the document holds nothing its file does not.
    void removeCopyIfSaved(DocumentWindow* doc);
    // Another program changed or removed the file of `document` (which now has `now`).
    void fileChangedOnDisk(DocumentBase& document, bool exists, const QByteArray& now);
    // The changed-on-disk bar's Reload and Show What Changed for `doc`.
    void reloadFromDisk(DocumentWindow* doc);
    void showChangesOnDisk(DocumentWindow* doc);

    struct Guard;
    struct GuardDeleter {
        void operator()(Guard* guard) const;
    };

    QWidget* window_;
    QMdiArea* mdi_;
    AppSettings& settings_;
    std::function<SettingsStore&()> store_;
    MissionClipboard& clipboard_;
    std::unique_ptr<Guard, GuardDeleter> guard_;
    QList<QPointer<DocumentWindow>> docs_;
    QPointer<DocumentWindow> lastActive_;
    int nextNoname_ = 1;
    bool closingAll_ = false;   // while closeAll or destroyAll closes the windows
    QString openDir_;
    QString saveDir_;
    QStringList recent_;
};

} // namespace vornak
