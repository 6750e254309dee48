// SPDX-License-Identifier: MIT
#include "app/ui/document_manager.h"

#include "app/remembered_settings.h"
#include "app/ui/document_kinds.h"
#include "app/ui/new_object_dialog.h"
#include "base/file_io.h"
#include "base/file_names.h"
#include "base/qt_text.h"
#include "base/settings.h"
#include "battle/archive_contents.h"
#include "widgets/controls.h"
#include "widgets/dialogs.h"
#include "widgets/document_window.h"

#include <QEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTemporaryDir>

namespace vornak {

namespace {

// The file dialogs' filters, in Qt's form; the second entry is chosen when they open.
QStringList fileFilters()
{
    return {QStringLiteral("All files (*)"), QStringLiteral("All TIE files (*.tie *.lfd *.tfr)"),
            QStringLiteral("Mission files (*.tie)"), QStringLiteral("Battle files (*.lfd)"),
            QStringLiteral("Pilot files (*.tfr)")};
}

} // namespace

DocumentManager::DocumentManager(QWidget* window, QMdiArea* workspace, AppSettings& settings,
                                   std::function<SettingsStore&()> store, MissionClipboard& clipboard)
    : QObject(window), window_(window), mdi_(workspace), settings_(settings), store_(std::move(store)),
      clipboard_(clipboard)
{
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (DocumentWindow* doc = documentOf(sub))
            lastActive_ = doc;
        emit documentsChanged();
    });
    startGuard();
}

DocumentManager::~DocumentManager() = default;

void DocumentManager::destroyAll()
{
    // Document windows go first; they hold references to the settings.
    const QScopedValueRollback<bool> closing(closingAll_, true);
    mdi_->disconnect(this);
    for (const auto& d : docs_)
        if (d)
            d->disconnect(this);
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        sub->disconnect(this);
        delete sub;
    }
}

// ---- the windows

DocumentWindow* DocumentManager::documentOf(QMdiSubWindow* sub) const
{
    return sub ? qobject_cast<DocumentWindow*>(sub->widget()) : nullptr;
}

QMdiSubWindow* DocumentManager::subWindowOf(const DocumentWindow* doc) const
{
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (sub->widget() == doc)
            return sub;
    return nullptr;
}

QList<DocumentWindow*> DocumentManager::documents() const
{
    // A closed window leaves the workspace's list at once, before it is destroyed.
    QList<DocumentWindow*> list;
    for (const auto& d : docs_)
        if (d && subWindowOf(d))
            list.append(d);
    return list;
}

DocumentWindow* DocumentManager::activeDocument() const
{
    const QList<DocumentWindow*> docs = documents();
    if (QMdiSubWindow* current = mdi_->currentSubWindow())
        for (DocumentWindow* d : docs)
            if (current->widget() == d)
                return d;
    if (lastActive_ && docs.contains(lastActive_.data()))
        return lastActive_;
    return docs.isEmpty() ? nullptr : docs.back();
}

DocumentWindow* DocumentManager::documentOf(const QString& file) const
{
    const QString wanted = QFileInfo(file).canonicalFilePath();
    for (DocumentWindow* doc : documents())
        if (doc->hasFile() && QFileInfo(doc->fileName()).canonicalFilePath() == wanted)
            return doc;
    return nullptr;
}

void DocumentManager::activateDocument(DocumentWindow* doc)
{
    if (QMdiSubWindow* sub = subWindowOf(doc)) {
        if (sub->isMinimized())
            sub->showNormal();
        mdi_->setActiveSubWindow(sub);
    }
    lastActive_ = doc;
    emit documentsChanged();
}

DocumentWindow* DocumentManager::createDocument(const DocumentKind& kind)
{
    DocumentWindow* doc = kind.create(settings_, clipboard_);
    QMdiSubWindow* sub = mdi_->addSubWindow(doc);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(window_->windowIcon());
    // The window's own menu would take File > Close's keys (Ctrl+W) and make them ambiguous.
    if (QMenu* own = sub->systemMenu()) {
        for (QAction* a : own->actions())
            if (!a->shortcuts().isEmpty() && a->shortcuts() == QKeySequence::keyBindings(QKeySequence::Close))
                a->setShortcuts({});
        layOutWhenShown(own);
    }
    sub->installEventFilter(this);
    docs_.append(doc);
    guardDocument(doc);
    emit documentCreated(doc);
    // Queued: the window is half destroyed when it says so.
    connect(sub, &QObject::destroyed, this, &DocumentManager::documentsChanged, Qt::QueuedConnection);
    return doc;
}

