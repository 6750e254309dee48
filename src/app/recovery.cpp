// SPDX-License-Identifier: MIT
#include "app/recovery.h"

#include "base/file_io.h"
#include "base/qt_text.h"
#include "base/settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QtGlobal>

#include <algorithm>

namespace vornak {

namespace {
const QString kNameSuffix = QStringLiteral(".name");

// A lock file that holds no program's name may be one being written this instant; after this
// long it is nobody's.
constexpr qint64 kUnreadableLockAgeMs = 60 * 1000;

QString lockFileOf(const QString& runFolder)
{
    return runFolder + QStringLiteral(".lock");
}

// The note beside a copy: the name on its first line, "1" or "0" for hadFile on the second.
// Returns false when the note is missing, empty or cut short; `doc` then holds what could be read.
bool readNote(const QString& file, RecoveredDocument& doc)
{
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(toFilePath(file), bytes).empty())
        return false;
    const QStringList lines = QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()))
                                  .split(u'\n');
    doc.originalName = lines.value(0);
    if (lines.size() < 3 || lines[0].isEmpty() || (lines[1] != u'1' && lines[1] != u'0'))
        return false;
    doc.hadFile = lines[1] == u'1' && QDir::isAbsolutePath(doc.originalName);
    return true;
}

// The lock of a run that is over, taken; nullptr with `taken` true for a lock no program can
// hold (a folder in its place); `taken` false for a run still going on.
std::unique_ptr<QLockFile> claimRun(const QString& folder, bool& taken)
{
    const QString lockFile = lockFileOf(folder);
    auto lock = std::make_unique<QLockFile>(lockFile);
    lock->setStaleLockTime(0);   // a lock is stale only when its program is gone
    taken = true;
    if (lock->tryLock(0))
        return lock;
    const QFileInfo info(lockFile);
    if (info.isDir()) {
        if (QDir().rmdir(lockFile) && lock->tryLock(0))
            return lock;
        return nullptr;   // no program can hold a lock there
    }
    qint64 pid = 0;
    QString host, app;
    if (lock->error() == QLockFile::LockFailedError && !lock->getLockInfo(&pid, &host, &app)
        && info.lastModified().msecsTo(QDateTime::currentDateTime()) > kUnreadableLockAgeMs
        && lock->removeStaleLockFile() && lock->tryLock(0))
        return lock;
    taken = false;
    return nullptr;
}

bool isNote(const QString& name)
{
    return name.endsWith(kNameSuffix);
}

int copyNumber(const QString& name)
{
    return name.section(u'.', 0, 0).toInt();
}
} // namespace

QString recoveryFolder()
{
    if (!qEnvironmentVariable("VORNAK_CONFIG_DIR").isEmpty())
        return oldRecoveryFolder();
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    QString state = QStandardPaths::writableLocation(QStandardPaths::GenericStateLocation);
#else
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))   // a relative XDG_STATE_HOME is not to be used
        state = QDir::home().filePath(QStringLiteral(".local/state"));
#endif
    return QDir(state).filePath(QStringLiteral("vornak/recovery"));
}

QString oldRecoveryFolder()
{
    return QFileInfo(settingsFilePath()).absoluteDir().filePath(QStringLiteral("recovery"));
}

namespace {

// Copies every file of `from` into the new folder `to`; true when all arrived with their bytes.
bool copyRun(const QDir& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo& f : from.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QString target = QDir(to).filePath(f.fileName());
        if (!f.isFile() || f.isSymLink() || !QFile::copy(f.filePath(), target))   // QFile::copy never overwrites
            return false;
        std::vector<std::uint8_t> a, b;
        if (!readWholeFile(toFilePath(f.filePath()), a).empty() || !readWholeFile(toFilePath(target), b).empty() || a != b)
            return false;
    }
    return true;
}

} // namespace

bool moveRecoveryCopies(const QString& from, const QString& to)
{
    const QDir old(from);
    if (!old.exists())
        return true;
    if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath())
        return false;
    for (const QString& run : old.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = old.filePath(run);
        bool taken = false;
        std::unique_ptr<QLockFile> lock = claimRun(folder, taken);
        if (!taken || !lock)
            continue;   // going on, or a lock that cannot be moved with it
        QString target = QDir(to).filePath(run);
        for (int n = 2; QFileInfo::exists(target) || QFileInfo::exists(lockFileOf(target)); ++n)
            target = QDir(to).filePath(QStringLiteral("%1-%2").arg(run).arg(n));
        if (!copyRun(QDir(folder), target)) {
            QDir(target).removeRecursively();   // only what was just made; the run stays where it was
            continue;
        }
        QDir(folder).removeRecursively();
        lock->unlock();
    }
    // Lock files whose run folder is gone are left by runs that had made no copy.
    for (const QString& f : old.entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden))
        if (!QFileInfo::exists(old.filePath(f.chopped(5)))) {
            QLockFile lock(old.filePath(f));
            lock.setStaleLockTime(0);
            if (lock.tryLock(0))
                lock.unlock();
        }
    return QDir().rmdir(from) || !old.exists();
}

