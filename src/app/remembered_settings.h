// SPDX-License-Identifier: MIT
#pragma once
// What the editor remembers between runs beyond the Preferences: the recently used files, where
// the Open and Save As dialogs were last, and the main window's size and position. These keys
// are the program's own and come after the Preferences' keys in the settings file.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace vornak {

class SettingsStore;

namespace RememberedKey {
// "Recent File 1" (the newest) to "Recent File 8".
inline constexpr const char* RecentFile = "Recent File %1";
inline constexpr const char* OpenFolder = "Open Dialog Folder";
inline constexpr const char* SaveFolder = "Save As Dialog Folder";
inline constexpr const char* MainWindowGeometry = "Main Window Geometry";
} // namespace RememberedKey

inline constexpr int kRecentFilesMax = 8;

// The list with `file` moved or added to the front, each file once (by its absolute path), at
// most kRecentFilesMax long.
QStringList withRecentFile(const QStringList& list, const QString& file);
// The files of the list that `exists` says are still there, in order.
QStringList withoutMissingFiles(const QStringList& list, const std::function<bool(const QString&)>& exists);

// Reads the recent files (a gap in the numbering ends the list).
QStringList readRecentFiles(const SettingsStore& store);
// Writes the list, emptying the keys past its end that were set. Only keys whose value changes
// are written, in one write of the file. Returns "" or the failure text.
QString writeRecentFiles(SettingsStore& store, const QStringList& list);

// Writes `value` under `key` unless the key already holds it. Returns "" or the failure text.
QString writeIfChanged(SettingsStore& store, const QString& key, const QString& value);

// Window geometry as the settings file keeps it: the bytes as base-64 text.
QByteArray readGeometry(const SettingsStore& store);
QString writeGeometry(SettingsStore& store, const QByteArray& geometry);

} // namespace vornak
