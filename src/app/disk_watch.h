// SPDX-License-Identifier: MIT
#pragma once
// Notices when a file open in the editor is changed by another program (the game, another tool).
// The file is compared with what its document last read, wrote or was told of (the document's
// fingerprint), so the editor's own saves are never taken for another program's change; a change
// that leaves the bytes as they were is no change. The watch keeps no fingerprint of its own.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QFileSystemWatcher;

namespace vornak {

class DocumentBase;

class DiskWatch : public QObject {
public:
    // Called for a watched document whose file now holds other bytes than the document's
    // fingerprint (`now`), or is gone (`exists` false, `now` empty). The change is told again at
    // every look until the document records it (DocumentBase::noteFileOnDisk) or reads or writes
    // the file again.
    using ChangedOnDisk = std::function<void(DocumentBase& doc, bool exists, const QByteArray& now)>;

    explicit DiskWatch(ChangedOnDisk changed, QObject* parent = nullptr);

    // `doc` was just read from or written to its file: the file is watched from here on and
    // compared with the document's fingerprint.
    void watch(DocumentBase& doc);
    void forget(DocumentBase& doc);
    bool isWatching(const QString& file) const;

    // Compares the file with the fingerprint of each document on it and tells a change. Called by
    // the watcher; public so that a check can also be asked for directly.
    void check(const QString& file);

private:
    void watchFile(const QString& file);

    ChangedOnDisk changed_;
    QFileSystemWatcher* watcher_;
    QList<QPointer<DocumentBase>> docs_;
};

} // namespace vornak
