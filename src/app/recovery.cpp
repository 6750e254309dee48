#include "app/recovery.h"

#include "base/file_io.h"
#include "base/qt_text.h"
#include "base/settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>

namespace vornak {

namespace {
const QString kNameSuffix = QStringLiteral(".name");

QString lockFileOf(const QString& runFolder)
{
    return runFolder + QStringLiteral(".lock");
}

// The note beside a copy: the name on its first line, "1" or "0" for hadFile on the second.
bool readNote(const QString& file, RecoveredDocument& doc)
{
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(ToFilePath(file), bytes).empty())
        return false;
    const QStringList lines = QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()))
                                  .split(u'\n');
    if (lines.size() < 2 || lines[0].isEmpty())
        return false;
    doc.originalName = lines[0];
    doc.hadFile = lines[1] == QStringLiteral("1");
    return true;
}
} // namespace

QString RecoveryFolder()
{
    return QFileInfo(SettingsFilePath()).absoluteDir().filePath(QStringLiteral("recovery"));
}

TRecoveryStore::TRecoveryStore(QString folder) : root_(std::move(folder))
{
    // The run's name: its start time and process number, so that runs sort oldest first.
    run_ = QDir(root_).filePath(QStringLiteral("%1-%2")
                                    .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz")))
                                    .arg(QCoreApplication::applicationPid()));
}

TRecoveryStore::~TRecoveryStore() = default;

bool TRecoveryStore::isReady()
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

QString TRecoveryStore::prepareCopy(int id, const QString& extension, const QString& originalName, bool hadFile)
{
    if (!isReady())
        return QString();
    const QString copy = QDir(runFolder_).filePath(QString::number(id) + extension);
    const QByteArray note = originalName.toUtf8() + (hadFile ? "\n1\n" : "\n0\n");
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(note.constData()),
                                              std::size_t(note.size()));
    if (!writeFileSafely(ToFilePath(copy + kNameSuffix), bytes).empty())
        return QString();
    return copy;
}

void TRecoveryStore::removeCopy(int id)
{
    if (!started())
        return;
    const QDir dir(runFolder_);
    for (const QString& f : dir.entryList({QString::number(id) + QStringLiteral(".*")}, QDir::Files))
        QFile::remove(dir.filePath(f));
}

void TRecoveryStore::finish()
{
    run_.clear();   // nothing is written after a clean close
    if (!started())
        return;
    QDir(runFolder_).removeRecursively();
    lock_->unlock();
    lock_.reset();
    runFolder_.clear();
}

std::vector<RecoveredDocument> TRecoveryStore::orphans()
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
        auto lock = std::make_unique<QLockFile>(lockFileOf(folder));
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0))
            continue;   // a run still going on
        const QDir dir(folder);
        QStringList notes = dir.entryList({QStringLiteral("*") + kNameSuffix}, QDir::Files, QDir::Name);
        std::sort(notes.begin(), notes.end(), [](const QString& a, const QString& b) {
            return a.section(u'.', 0, 0).toInt() < b.section(u'.', 0, 0).toInt();
        });
        for (const QString& note : notes) {
            RecoveredDocument doc;
            doc.copyFile = dir.filePath(note.chopped(kNameSuffix.size()));
            if (QFileInfo(doc.copyFile).isFile() && readNote(dir.filePath(note), doc))
                found.push_back(doc);
        }
        claimed_.emplace_back(folder, std::move(lock));
    }
    return found;
}

void TRecoveryStore::releaseOrphans()
{
    for (auto& [folder, lock] : claimed_)
        lock->unlock();
    claimed_.clear();
}

void TRecoveryStore::discardOrphans()
{
    for (auto& [folder, lock] : claimed_) {
        QDir(folder).removeRecursively();
        lock->unlock();
    }
    claimed_.clear();
}

} // namespace vornak
