// SPDX-License-Identifier: MIT
// The document manager's guard against lost work: copies of changed documents in the recovery
// folder every two minutes, the copies a crashed run left offered at the next start, and files
// that another program changes or removes while they are open here.
#include "app/ui/document_manager.h"

#include "widgets/changed_on_disk_bar.h"
#include "widgets/dialogs.h"
#include "app/disk_watch.h"
#include "app/ui/document_kinds.h"
#include "widgets/document_window.h"
#include "app/recovery.h"
#include "base/document.h"
#include "base/qt_text.h"
#include "textform/record_diff.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace vornak {

// How often changed documents are copied.
inline constexpr int kRecoveryIntervalMs = 2 * 60 * 1000;

struct DocumentManager::Guard {
    std::unique_ptr<RecoveryStore> store;   // made when first needed
    QTimer* timer = nullptr;
    DiskWatch* watch = nullptr;
    QHash<const DocumentWindow*, int> ids;  // each document's number among its copies
    int nextId = 1;
    QSet<QString> writing;                   // files being saved right now

    RecoveryStore& recovery()
    {
        if (!store) {
            // Copies kept where earlier versions kept them move to the state folder first.
            moveRecoveryCopies(oldRecoveryFolder(), recoveryFolder());
            store = std::make_unique<RecoveryStore>(recoveryFolder());
        }
        return *store;
    }
};

void DocumentManager::GuardDeleter::operator()(Guard* guard) const
{
    delete guard;
}

void DocumentManager::startGuard()
{
    guard_.reset(new Guard);
    guard_->timer = new QTimer(this);
    guard_->timer->setObjectName(QStringLiteral("RecoveryTimer"));
    guard_->timer->setInterval(kRecoveryIntervalMs);
    connect(guard_->timer, &QTimer::timeout, this, &DocumentManager::writeRecoveryCopies);
    guard_->timer->start();
    guard_->watch = new DiskWatch(
        [this](DocumentBase& document, bool exists, const QByteArray& now) { fileChangedOnDisk(document, exists, now); },
        this);
}

void DocumentManager::guardDocument(DocumentWindow* doc)
{
    const int id = guard_->nextId++;
    guard_->ids.insert(doc, id);
    // A document the user closes needs no copy; one destroyed with the main window without a
    // clean close keeps it (destroyAll parts the windows from the manager first).
    connect(doc, &QObject::destroyed, this, [this, doc, id] {
        guard_->ids.remove(doc);
        if (guard_->store)
            guard_->store->removeCopy(id);
    });
    // The bar is made when a change on disk is first told (most windows never need one); its
    // answers are wired up as it is made.
    connect(doc, &DocumentWindow::changedOnDiskBarMade, this, [this, doc](ChangedOnDiskBar* bar) {
        connect(bar, &ChangedOnDiskBar::reloadClicked, this, [this, doc] { reloadFromDisk(doc); });
        // The change told is answered: the same change is not told again, a later one is.
        connect(bar, &ChangedOnDiskBar::keepMineClicked, this, [doc, bar] {
            doc->document().noteFileOnDisk(bar->fingerprint());
            bar->hide();
        });
        connect(bar, &ChangedOnDiskBar::showChangesClicked, this, [this, doc] { showChangesOnDisk(doc); });
        connect(bar, &ChangedOnDiskBar::saveClicked, this, [this, doc] { saveDocument(doc); });
        connect(bar, &ChangedOnDiskBar::closeClicked, this, [this, doc] { closeDocument(doc); });
    });
}

void DocumentManager::beginWrite(const QString& file)
{
    guard_->writing.insert(file);
}

void DocumentManager::endWrite(const QString& file)
{
    guard_->writing.remove(file);
}

void DocumentManager::documentOnDisk(DocumentWindow* doc)
{
    const QString file = doc->fileName();
    noteRecentFile(file);
    guard_->watch->watch(doc->document());
    // What the window holds is the file now: nothing is left to answer.
    if (ChangedOnDiskBar* bar = doc->changedOnDiskBarIfMade())
        bar->hide();
    removeCopyIfSaved(doc);
}

void DocumentManager::removeCopyIfSaved(DocumentWindow* doc)
{
    if (guard_->store && !doc->isModified())
        guard_->store->removeCopy(guard_->ids.value(doc));
}

void DocumentManager::finishGuard()
{
    guard_->timer->stop();
    if (guard_->store)
        guard_->store->finish();
}

void DocumentManager::writeRecoveryCopies()
{
    for (DocumentWindow* doc : documents()) {
        if (!doc->isModified()) {
            removeCopyIfSaved(doc);
            continue;
        }
        if (!guard_->recovery().isReady())
            return;
        // A copy that cannot be written is tried again at the next round.
        writeRecoveryCopy(doc);
    }
}

bool DocumentManager::writeRecoveryCopy(DocumentWindow* doc)
{
    RecoveryStore& store = guard_->recovery();
    const QString copy = store.prepareCopy(guard_->ids.value(doc), doc->defaultExtension(), doc->fileName(), doc->hasFile());
    // Written as a save writes (a temporary file renamed into place).
    return !copy.isEmpty() && doc->writeCopy(copy).isEmpty();
}

