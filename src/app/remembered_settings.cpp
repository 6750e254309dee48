// SPDX-License-Identifier: MIT
#include "app/remembered_settings.h"

#include "base/settings.h"

#include <QFileInfo>

#include <utility>
#include <vector>

namespace vornak {

namespace {
// Turns a zero-based list index into the one-based key: 0 gives "Recent File 1", 7 gives "Recent
// File 8".
QString recentKey(int i)
{
    return QString::fromLatin1(RememberedKey::RecentFile).arg(i + 1);
}
} // namespace

QStringList withRecentFile(const QStringList& list, const QString& file)
{
    const QString path = QFileInfo(file).absoluteFilePath();
    // The new path takes the first place before the loop runs, so at most seven older entries
    // follow it. They keep their own spelling; the absolute path serves only to compare them.
    QStringList out{path};
    for (const QString& f : list)
        if (out.size() < kRecentFilesMax && QFileInfo(f).absoluteFilePath() != path)
            out << f;
    return out;
}

QStringList withoutMissingFiles(const QStringList& list, const std::function<bool(const QString&)>& exists)
{
    QStringList out;
    for (const QString& f : list)
        if (exists(f))
            out << f;
    return out;
}

QStringList readRecentFiles(const SettingsStore& store)
{
    QStringList list;
    for (int i = 0; i < kRecentFilesMax; ++i) {
        const QString f = store.readString(recentKey(i));
        // An emptied key ends the list, which is how writeRecentFiles marks the end of a shorter
        // one.
        if (f.isEmpty())
            break;
        list << f;
    }
    return list;
}

namespace {
// A missing key counts as holding "", so clearing a key that was never set causes no write.
bool holds(const SettingsStore& store, const QString& key, const QString& value)
{
    return store.hasKey(key) ? store.readString(key) == value : value.isEmpty();
}
} // namespace

QString writeIfChanged(SettingsStore& store, const QString& key, const QString& value)
{
    return holds(store, key, value) ? QString() : store.writeString(key, value);
}

QString writeRecentFiles(SettingsStore& store, const QStringList& list)
{
    // The keys that change, in one write of the settings file.
    std::vector<std::pair<QString, QString>> changed;
    // Runs over all eight keys, not just the list's length: with three files, indexes 3 to 7 get
    // "" and old names there are cleared. Entries past the eighth are not stored.
    for (int i = 0; i < kRecentFilesMax; ++i) {
        const QString value = i < list.size() ? list[i] : QString();
        if (!holds(store, recentKey(i), value))
            changed.emplace_back(recentKey(i), value);
    }
    return changed.empty() ? QString() : store.writeStrings(changed);
}

QByteArray readGeometry(const SettingsStore& store)
{
    return QByteArray::fromBase64(store.readString(QString::fromLatin1(RememberedKey::MainWindowGeometry)).toLatin1());
}

QString writeGeometry(SettingsStore& store, const QByteArray& geometry)
{
    // Base-64 text is pure ASCII, so the Latin-1 conversions here and in readGeometry lose
    // nothing.
    return writeIfChanged(store, QString::fromLatin1(RememberedKey::MainWindowGeometry),
                          QString::fromLatin1(geometry.toBase64()));
}

} // namespace vornak
