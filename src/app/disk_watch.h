// SPDX-License-Identifier: MIT
#pragma once
// Notices when a file open in the editor is changed by another program (the game, another tool).
// What the editor itself last read or wrote is acknowledged, so its own saves are never taken for
// another program's change; a change that leaves the bytes as they were is no change.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QFileSystemWatcher;

namespace vornak {

class TDiskWatch : public QObject {
public:
    // Called once per change: `file` now holds other bytes than the editor read or wrote, or is
    // gone (`exists` false).
    using ChangedOnDisk = std::function<void(const QString& file, bool exists)>;

    explicit TDiskWatch(ChangedOnDisk changed, QObject* parent = nullptr);

    // The file as it is now is what the editor holds (just loaded or saved); watch it from here on.
    void acknowledge(const QString& file);
    // The same, for the file as the document read or wrote it: its fingerprint (FileFingerprint).
    void acknowledge(const QString& file, const QByteArray& fingerprint);
    void forget(const QString& file);
    bool isWatching(const QString& file) const { return known_.contains(file); }

    // Compares the file with what was acknowledged and tells a change. Called by the watcher;
    // public so that a check can also be asked for directly.
    void check(const QString& file);

private:
    void watch(const QString& file);

    ChangedOnDisk changed_;
    QFileSystemWatcher* watcher_;
    QHash<QString, QByteArray> known_;   // file -> fingerprint of what the editor holds / was told
};

} // namespace vornak
