// SPDX-License-Identifier: MIT
#include "app/disk_watch.h"

#include "base/document.h"

#include <QFile>
#include <QFileSystemWatcher>

namespace vornak {

TDiskWatch::TDiskWatch(ChangedOnDisk changed, QObject* parent)
    : QObject(parent), changed_(std::move(changed)), watcher_(new QFileSystemWatcher(this))
{
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &TDiskWatch::check);
}

void TDiskWatch::watch(const QString& file)
{
    // A save that writes a new file and renames it over the old one ends the old watch; the
    // name is watched again whenever it exists.
    if (!watcher_->files().contains(file) && QFile::exists(file))
        watcher_->addPath(file);
}

void TDiskWatch::acknowledge(const QString& file)
{
    acknowledge(file, FileFingerprint(file));
}

void TDiskWatch::acknowledge(const QString& file, const QByteArray& fingerprint)
{
    known_[file] = fingerprint;
    watch(file);
}

void TDiskWatch::forget(const QString& file)
{
    known_.remove(file);
    watcher_->removePath(file);
}

void TDiskWatch::check(const QString& file)
{
    const auto it = known_.find(file);
    if (it == known_.end())
        return;
    const bool exists = QFile::exists(file);
    const QByteArray now = exists ? FileFingerprint(file) : QByteArray();
    watch(file);
    if (now == it.value())
        return;
    // Asked once per change: what is on disk now counts as told.
    it.value() = now;
    changed_(file, exists);
}

} // namespace vornak
