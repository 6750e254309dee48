// SPDX-License-Identifier: MIT
#include "app/disk_watch.h"

#include "base/document.h"

#include <QFile>
#include <QFileSystemWatcher>

#include <algorithm>

namespace vornak {

namespace {
bool documentIsOnFile(const DocumentBase* doc, const QString& file)
{
    return doc && doc->hasFile() && doc->fileName() == file;
}
} // namespace

DiskWatch::DiskWatch(ChangedOnDisk changed, QObject* parent)
    : QObject(parent), changed_(std::move(changed)), watcher_(new QFileSystemWatcher(this))
{
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &DiskWatch::check);
}

void DiskWatch::watchFile(const QString& file)
{
    // A save that writes a new file and renames it over the old one ends the old watch; the
    // name is watched again whenever it exists.
    if (!watcher_->files().contains(file) && QFile::exists(file))
        watcher_->addPath(file);
}

void DiskWatch::watch(DocumentBase& doc)
{
    if (!docs_.contains(&doc))
        docs_.append(&doc);
    watchFile(doc.fileName());
}

void DiskWatch::forget(DocumentBase& doc)
{
    docs_.removeAll(&doc);
    if (!isWatching(doc.fileName()))
        watcher_->removePath(doc.fileName());
}

bool DiskWatch::isWatching(const QString& file) const
{
    return std::any_of(docs_.begin(), docs_.end(), [&](const QPointer<DocumentBase>& d) { return documentIsOnFile(d, file); });
}

void DiskWatch::check(const QString& file)
{
    docs_.removeAll(nullptr);
    // A document renamed by Save As, or closed, leaves its old name to nobody.
    if (!isWatching(file)) {
        watcher_->removePath(file);
        return;
    }
    const bool exists = QFile::exists(file);
    const QByteArray now = exists ? fileFingerprint(file) : QByteArray();
    watchFile(file);
    // A copy: the one told may watch or forget documents meanwhile.
    const QList<QPointer<DocumentBase>> docs = docs_;
    for (const QPointer<DocumentBase>& doc : docs)
        if (documentIsOnFile(doc, file) && doc->fingerprint() != now)
            changed_(*doc, exists, now);
}

} // namespace vornak
