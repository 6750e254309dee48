// SPDX-License-Identifier: MIT
// The main window's guard against lost work: copies of changed documents in the recovery folder
// every two minutes, the copies a crashed run left offered at the next start, and files that
// another program changes while they are open here.
#include "app/ui/main_window.h"

#include "widgets/changed_on_disk_bar.h"
#include "widgets/dialogs.h"
#include "app/disk_watch.h"
#include "app/ui/document_kinds.h"
#include "widgets/document_window.h"
#include "app/recovery.h"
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

namespace vornak {

// How often changed documents are copied.
inline constexpr int kRecoveryIntervalMs = 2 * 60 * 1000;

struct TTIEMainWindow::Guard {
    std::unique_ptr<TRecoveryStore> store;   // made when first needed
    QTimer* timer = nullptr;
    TDiskWatch* watch = nullptr;
    QHash<const TDocumentWindow*, int> ids;  // each document's number among its copies
    int nextId = 1;
    QSet<QString> writing;                   // files this window is saving right now
    QSet<QString> asking;                    // files whose question is on screen

    TRecoveryStore& recovery()
    {
        if (!store) {
            // Copies kept where earlier versions kept them move to the state folder first.
            MoveRecoveryCopies(OldRecoveryFolder(), RecoveryFolder());
            store = std::make_unique<TRecoveryStore>(RecoveryFolder());
        }
        return *store;
    }
};

void TTIEMainWindow::GuardDeleter::operator()(Guard* guard) const
{
    delete guard;
}

void TTIEMainWindow::startGuard()
{
    guard_.reset(new Guard);
    guard_->timer = new QTimer(this);
    guard_->timer->setObjectName(QStringLiteral("RecoveryTimer"));
    guard_->timer->setInterval(kRecoveryIntervalMs);
    connect(guard_->timer, &QTimer::timeout, this, &TTIEMainWindow::writeRecoveryCopies);
    guard_->timer->start();
    guard_->watch = new TDiskWatch([this](const QString& file, bool exists) { fileChangedOnDisk(file, exists); }, this);
}

void TTIEMainWindow::guardDocument(TDocumentWindow* doc)
{
    const int id = guard_->nextId++;
    guard_->ids.insert(doc, id);
    // A document the user closes needs no copy; one destroyed with the window without a clean
    // close keeps it.
    connect(doc, &QObject::destroyed, this, [this, doc, id] {
        guard_->ids.remove(doc);
        if (!closingAll_ && guard_->store)
            guard_->store->removeCopy(id);
    });
    TChangedOnDiskBar* bar = doc->changedOnDiskBar();
    connect(bar, &TChangedOnDiskBar::reloadClicked, this, [this, doc] { reloadFromDisk(doc); });
    connect(bar, &TChangedOnDiskBar::keepMineClicked, bar, &QWidget::hide);
    connect(bar, &TChangedOnDiskBar::showChangesClicked, this, [this, doc] { showChangesOnDisk(doc); });
}

void TTIEMainWindow::beginWrite(const QString& file)
{
    guard_->writing.insert(file);
}

void TTIEMainWindow::endWrite(TDocumentWindow* doc, const QString& file, bool written)
{
    guard_->writing.remove(file);
    if (written)
        documentOnDisk(doc, file);
}

void TTIEMainWindow::documentOnDisk(TDocumentWindow* doc, const QString& file)
{
    noteRecentFile(file);
    guard_->watch->acknowledge(file);
    // What the window holds is the file now: nothing is left to answer.
    doc->changedOnDiskBar()->hide();
    if (guard_->store && !doc->isModified())
        guard_->store->removeCopy(guard_->ids.value(doc));
}

void TTIEMainWindow::finishGuard()
{
    guard_->timer->stop();
    if (guard_->store)
        guard_->store->finish();
}

void TTIEMainWindow::writeRecoveryCopies()
{
    for (TDocumentWindow* doc : documents()) {
        if (!doc->isModified()) {
            if (guard_->store)
                guard_->store->removeCopy(guard_->ids.value(doc));
            continue;
        }
        if (!guard_->recovery().isReady())
            return;
        // A copy that cannot be written is tried again at the next round.
        writeRecoveryCopy(doc);
    }
}

bool TTIEMainWindow::writeRecoveryCopy(TDocumentWindow* doc)
{
    TRecoveryStore& store = guard_->recovery();
    const QString copy = store.prepareCopy(guard_->ids.value(doc), doc->defaultExtension(), doc->fileName(), doc->hasFile());
    // Written as a save writes (a temporary file renamed into place).
    return !copy.isEmpty() && doc->writeCopy(copy).isEmpty();
}

void TTIEMainWindow::offerRecoveredDocuments()
{
    TRecoveryStore& store = guard_->recovery();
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
        this, QStringLiteral("Recovered Documents"),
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
            ui().showError(this, QStringLiteral("Unable to recover %1: %2\n\nThe copy is kept in %3")
                                     .arg(shownName(r), why, QDir::toNativeSeparators(r.copyFile)));
        };
        const DocumentKind* kind = KindForFile(r.copyFile);
        if (!kind) {
            kept(QStringLiteral("Unknown File Type!"));
            continue;
        }
        TDocumentWindow* doc = createDocument(*kind);
        const QString error = doc->loadDocument(r.copyFile);
        if (!error.isEmpty()) {
            kept(error);
            delete subWindowOf(doc);
            continue;
        }
        // Without a name it may be saved under, Save asks where.
        const QString name = r.originalName.isEmpty() ? QStringLiteral("NONAME%1").arg(nextNoname_++) : r.originalName;
        doc->setFileName(name, r.hadFile);
        doc->setModified(true);
        showDocument(doc);
        if (r.hadFile && QFileInfo::exists(r.originalName))
            guard_->watch->acknowledge(r.originalName);
        // The old copy goes only once this run holds one of its own.
        if (writeRecoveryCopy(doc))
            opened.push_back(r);
    }
    store.discardRecovered(opened);
    documentsChanged();
}

