#include "base/settings.h"

#include "base/file_io.h"
#include "base/qt_text.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <climits>
#include <vector>

namespace vornak {

QString SettingsFilePath()
{
    const QString dir = qEnvironmentVariable("VORNAK_CONFIG_DIR");
    if (!dir.isEmpty())
        return QDir(dir).filePath(QStringLiteral("vrk.ini"));
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(QStringLiteral("vornak/vrk.ini"));
}

namespace {

// "[name]" gives true and the trimmed name.
bool sectionHeader(const QString& line, QString& name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return false;
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return false;
    name = t.mid(1, close - 1).trimmed();
    return true;
}

bool keyValue(const QString& line, QString& key, QString& value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';'))
        return false;
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0)
        return false;
    key = t.left(eq).trimmed();
    value = t.mid(eq + 1).trimmed();
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.mid(1, value.size() - 2);
    return true;
}

// A value that would not read back as written (blanks at either end, or quotes around it) is
// stored inside quotes; line breaks would start new keys and are dropped.
QString encodeValue(QString value)
{
    value.remove(u'\r');
    value.remove(u'\n');
    const bool blanks = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
    const bool quoted = value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"');
    if (blanks || quoted)
        return u'"' + value + u'"';
    return value;
}

QString cleanKey(QString key)
{
    key.remove(u'\r');
    key.remove(u'\n');
    key.remove(u'=');
    return key.trimmed();
}

} // namespace

TSettingsStore::TSettingsStore(QString fileName) : fileName_(std::move(fileName))
{
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(ToFilePath(fileName_), bytes).empty())
        return;   // a missing or unreadable file holds no keys
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    lines_ = text.split(u'\n');
    for (QString& l : lines_)
        if (l.endsWith(u'\r'))
            l.chop(1);
    if (!lines_.isEmpty() && lines_.back().isEmpty())
        lines_.removeLast();
}

int TSettingsStore::findKey(const QString& key) const
{
    bool inSection = false;
    for (int i = 0; i < lines_.size(); ++i) {
        QString name, k, v;
        if (sectionHeader(lines_[i], name)) {
            inSection = name.isEmpty();
            continue;
        }
        if (inSection && keyValue(lines_[i], k, v) && k.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool TSettingsStore::hasKey(const QString& key) const
{
    return findKey(key) >= 0;
}

QString TSettingsStore::readString(const QString& key, const QString& fallback) const
{
    const int i = findKey(key);
    if (i < 0)
        return fallback;
    QString k, v;
    keyValue(lines_[i], k, v);
    return v;
}

int TSettingsStore::readInt(const QString& key, int fallback) const
{
    if (!hasKey(key))
        return fallback;
    const QString v = readString(key);
    qsizetype p = 0;
    bool negative = false;
    if (p < v.size() && (v[p] == u'-' || v[p] == u'+'))
        negative = v[p++] == u'-';
    long long n = 0;
    while (p < v.size() && v[p] >= u'0' && v[p] <= u'9') {
        n = n * 10 + (v[p++].unicode() - u'0');
        if (n > INT_MAX)
            n = INT_MAX + 1LL;   // keeps growing no further; clamped below
    }
    if (negative)
        n = -n;
    if (n > INT_MAX)
        return INT_MAX;
    if (n < INT_MIN)
        return INT_MIN;
    return int(n);
}

QString TSettingsStore::writeString(const QString& rawKey, const QString& value)
{
    const QString key = cleanKey(rawKey);
    const QString line = key + u'=' + encodeValue(value);
    const int found = findKey(key);
    if (found >= 0) {
        lines_[found] = line;
        return save();
    }
    // Add the key at the end of the empty-named section, or start that section at the end.
    int header = -1;
    for (int i = 0; i < lines_.size(); ++i) {
        QString name;
        if (sectionHeader(lines_[i], name) && name.isEmpty()) {
            header = i;
            break;
        }
    }
    if (header < 0) {
        if (!lines_.isEmpty() && !lines_.back().trimmed().isEmpty())
            lines_.append(QString());
        lines_.append(QStringLiteral("[]"));
        lines_.append(line);
        return save();
    }
    int insertAt = header + 1;
    for (int i = header + 1; i < lines_.size(); ++i) {
        QString name;
        if (sectionHeader(lines_[i], name))
            break;
        if (!lines_[i].trimmed().isEmpty())
            insertAt = i + 1;
    }
    lines_.insert(insertAt, line);
    return save();
}

QString TSettingsStore::save() const
{
    const QString failure = QStringLiteral("Unable to write to %1").arg(fileName_);
    const QFileInfo info(fileName_);
    if (!QDir().mkpath(info.absolutePath()))
        return failure;
    const QByteArray text = (lines_.join(u'\n') + u'\n').toUtf8();
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.constData());
    if (!writeFileSafely(ToFilePath(fileName_), std::span<const std::uint8_t>(data, std::size_t(text.size()))).empty())
        return failure;
    return QString();
}

bool ReadSettings(const TSettingsStore& store, TAppSettings& s)
{
    s.TIEDir = store.readString(SettingsKey::TIEDir);
    s.ResourceDir = store.readString(SettingsKey::ResourceDir);
    s.MissionDir = store.readString(SettingsKey::MissionDir);
    s.ShowFGNames = store.readBool(SettingsKey::ShowFGNames, true);
    s.ShowFGTypes = store.readBool(SettingsKey::ShowFGTypes, false);
    s.StopOnStopPoints = store.readBool(SettingsKey::StopOnStopPoints, false);
    s.MsgShortIDs = store.readBool(SettingsKey::MsgShortIDs, true);
    s.CheckMission = store.readBool(SettingsKey::CheckMission, true);
    s.TIEExe = store.readString(SettingsKey::TIEExe);
    return store.readInt(SettingsKey::Version, 0) < kSettingsVersion;
}

QString WritePreferences(TSettingsStore& store, const TAppSettings& s)
{
    QString e;
    if (!(e = store.writeString(SettingsKey::TIEExe, s.TIEExe)).isEmpty())
        return e;
    if (!(e = store.writeString(SettingsKey::TIEDir, s.TIEDir)).isEmpty())
        return e;
    if (!(e = store.writeString(SettingsKey::ResourceDir, s.ResourceDir)).isEmpty())
        return e;
    if (!(e = store.writeString(SettingsKey::MissionDir, s.MissionDir)).isEmpty())
        return e;
    if (!(e = store.writeBool(SettingsKey::ShowFGNames, s.ShowFGNames)).isEmpty())
        return e;
    if (!(e = store.writeBool(SettingsKey::ShowFGTypes, s.ShowFGTypes)).isEmpty())
        return e;
    if (!(e = store.writeBool(SettingsKey::StopOnStopPoints, s.StopOnStopPoints)).isEmpty())
        return e;
    if (!(e = store.writeBool(SettingsKey::MsgShortIDs, s.MsgShortIDs)).isEmpty())
        return e;
    return store.writeBool(SettingsKey::CheckMission, s.CheckMission);
}

QString WriteSettingsVersion(TSettingsStore& store)
{
    return store.writeInt(SettingsKey::Version, kSettingsVersion);
}

} // namespace vornak