void DocumentManager::showDocument(DocumentWindow* doc)
{
    if (QMdiSubWindow* sub = subWindowOf(doc)) {
        // New windows step down and to the right from the top left, as a cascade does.
        const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub) + 4;
        const int k = int(documents().size() - 1) % 8;
        sub->move(k * step, k * step);
        sub->show();
    }
    activateDocument(doc);
}

QString DocumentManager::nextUntitledName()
{
    return QStringLiteral("NONAME%1").arg(nextNoname_++);
}

// ---- New and Open

DocumentWindow* DocumentManager::newDocument()
{
    NewObjectDialog dialog(window_);
    if (ui().exec(dialog) != QDialog::Accepted)
        return nullptr;
    const DocumentKind* kind = dialog.chosenKind();
    if (!kind)
        return nullptr;
    DocumentWindow* doc = createDocument(*kind);
    // Named first: a battle takes its caption from the name.
    doc->document().setUntitled(nextUntitledName());
    doc->newDocument();
    showDocument(doc);
    return doc;
}

void DocumentManager::open()
{
    FileDialogOptions options;
    options.selectedFilter = fileFilters().at(1);
    options.defaultSuffix = QStringLiteral("tie");
    options.offerCreate = true;
    const QString name = ui().openFileName(window_, QStringLiteral("Open"), openDir_,
                                           (fileFilters() << fileNameToQString(archiveFilter())).join(QStringLiteral(";;")),
                                           options);
    if (name.isEmpty())
        return;
    openDir_ = QFileInfo(name).absolutePath();
    rememberDialogFolders();
    openFile(name);
}

DocumentWindow* DocumentManager::openFile(const QString& name)
{
    if (!QFileInfo::exists(name)) {
        // A name that does not exist yet: a new document that Save writes there.
        DocumentWindow* doc = newDocument();
        if (doc)
            doc->document().setFile(withDefaultExtension(name, doc->defaultExtension()), true);
        return doc;
    }
    if (isArchiveName(toFilePath(name)))
        return openArchive(name);
    if (isTextFormName(name))
        return openTextForm(name);
    // A file already open comes to the front: a second window on it would let two sets of edits
    // overwrite each other at their saves.
    if (DocumentWindow* open = documentOf(name)) {
        activateDocument(open);
        noteRecentFile(open->fileName());
        return open;
    }
    const DocumentKind* kind = documentKindForFile(name);
    if (!kind) {
        ui().showError(window_, QStringLiteral("Unknown File Type!"));
        return nullptr;
    }
    DocumentWindow* doc = createDocument(*kind);
    const QString error = doc->loadDocument(name);
    if (!error.isEmpty())
        doc->document().setUntitled(QFileInfo(name).absoluteFilePath());   // empty; Save asks for a name
    showDocument(doc);
    if (!error.isEmpty())
        ui().showError(window_, error);
    else
        documentOnDisk(doc);
    return doc;
}

DocumentWindow* DocumentManager::openArchive(const QString& name)
{
    const ArchiveRead read = archiveDocuments(toFilePath(name));
    if (!read.ok()) {
        ui().showError(window_, fileNameToQString(read.error));
        return nullptr;
    }
    // The windows load from files: each goes into a folder of our own, removed once loaded.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        ui().showError(window_, folder.errorString());
        return nullptr;
    }
    DocumentWindow* doc = nullptr;
    for (const ArchiveFile& file : read.files) {
        const QString fileName = fileNameToQString(file.Name());
        const QString copy = folder.filePath(fileName);
        const DocumentKind* kind = documentKindForFile(fileName);
        if (!kind || !kind->create)
            continue;
        QString error = fileNameToQString(writeFileSafely(toFilePath(copy), file.bytes));
        doc = createDocument(*kind);
        if (error.isEmpty())
            error = doc->loadDocument(copy);
        // A game file of the archive has no file of its own: Save asks where.
        doc->document().setUntitled(fileName);
        showDocument(doc);
        if (!error.isEmpty())
            ui().showError(window_, error);
    }
    if (doc)
        noteRecentFile(name);
    return doc;
}

// ---- Save, Save As and Close

bool DocumentManager::writeDocument(DocumentWindow* doc, const QString& fileName)
{
    // The document's own save is not another program's change.
    beginWrite(fileName);
    const QString error = doc->saveDocument(fileName);
    endWrite(fileName);
    if (!error.isEmpty()) {
        ui().showError(window_, error);
        return false;
    }
    documentOnDisk(doc);
    return true;
}

bool DocumentManager::mayReplace(const QString& fileName)
{
    return !QFileInfo::exists(fileName)
           || ui().askYesNo(window_, QStringLiteral("Question"),
                            QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(fileName));
}

