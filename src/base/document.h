// SPDX-License-Identifier: MIT
#pragma once
// What every open file's document has, whatever its kind: its undo history, the identity of its
// file (the name it goes by, whether it has a file to save to, whether the first save asks before
// replacing one, and the fingerprint of the file as last read or written), and a revision. The
// documents of missions, battles and pilots derive from it and keep their records and their
// rules. "Modified" is the history's clean state and nothing else.
#include "base/result.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace vornak {

// Tells whether a file's content changed, nothing more: the size of `bytes` and two 64-bit
// hashes of them. Never empty.
QByteArray fingerprintOf(std::span<const std::uint8_t> bytes);
// fingerprintOf of what `file` holds now; empty when it cannot be read.
QByteArray fileFingerprint(const QString& file);

class DocumentBase : public QObject {
    Q_OBJECT
public:
    explicit DocumentBase(QObject* parent = nullptr);

    QUndoStack* undoStack() { return &stack_; }
    const QUndoStack* undoStack() const { return &stack_; }
    bool isModified() const { return !stack_.isClean(); }
    // Moves with every change, undo, redo, new document and load: a dialog or view that read the
    // document at one revision knows it is no longer what it read once this differs.
    quint64 revision() const { return revision_; }

    // The name the document goes by (the caption): the absolute path of its file, or a name of its
    // own ("NONAME1", a game file taken from an archive); empty for a document never named.
    const QString& fileName() const { return fileName_; }
    // Whether Save writes to fileName() without asking where.
    bool hasFile() const { return hasFile_; }
    // A name chosen for a document not yet written (Open of a name that did not exist): until it
    // is written, Save asks before it replaces a file of that name.
    bool asksBeforeReplacing() const { return asksBeforeReplacing_; }
    // The fingerprint of the bytes the document last read from its file or wrote to it, or of
    // the file as it was last told to be on disk (noteFileOnDisk); empty when there is none.
    const QByteArray& fingerprint() const { return fingerprint_; }

    // A name without a file: Save asks where to write. What the document holds stays.
    void setUntitled(const QString& name);
    // `file` is where Save writes (kept as its absolute path); with `asksBeforeReplacing`, the
    // first save asks before it replaces a file there.
    void setFile(const QString& file, bool asksBeforeReplacing = false);
    // What the document holds came from elsewhere than its file (a recovery copy, a text form):
    // no state of its history is the saved one, so it counts as modified until it is saved.
    void markUnsaved();
    // The file now holds what has `fingerprint`: another program's change the user answered
    // (Keep Mine), or a removal told. The disk watch tells of changes against this alone.
    void noteFileOnDisk(const QByteArray& fingerprint) { fingerprint_ = fingerprint; }

    // Replaces what the document holds by what `file` holds as one step of its history
    // ("Reload"; Undo brings back what was held), and takes the file, with the bytes read, as its
    // saved state. A failed read changes nothing.
    [[nodiscard]] Result reload(const std::filesystem::path& file);

signals:
    // The name, or whether it has a file, changed.
    void fileNameChanged();

protected:
    // A document just made or read: no history, nothing to save. The revision moves.
    void startHistory();
    // readWholeFile as a result: its failure text as the error.
    [[nodiscard]] static Result readFile(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes);
    // `bytes` were read from `file`: the document takes it as its file, with the fingerprint of
    // those bytes. The file is never read again for it: what another program writes there after
    // the read is a change on disk, not what the document holds.
    void markLoaded(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
    // `bytes` were written to `file`: as markLoaded, and the present state is the saved one.
    void markSaved(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
    // Writes `bytes` to `file` as every save writes (writeFileSafely), then markSaved.
    [[nodiscard]] Result saveBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
    // A new document, or one whose file could not be read: it has no file. The name of a file it
    // had goes with it; a name it went by without one ("NONAME1") stays.
    void forgetFile();
    // The kind's step of reload: when `bytes`, read from `file`, hold a document of its kind,
    // makes the document what they hold as one step of the history named "Reload"; otherwise
    // changes nothing.
    [[nodiscard]] virtual Result replaceFromBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) = 0;

private:
    void setIdentity(const QString& name, bool hasFile, bool asksBeforeReplacing, const QByteArray& fingerprint);

    QUndoStack stack_;
    QString fileName_;
    bool hasFile_ = false;
    bool asksBeforeReplacing_ = false;
    QByteArray fingerprint_;
    quint64 revision_ = 0;
};

} // namespace vornak
