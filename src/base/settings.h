// SPDX-License-Identifier: MIT
#pragma once
// The program's settings: the game's directories, its program file and five display options,
// kept in the settings file vrk.ini. The main window holds the one AppSettings for the whole run;
// every document window and the battle manager read it through a reference, so a change made in
// Preferences shows everywhere at once.
#include <QString>
#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include <span>
#include <utility>
#include <vector>

namespace vornak {

// AppSettings (TAppSettings)
struct AppSettings {
    QString TIEDir;                 // "Default TIE Directory"; start folder of Open and Save As
    QString ResourceDir;            // "TIE Resource Directory"
    QString MissionDir;             // "TIE Mission Directory"
    bool ShowFGNames = true;        // "Show FG Names in Breifing"
    bool ShowFGTypes = false;       // "Show FG Types in Breifing"
    bool StopOnStopPoints = false;  // "Stop Breifing Playback On Stop Points"
    bool MsgShortIDs = true;        // "Default to Message Short IDs"
    QString TIEExe;                 // "TIE Exe File"
    bool CheckMission = true;       // "Check Mission for Errors at Save"
    bool VerifyMission = false;     // "Verify Mission at Save": the verifier after the check

    bool operator==(const AppSettings&) const = default;
};

// The keys of the settings file, spelt as the file has always spelt them.
namespace SettingsKey {
inline constexpr const char* TIEDir = "Default TIE Directory";
inline constexpr const char* ResourceDir = "TIE Resource Directory";
inline constexpr const char* MissionDir = "TIE Mission Directory";
inline constexpr const char* ShowFGNames = "Show FG Names in Breifing";
inline constexpr const char* ShowFGTypes = "Show FG Types in Breifing";
inline constexpr const char* StopOnStopPoints = "Stop Breifing Playback On Stop Points";
inline constexpr const char* MsgShortIDs = "Default to Message Short IDs";
inline constexpr const char* TIEExe = "TIE Exe File";
inline constexpr const char* CheckMission = "Check Mission for Errors at Save";
// Keys of this program's own, written after the ones above.
inline constexpr const char* VerifyMission = "Verify Mission at Save";
inline constexpr const char* Version = "Version";
} // namespace SettingsKey

// The settings file version this program writes; an older file shows Preferences once.
inline constexpr int kSettingsVersion = 24;

// Where the settings file lives: vrk.ini in the folder named by VORNAK_CONFIG_DIR when that is
// set, otherwise in vornak/ under the user's configuration folder (~/.config/vornak/vrk.ini).
QString settingsFilePath();

// An initialisation file whose keys all sit in the section with the empty name ("[]"). Keys are
// found without regard to letter case, as the system's profile functions do. The file is read
// when the store is made; every write goes to the file at once, keeping every other line (other
// sections, comments, byte-order marks, line endings, bytes that are not UTF-8) byte for byte.
// Several editors may run at once: a write takes the file's lock (<file>.lock), reads the file as
// it is on disk at that moment and changes only the keys written, so no program drops what
// another has written since it started. Texts are read and written as file names are (see fileNameToQString), so a folder name keeps
// its bytes.
class SettingsStore {
public:
    explicit SettingsStore(QString fileName);

    const QString& fileName() const { return fileName_; }
    // Reads the file again, for keys another running editor may have written since.
    void refresh() { load(); }

    bool hasKey(const QString& key) const;
    // The key's text, or `fallback` when the key is missing.
    QString readString(const QString& key, const QString& fallback = QString()) const;
    // The key's integer: its leading decimal digits (with an optional sign); 0 for a text that
    // does not start with a number, `fallback` when the key is missing.
    int readInt(const QString& key, int fallback) const;
    // A flag: on for any integer other than 0.
    bool readBool(const QString& key, bool fallback) const { return readInt(key, fallback ? 1 : 0) != 0; }

    // Each write goes to the file at once. Returns "" or "Unable to write to <file name>"; after a
    // failed write the store still holds the new value, the file does not.
    QString writeString(const QString& key, const QString& value);
    QString writeInt(const QString& key, int value) { return writeString(key, QString::number(value)); }
    QString writeBool(const QString& key, bool value) { return writeInt(key, value ? 1 : 0); }
    // Several keys, in order, with one write of the file; the same outcome as writeString.
    QString writeStrings(std::span<const std::pair<QString, QString>> values);

private:
    void load();                                                // the lines from the file
    void setValue(const QString& key, const QString& value);   // in the lines only
    int findKey(const QString& key) const;   // line index, or -1
    QByteArrayView contentAt(int line) const;   // the line without its ending
    void insertLine(int at, const QByteArray& text);
    QString save(std::span<const std::pair<QString, QString>> values);

    QString fileName_;
    std::vector<QByteArray> lines_;   // each with its line ending, as in the file
    QByteArray lineEnding_ = "\n";    // the file's own, for lines the program adds
};

// Reads every key into `settings`. Returns true when Preferences must be shown first: the file
// has no "Version" or one below kSettingsVersion (so also on the very first run).
bool readAppSettings(const SettingsStore& store, AppSettings& settings);

// Writes the keys that Preferences edits, in the order "TIE Exe File", "Default TIE Directory",
// "TIE Resource Directory", "TIE Mission Directory", then the flags, in one write of the file.
// Returns "" or the failure text.
QString writePreferences(SettingsStore& store, const AppSettings& settings);

// Writes "Version" = kSettingsVersion. Returns "" or the failure text.
QString writeSettingsVersion(SettingsStore& store);

} // namespace vornak
