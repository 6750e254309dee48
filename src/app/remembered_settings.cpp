// SPDX-License-Identifier: MIT
#include "app/remembered_settings.h"

#include "base/settings.h"

#include <QFileInfo>

namespace vornak {

namespace {
QString recentKey(int i)
{
    return QString::fromLatin1(RememberedKey::RecentFile).arg(i + 1);
}
} // namespace

QStringList withRecentFile(const QStringList& list, const QString& file)
{
    const QString path = QFileInfo(file).absoluteFilePath();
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
        if (f.isEmpty())
            break;
        list << f;
    }
    return list;
}

QString writeIfChanged(SettingsStore& store, const QString& key, const QString& value)
{
    if (store.hasKey(key) && store.readString(key) == value)
        return QString();
    if (!store.hasKey(key) && value.isEmpty())
        return QString();
    return store.writeString(key, value);
}

QString writeRecentFiles(SettingsStore& store, const QStringList& list)
{
    for (int i = 0; i < kRecentFilesMax; ++i) {
        const QString error = writeIfChanged(store, recentKey(i), i < list.size() ? list[i] : QString());
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

QByteArray readGeometry(const SettingsStore& store)
{
    return QByteArray::fromBase64(store.readString(QString::fromLatin1(RememberedKey::MainWindowGeometry)).toLatin1());
}

QString writeGeometry(SettingsStore& store, const QByteArray& geometry)
{
    return writeIfChanged(store, QString::fromLatin1(RememberedKey::MainWindowGeometry),
                          QString::fromLatin1(geometry.toBase64()));
}

} // namespace vornak