void DocumentManager::offerRecoveredDocuments()
{
    RecoveryStore& store = guard_->recovery();
    const std::vector<RecoveredDocument> found = store.orphans();
    if (found.empty()) {
        store.discardOrphans();
        return;
    }
    // A copy whose note is lost is offered by where it is.
    auto shownName = [](const RecoveredDocument& r) {
        return r.originalName.isEmpty() ? QStringLiteral("%1 (its name is lost)").arg(r.copyFile) : r.originalName;
    };
    QString list;
    for (const RecoveredDocument& r : found)
        list += QStringLiteral("    %1\n").arg(shownName(r));
    const bool open = ui().askYesNo(
        window_, QStringLiteral("Recovered Documents"),
        QStringLiteral("Vornak was not closed properly last time.  These documents had unsaved changes:\n\n%1\n"
                       "Open them now?  No keeps them for the next start.")
            .arg(list));
    if (!open) {
        // Never lost on a hasty answer: what is not opened now is offered again next time.
        store.releaseOrphans();
        return;
    }
    std::vector<RecoveredDocument> opened;
    for (const RecoveredDocument& r : found) {
        // A copy that cannot be opened stays where it is, and the user is told where that is.
        const auto kept = [&](const QString& why) {
            ui().showError(window_, QStringLiteral("Unable to recover %1: %2\n\nThe copy is kept in %3")
                                     .arg(shownName(r), why, QDir::toNativeSeparators(r.copyFile)));
        };
        const DocumentKind* kind = documentKindForFile(r.copyFile);
        if (!kind) {
            kept(QStringLiteral("Unknown File Type!"));
            continue;
        }
        DocumentWindow* doc = createDocument(*kind);
        const QString error = doc->loadDocument(r.copyFile);
        if (!error.isEmpty()) {
            kept(error);
            delete subWindowOf(doc);
            continue;
        }
        // Without a name it may be saved under, Save asks where. What the copy holds is in no
        // file: the document asks to be saved until it is.
        DocumentBase& document = doc->document();
        if (r.hadFile)
            document.setFile(r.originalName);
        else
            document.setUntitled(r.originalName.isEmpty() ? nextUntitledName() : r.originalName);
        document.markUnsaved();
        showDocument(doc);
        // The file as it is now is what changes on disk are told against.
        if (r.hadFile && QFileInfo::exists(r.originalName)) {
            document.noteFileOnDisk(fileFingerprint(document.fileName()));
            guard_->watch->watch(document);
        }
        // The old copy goes only once this run holds one of its own.
        if (writeRecoveryCopy(doc))
            opened.push_back(r);
    }
    store.discardRecovered(opened);
    emit documentsChanged();
}

void DocumentManager::checkFileOnDisk(const QString& file)
{
    guard_->watch->check(file);
}

void DocumentManager::fileChangedOnDisk(DocumentBase& document, bool exists, const QByteArray& now)
{
    const QString file = document.fileName();
    if (guard_->writing.contains(file))
        return;
    const QList<DocumentWindow*> windows = documents();
    const auto holder = std::find_if(windows.begin(), windows.end(),
                                     [&](const DocumentWindow* doc) { return &doc->document() == &document; });
    if (holder == windows.end()) {
        guard_->watch->forget(document);
        return;
    }
    // Asked by a bar across the window, never by a window of its own: the user may be in a
    // dialog, and answers when ready.
    DocumentWindow* doc = *holder;
    if (exists) {
        doc->changedOnDiskBar()->showChange(file, doc->isModified(), now);
    } else {
        // What the window holds is now in no file: closing asks to save it. There is nothing to
        // answer but to save or close, so the removal counts as told at once.
        document.markUnsaved();
        document.noteFileOnDisk(now);
        doc->changedOnDiskBar()->showRemoved(file);
    }
}

void DocumentManager::reloadFromDisk(DocumentWindow* doc)
{
    ChangedOnDiskBar* bar = doc->changedOnDiskBar();
    const QString file = bar->file();
    // One step of the document's history: Undo brings back what it held. A file that cannot be
    // read leaves the change unanswered: the bar stays, and Save does not pass over it unseen.
    const QString error = doc->reloadDocument(file);
    if (!error.isEmpty()) {
        ui().showError(window_, error);
        return;
    }
    bar->hide();
    guard_->watch->watch(doc->document());
    removeCopyIfSaved(doc);
}

void DocumentManager::showChangesOnDisk(DocumentWindow* doc)
{
    const QString file = doc->changedOnDiskBar()->file();
    // The document as held is written beside nothing else, under the file's own name (a battle
    // names its file inside), and read back as the file on disk is read.
    QString text;
    QTemporaryDir folder;
    const QString held = folder.filePath(QFileInfo(file).fileName());
    QString error = folder.isValid() ? doc->writeCopy(held) : folder.errorString();
    std::vector<textform::FieldChange> changes;
    if (error.isEmpty()) {
        const Result r = textform::diffFiles(toFilePath(held), toFilePath(file), changes);
        error = fileNameToQString(r.error);
    }
    if (!error.isEmpty()) {
        text = QStringLiteral("The changes cannot be shown: %1").arg(error);
    } else if (changes.empty()) {
        text = QStringLiteral("%1 on disk holds what the window holds.").arg(file);
    } else {
        text = QStringLiteral("From the document as held here to %1 on disk:\n\n").arg(file);
        for (const textform::FieldChange& c : changes)
            text += QString::fromStdString(c.words) + QLatin1Char('\n');
    }
    // A window of its own beside the document, not a question: nothing waits for it to close.
    auto* window = new QDialog(window_);
    window->setObjectName(QStringLiteral("ChangedOnDiskDifferences"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("What Changed"));
    auto* view = new QPlainTextEdit(text, window);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    (new QVBoxLayout(window))->addWidget(view);
    window->resize(640, 400);
    window->show();
}

} // namespace vornak
