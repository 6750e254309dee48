// SPDX-License-Identifier: MIT
#include "base/document.h"

#include "base/file_io.h"
#include "base/qt_text.h"

#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>

namespace vornak {

// Keeps a document's file identity, its saved state and its revision in step. The name and the
// file flags change only in setIdentity, while the undo stack's clean mark alone tells whether
// anything is unsaved. Loading and saving fingerprint the very bytes read or written. A reload
// runs readFile, the kind's replaceFromBytes and markSaved, and stops at the first failure.
QByteArray fingerprintOf(std::span<const std::uint8_t> bytes)
{
    // A small part of what a cryptographic digest of a large mission costs. The hash is never
    // handed a null pointer, not even for an empty file.
    static constexpr std::uint8_t kNothing = 0;
    const std::uint8_t* data = bytes.empty() ? &kNothing : bytes.data();
    const quint64 parts[3] = {quint64(bytes.size()), quint64(qHashBits(data, bytes.size(), 0)),
                              quint64(qHashBits(data, bytes.size(), 0x9E3779B97F4A7C15ull))};
    // The raw memory of three 64-bit numbers, 24 bytes even for an empty file, so it never equals
    // the empty array that means no fingerprint.
    return QByteArray(reinterpret_cast<const char*>(parts), sizeof parts);
}

QByteArray fileFingerprint(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray bytes = f.readAll();
    // readAll hands back what it got before an error, so a partial read shows only here.
    if (f.error() != QFileDevice::NoError)
        return QByteArray();
    return fingerprintOf({reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
}

namespace {
QString absoluteName(const QString& file)
{
    return file.isEmpty() ? file : QFileInfo(file).absoluteFilePath();
}
} // namespace

DocumentBase::DocumentBase(QObject* parent) : QObject(parent)
{
    // Every push, merge, undo and redo moves the history's index.
    connect(&stack_, &QUndoStack::indexChanged, this, [this] { ++revision_; });
}

void DocumentBase::setIdentity(const QString& name, bool hasFile, bool asksBeforeReplacing, const QByteArray& fingerprint)
{
    const bool renamed = name != fileName_ || hasFile != hasFile_;
    fileName_ = name;
    hasFile_ = hasFile;
    asksBeforeReplacing_ = asksBeforeReplacing;
    fingerprint_ = fingerprint;
    // Emitted last, so that slots see the whole new identity; a changed fingerprint alone is not
    // announced.
    if (renamed)
        emit fileNameChanged();
}

void DocumentBase::setUntitled(const QString& name)
{
    setIdentity(name, false, false, {});
}

void DocumentBase::setFile(const QString& file, bool asksBeforeReplacing)
{
    setIdentity(absoluteName(file), true, asksBeforeReplacing, {});
}

void DocumentBase::markUnsaved()
{
    stack_.resetClean();
}

void DocumentBase::startHistory()
{
    stack_.clear();
    stack_.setClean();
    // Moved by hand, since clearing an already empty history moves no index. It may rise by two,
    // but only a difference counts.
    ++revision_;
}

Result DocumentBase::readFile(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes)
{
    // An empty text means success, and failure() then gives a result that is ok().
    return Result::failure(readWholeFile(file, bytes));
}

void DocumentBase::markLoaded(const std::filesystem::path& file, std::span<const std::uint8_t> bytes)
{
    setIdentity(absoluteName(fileNameToQString(pathText(file))), true, false, fingerprintOf(bytes));
}

void DocumentBase::markSaved(const std::filesystem::path& file, std::span<const std::uint8_t> bytes)
{
    markLoaded(file, bytes);
    stack_.setClean();
}

Result DocumentBase::saveBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes)
{
    Result r = Result::failure(writeFileSafely(file, bytes));
    if (r.ok())
        markSaved(file, bytes);
    return r;
}

void DocumentBase::forgetFile()
{
    setIdentity(hasFile_ ? QString() : fileName_, false, false, {});
}

Result DocumentBase::reload(const std::filesystem::path& file)
{
    std::vector<std::uint8_t> bytes;
    if (Result r = readFile(file, bytes); !r.ok())
        return r;
    Result r = replaceFromBytes(file, bytes);
    // The "Reload" step is already in the history, so the clean mark falls after it and Undo makes
    // the document modified.
    if (r.ok())
        markSaved(file, bytes);
    return r;
}

} // namespace vornak