bool DocumentManager::saveDocument(DocumentWindow* doc)
{
    if (!doc)
        return false;
    if (!doc->hasFile())
        return saveDocumentAs(doc);
    if (doc->asksBeforeReplacing() && !mayReplace(doc->fileName()))
        return false;
    return writeDocument(doc, doc->fileName());
}

bool DocumentManager::saveDocumentAs(DocumentWindow* doc)
{
    if (!doc)
        return false;
    const QString extension = doc->defaultExtension();
    FileDialogOptions options;
    options.selectedFilter = fileFilters().at(1);
    options.defaultSuffix = extension.mid(1);
    const QString chosen = ui().saveFileName(window_, QStringLiteral("Save As"), saveDir_,
                                             fileFilters().join(QStringLiteral(";;")), options);
    if (chosen.isEmpty())
        return false;
    saveDir_ = QFileInfo(chosen).absolutePath();
    rememberDialogFolders();
    const QString name = withDefaultExtension(chosen, extension);
    if (name != chosen && !mayReplace(name))
        return false;
    return writeDocument(doc, name);
}

bool DocumentManager::confirmClose(DocumentWindow* doc)
{
    if (!doc || !doc->isModified())
        return true;
    switch (ui().askSaveChanges(window_, doc->fileName())) {
    case Ui::SaveAnswer::Save:
        return saveDocument(doc);
    case Ui::SaveAnswer::Discard:
        return true;
    case Ui::SaveAnswer::Cancel:
        break;
    }
    return false;
}

void DocumentManager::closeDocument(DocumentWindow* doc)
{
    if (QMdiSubWindow* sub = subWindowOf(doc))
        sub->close();
    emit documentsChanged();
}

bool DocumentManager::closeAll()
{
    for (DocumentWindow* doc : documents())
        if (!confirmClose(doc))
            return false;
    {
        // Only these closes go unasked: each was answered above. A window closed later, should
        // the run go on, asks again.
        const QScopedValueRollback<bool> closing(closingAll_, true);
        mdi_->closeAllSubWindows();
    }
    finishGuard();
    return true;
}

bool DocumentManager::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && !closingAll_) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(watched)) {
            if (!confirmClose(documentOf(sub))) {
                event->ignore();
                return true;
            }
            // The menus follow once the window has left the workspace.
            QMetaObject::invokeMethod(this, &DocumentManager::documentsChanged, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- Open Recent and the dialogs' folders

void DocumentManager::pruneRecentFiles()
{
    // Files that have gone since they were used leave the list (the list as it is now, should
    // another running editor have changed it).
    const auto exists = [](const QString& f) { return QFileInfo::exists(f); };
    if (withoutMissingFiles(recent_, exists) == recent_)
        return;
    SettingsStore& store = store_();
    store.refresh();
    recent_ = withoutMissingFiles(readRecentFiles(store), exists);
    writeRecentFiles(store, recent_);
    emit recentFilesChanged();
}

void DocumentManager::noteRecentFile(const QString& file)
{
    // The list as it is now, with the files another running editor used since this one started.
    SettingsStore& store = store_();
    store.refresh();
    recent_ = withRecentFile(readRecentFiles(store), file);
    // The list is a convenience: a settings file that cannot be written is said by Preferences.
    writeRecentFiles(store, recent_);
    emit recentFilesChanged();
}

void DocumentManager::clearRecentFiles()
{
    // Also the files another running editor added since this one last read the list.
    SettingsStore& store = store_();
    store.refresh();
    recent_.clear();
    writeRecentFiles(store, recent_);
    emit recentFilesChanged();
}

void DocumentManager::readRemembered()
{
    SettingsStore& store = store_();
    recent_ = readRecentFiles(store);
    emit recentFilesChanged();
    const auto folder = [&store](const char* key, QString& dir) {
        const QString f = store.readString(QString::fromLatin1(key));
        if (!f.isEmpty() && QFileInfo(f).isDir())
            dir = f;
    };
    folder(RememberedKey::OpenFolder, openDir_);
    folder(RememberedKey::SaveFolder, saveDir_);
}

void DocumentManager::startDialogsIn(const QString& folder)
{
    openDir_ = saveDir_ = folder;
}

void DocumentManager::rememberDialogFolders()
{
    SettingsStore& store = store_();
    writeIfChanged(store, QString::fromLatin1(RememberedKey::OpenFolder), openDir_);
    writeIfChanged(store, QString::fromLatin1(RememberedKey::SaveFolder), saveDir_);
}

} // namespace vornak
