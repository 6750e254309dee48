// SPDX-License-Identifier: MIT
#include "app/disk_watch.h"

#include <QFile>
#include <QHashFunctions>
#include <QFileSystemWatcher>

namespace vornak {

TDiskWatch::TDiskWatch(ChangedOnDisk changed, QObject* parent)
    : QObject(parent), changed_(std::move(changed)), watcher_(new QFileSystemWatcher(this))
{
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &TDiskWatch::check);
}

QByteArray TDiskWatch::fingerprint(const QString& file)
{
    // Tells whether a file's content changed, nothing more: its size and two 64-bit hashes of its
    // bytes, a small part of what a cryptographic digest of a large mission costs.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return QByteArray();
    const quint64 parts[3] = {quint64(bytes.size()), quint64(qHashBits(bytes.constData(), bytes.size(), 0)),
                              quint64(qHashBits(bytes.constData(), bytes.size(), 0x9E3779B97F4A7C15ull))};
    return QByteArray(reinterpret_cast<const char*>(parts), sizeof parts);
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
    known_[file] = fingerprint(file);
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
    const QByteArray now = exists ? fingerprint(file) : QByteArray();
    watch(file);
    if (now == it.value())
        return;
    // Asked once per change: what is on disk now counts as told.
    it.value() = now;
    changed_(file, exists);
}

} // namespace vornak
