// SPDX-License-Identifier: MIT
#include "base/document.h"

#include "base/file_io.h"
#include "base/qt_text.h"

#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>

namespace vornak {

QByteArray fileFingerprint(const QString& file)
{
    // A small part of what a cryptographic digest of a large mission costs.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return QByteArray();
    const quint64 parts[3] = {quint64(bytes.size()), quint64(qHashBits(bytes.constData(), bytes.size(), 0)),
                              quint64(qHashBits(bytes.constData(), bytes.size(), 0x9E3779B97F4A7C15ull))};
    return QByteArray(reinterpret_cast<const char*>(parts), sizeof parts);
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
    ++revision_;
}

void DocumentBase::markLoaded(const std::filesystem::path& file)
{
    const QString name = fileNameToQString(pathText(file));
    setIdentity(absoluteName(name), true, false, fileFingerprint(name));
}

void DocumentBase::markSaved(const std::filesystem::path& file)
{
    markLoaded(file);
    stack_.setClean();
}

void DocumentBase::forgetFile()
{
    setIdentity(hasFile_ ? QString() : fileName_, false, false, {});
}

Result DocumentBase::reload(const std::filesystem::path& file)
{
    Result r = replaceFromFile(file);
    if (r.ok())
        markSaved(file);
    return r;
}

} // namespace vornak