RecoveryStore::RecoveryStore(QString folder) : root_(std::move(folder))
{
    // The run's name: its start time and process number, so that runs sort oldest first.
    run_ = QDir(root_).filePath(QStringLiteral("%1-%2")
                                    .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz")))
                                    .arg(QCoreApplication::applicationPid()));
}

RecoveryStore::~RecoveryStore() = default;

bool RecoveryStore::isReady()
{
    if (started())
        return true;
    if (run_.isEmpty() || !QDir().mkpath(run_))
        return false;
    auto lock = std::make_unique<QLockFile>(lockFileOf(run_));
    lock->setStaleLockTime(0);   // a lock is stale only when its program is gone
    if (!lock->tryLock(0)) {
        QDir(run_).removeRecursively();
        return false;
    }
    runFolder_ = run_;
    lock_ = std::move(lock);
    return true;
}

QString RecoveryStore::prepareCopy(int id, const QString& extension, const QString& originalName, bool hadFile)
{
    if (!isReady())
        return QString();
    const QString copy = QDir(runFolder_).filePath(QString::number(id) + extension);
    // The name as this run means it: a relative name is this run's folder's, not the next one's.
    const QString name = hadFile ? QFileInfo(originalName).absoluteFilePath() : originalName;
    const QByteArray note = name.toUtf8() + (hadFile ? "\n1\n" : "\n0\n");
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(note.constData()),
                                              std::size_t(note.size()));
    if (!writeFileSafely(toFilePath(copy + kNameSuffix), bytes).empty())
        return QString();
    return copy;
}

void RecoveryStore::removeCopy(int id)
{
    if (!started())
        return;
    const QDir dir(runFolder_);
    for (const QString& f : dir.entryList({QString::number(id) + QStringLiteral(".*")}, QDir::Files))
        QFile::remove(dir.filePath(f));
}

void RecoveryStore::finish()
{
    run_.clear();   // nothing is written after a clean close
    if (!started())
        return;
    QDir(runFolder_).removeRecursively();
    lock_->unlock();
    lock_.reset();
    runFolder_.clear();
}

std::vector<RecoveredDocument> RecoveryStore::orphans()
{
    std::vector<RecoveredDocument> found;
    QDir root(root_);
    QStringList runs = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& run : runs) {
        const QString folder = root.filePath(run);
        if (folder == run_ || folder == runFolder_)
            continue;
        if (std::any_of(claimed_.begin(), claimed_.end(), [&](const auto& c) { return c.first == folder; }))
            continue;
        bool taken = false;
        std::unique_ptr<QLockFile> lock = claimRun(folder, taken);
        if (!taken)
            continue;   // a run still going on
        // Every file that is not a note is a copy, offered with its note's name when the note
        // can be read, without a name when it cannot. (The hidden files are what a copy's write
        // killed half-way left; the copy before it is whole.)
        const QDir dir(folder);
        QStringList copies = dir.entryList(QDir::Files, QDir::Name);
        copies.removeIf(isNote);
        std::stable_sort(copies.begin(), copies.end(),
                         [](const QString& a, const QString& b) { return copyNumber(a) < copyNumber(b); });
        for (const QString& copy : copies) {
            RecoveredDocument doc;
            doc.copyFile = dir.filePath(copy);
            if (!readNote(doc.copyFile + kNameSuffix, doc))
                doc.hadFile = false;
            found.push_back(doc);
            offered_.push_back(doc);
        }
        claimed_.emplace_back(folder, std::move(lock));
    }
    return found;
}

void RecoveryStore::releaseOrphans()
{
    for (auto& [folder, lock] : claimed_)
        if (lock)
            lock->unlock();
    claimed_.clear();
    offered_.clear();
}

void RecoveryStore::discardOrphans()
{
    discardRecovered(std::vector<RecoveredDocument>(offered_));
}

void RecoveryStore::discardRecovered(const std::vector<RecoveredDocument>& opened)
{
    for (const RecoveredDocument& doc : opened) {
        QFile::remove(doc.copyFile);
        QFile::remove(doc.copyFile + kNameSuffix);
    }
    for (auto& [folder, lock] : claimed_) {
        QStringList left = QDir(folder).entryList(QDir::Files);
        left.removeIf(isNote);
        if (left.isEmpty())
            QDir(folder).removeRecursively();
        if (lock)
            lock->unlock();
    }
    claimed_.clear();
    offered_.clear();
}

} // namespace vornak