void TTIEMainWindow::checkFileOnDisk(const QString& file)
{
    guard_->watch->check(file);
}

void TTIEMainWindow::fileChangedOnDisk(const QString& file, bool exists)
{
    if (guard_->writing.contains(file) || guard_->asking.contains(file))
        return;
    QList<TDocumentWindow*> holders;
    for (TDocumentWindow* doc : documents())
        if (doc->hasFile() && doc->fileName() == file)
            holders << doc;
    if (holders.isEmpty()) {
        guard_->watch->forget(file);
        return;
    }
    if (exists) {
        // Asked by a bar across each window, never by a window of its own: the user may be in a
        // dialog, and answers when ready.
        for (TDocumentWindow* doc : holders)
            doc->changedOnDiskBar()->showChange(file, doc->isModified());
        return;
    }
    guard_->asking.insert(file);
    for (TDocumentWindow* doc : holders)
        doc->changedOnDiskBar()->hide();
    ui().showMessage(this, QStringLiteral("Warning"),
                     QStringLiteral("%1 has been removed by another program.  Save writes it again.").arg(file));
    guard_->asking.remove(file);
}

void TTIEMainWindow::reloadFromDisk(TDocumentWindow* doc)
{
    TChangedOnDiskBar* bar = doc->changedOnDiskBar();
    const QString file = bar->file();
    bar->hide();
    // One step of the document's history: Undo brings back what it held.
    const QString error = doc->reloadDocument(file);
    if (!error.isEmpty()) {
        ui().showError(this, error);
        return;
    }
    guard_->watch->acknowledge(file);
    if (guard_->store && !doc->isModified())
        guard_->store->removeCopy(guard_->ids.value(doc));
}

void TTIEMainWindow::showChangesOnDisk(TDocumentWindow* doc)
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
        const Result r = textform::diffFiles(ToFilePath(held), ToFilePath(file), changes);
        error = FromFileName(r.error);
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
    auto* window = new QDialog(this);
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
