// SPDX-License-Identifier: MIT
#include "base/settings.h"

#include "base/file_io.h"
#include "base/qt_text.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <climits>
#include <vector>

namespace vornak {

QString settingsFilePath()
{
    const QString dir = qEnvironmentVariable("VORNAK_CONFIG_DIR");
    if (!dir.isEmpty())
        return QDir(dir).filePath(QStringLiteral("vrk.ini"));
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(QStringLiteral("vornak/vrk.ini"));
}

namespace {

// How long a write waits for another editor's write of the same file.
constexpr int kSettingsLockWaitMs = 5000;

constexpr char kBom[] = "\xEF\xBB\xBF";

// A line without its line ending, and without the byte-order marks that begin the file.
QByteArrayView content(QByteArrayView t, bool first)
{
    while (t.endsWith('\n') || t.endsWith('\r'))
        t.chop(1);
    if (first)
        while (t.startsWith(kBom))
            t = t.sliced(3);
    return t;
}

// "[name]" gives true and the trimmed name.
bool sectionHeader(QByteArrayView line, QByteArrayView& name)
{
    const QByteArrayView t = line.trimmed();
    if (!t.startsWith('['))
        return false;
    const qsizetype close = t.indexOf(']');
    if (close < 0)
        return false;
    name = t.sliced(1, close - 1).trimmed();
    return true;
}

bool sectionHeader(QByteArrayView line)
{
    QByteArrayView name;
    return sectionHeader(line, name);
}

bool keyValue(QByteArrayView line, QByteArrayView& key, QByteArrayView& value)
{
    const QByteArrayView t = line.trimmed();
    if (t.isEmpty() || t.startsWith(';'))
        return false;
    const qsizetype eq = t.indexOf('=');
    if (eq <= 0)
        return false;
    key = t.first(eq).trimmed();
    value = t.sliced(eq + 1).trimmed();
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        value = value.sliced(1, value.size() - 2);
    return true;
}

std::string bytes(QByteArrayView t)
{
    return std::string(t.data(), std::size_t(t.size()));
}

bool isAscii(QByteArrayView t)
{
    for (const char c : t)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// A key of the file against a key asked for, letter case aside, the file's bytes read as file
// names are. Plain ASCII reads as the same characters, so it is compared in place.
bool sameKey(QByteArrayView fileKey, const QString& key)
{
    if (isAscii(fileKey))
        return QLatin1String(fileKey.data(), fileKey.size()).compare(key, Qt::CaseInsensitive) == 0;
    return fileNameToQString(bytes(fileKey)).compare(key, Qt::CaseInsensitive) == 0;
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

QByteArray fileText(const QString& text)
{
    return QByteArray::fromStdString(qStringToFileName(text));
}

} // namespace

SettingsStore::SettingsStore(QString fileName) : fileName_(std::move(fileName))
{
    load();
}

void SettingsStore::load()
{
    lines_.clear();
    lineEnding_ = "\n";
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(toFilePath(fileName_), bytes).empty())
        return;   // a missing or unreadable file holds no keys
    const QByteArray text(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    bool endingSeen = false;
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype nl = text.indexOf('\n', from);
        const qsizetype end = nl < 0 ? text.size() : nl + 1;
        lines_.push_back(text.mid(from, end - from));
        if (!endingSeen && nl >= 0) {
            lineEnding_ = nl > from && text[nl - 1] == '\r' ? QByteArray("\r\n") : QByteArray("\n");
            endingSeen = true;
        }
        from = end;
    }
}

QByteArrayView SettingsStore::contentAt(int i) const
{
    return content(lines_[std::size_t(i)], i == 0);
}

int SettingsStore::findKey(const QString& key) const
{
    bool inSection = false;
    for (int i = 0; i < int(lines_.size()); ++i) {
        const QByteArrayView line = contentAt(i);
        QByteArrayView name, k, v;
        if (sectionHeader(line, name)) {
            inSection = name.isEmpty();
            continue;
        }
        if (inSection && keyValue(line, k, v) && sameKey(k, key))
            return i;
    }
    return -1;
}

bool SettingsStore::hasKey(const QString& key) const
{
    return findKey(key) >= 0;
}

QString SettingsStore::readString(const QString& key, const QString& fallback) const
{
    const int i = findKey(key);
    if (i < 0)
        return fallback;
    QByteArrayView k, v;
    keyValue(contentAt(i), k, v);
    return fileNameToQString(bytes(v));
}

int SettingsStore::readInt(const QString& key, int fallback) const
{
    const int i = findKey(key);
    if (i < 0)
        return fallback;
    QByteArrayView k, v;
    keyValue(contentAt(i), k, v);
    qsizetype p = 0;
    bool negative = false;
    if (p < v.size() && (v[p] == '-' || v[p] == '+'))
        negative = v[p++] == '-';
    long long n = 0;
    while (p < v.size() && v[p] >= '0' && v[p] <= '9') {
        n = n * 10 + (v[p++] - '0');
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

void SettingsStore::insertLine(int at, const QByteArray& text)
{
    // The line before takes a line ending if it was the file's last line without one.
    if (at > 0 && !lines_[std::size_t(at - 1)].endsWith('\n'))
        lines_[std::size_t(at - 1)] += lineEnding_;
    lines_.insert(lines_.begin() + at, text + lineEnding_);
}

QString SettingsStore::writeString(const QString& key, const QString& value)
{
    const std::pair<QString, QString> one[] = {{key, value}};
    return save(one);
}

QString SettingsStore::writeStrings(std::span<const std::pair<QString, QString>> values)
{
    return save(values);
}

void SettingsStore::setValue(const QString& rawKey, const QString& value)
{
    const QString key = cleanKey(rawKey);
    const QByteArray line = fileText(key) + '=' + fileText(encodeValue(value));
    const int found = findKey(key);
    if (found >= 0) {
        // Only the line's text changes: the byte-order marks before it and its ending stay.
        QByteArray& old = lines_[std::size_t(found)];
        qsizetype lead = 0;
        if (found == 0)
            while (old.mid(lead, 3) == kBom)
                lead += 3;
        qsizetype tail = old.size();
        while (tail > lead && (old[tail - 1] == '\n' || old[tail - 1] == '\r'))
            --tail;
        old = old.left(lead) + line + old.mid(tail);
        return;
    }
    // Add the key at the end of the empty-named section, or start that section at the end.
    int header = -1;
    for (int i = 0; i < int(lines_.size()); ++i) {
        QByteArrayView name;
        if (sectionHeader(contentAt(i), name) && name.isEmpty()) {
            header = i;
            break;
        }
    }
    if (header < 0) {
        if (!lines_.empty() && !contentAt(int(lines_.size()) - 1).trimmed().isEmpty())
            insertLine(int(lines_.size()), QByteArray());
        insertLine(int(lines_.size()), "[]");
        insertLine(int(lines_.size()), line);
        return;
    }
    int insertAt = header + 1;
    for (int i = header + 1; i < int(lines_.size()); ++i) {
        if (sectionHeader(contentAt(i)))
            break;
        if (!contentAt(i).trimmed().isEmpty())
            insertAt = i + 1;
    }
    insertLine(insertAt, line);
}

QString SettingsStore::save(std::span<const std::pair<QString, QString>> values)
{
    const QString failure = QStringLiteral("Unable to write to %1").arg(fileName_);
    const QFileInfo info(fileName_);
    const bool folderMade = QDir().mkpath(info.absolutePath());
    // The file as another editor may have left it, with this write's keys changed in it. Without
    // the lock (or the folder), the store still takes the new values; the file does not.
    QLockFile lock(fileName_ + QStringLiteral(".lock"));
    const bool locked = folderMade && lock.tryLock(kSettingsLockWaitMs);
    if (locked)
        load();
    for (const auto& [key, value] : values)
        setValue(key, value);
    if (!locked)
        return failure;
    QByteArray text;
    for (const QByteArray& l : lines_)
        text += l;
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.constData());
    if (!writeFileSafely(toFilePath(fileName_), std::span<const std::uint8_t>(data, std::size_t(text.size()))).empty())
        return failure;
    return QString();
}

bool readAppSettings(const SettingsStore& store, AppSettings& s)
{
    s.TIEDir = store.readString(SettingsKey::TIEDir);
    s.ResourceDir = store.readString(SettingsKey::ResourceDir);
    s.MissionDir = store.readString(SettingsKey::MissionDir);
    s.ShowFGNames = store.readBool(SettingsKey::ShowFGNames, true);
    s.ShowFGTypes = store.readBool(SettingsKey::ShowFGTypes, false);
    s.StopOnStopPoints = store.readBool(SettingsKey::StopOnStopPoints, false);
    s.MsgShortIDs = store.readBool(SettingsKey::MsgShortIDs, true);
    s.CheckMission = store.readBool(SettingsKey::CheckMission, true);
    s.VerifyMission = store.readBool(SettingsKey::VerifyMission, false);
    s.TIEExe = store.readString(SettingsKey::TIEExe);
    return store.readInt(SettingsKey::Version, 0) < kSettingsVersion;
}

QString writePreferences(SettingsStore& store, const AppSettings& s)
{
    auto flag = [](bool on) { return QString::number(on ? 1 : 0); };
    const std::pair<QString, QString> values[] = {
        {SettingsKey::TIEExe, s.TIEExe},
        {SettingsKey::TIEDir, s.TIEDir},
        {SettingsKey::ResourceDir, s.ResourceDir},
        {SettingsKey::MissionDir, s.MissionDir},
        {SettingsKey::ShowFGNames, flag(s.ShowFGNames)},
        {SettingsKey::ShowFGTypes, flag(s.ShowFGTypes)},
        {SettingsKey::StopOnStopPoints, flag(s.StopOnStopPoints)},
        {SettingsKey::MsgShortIDs, flag(s.MsgShortIDs)},
        {SettingsKey::CheckMission, flag(s.CheckMission)},
        {SettingsKey::VerifyMission, flag(s.VerifyMission)},
    };
    return store.writeStrings(values);
}

QString writeSettingsVersion(SettingsStore& store)
{
    return store.writeInt(SettingsKey::Version, kSettingsVersion);
}

} // namespace vornak
