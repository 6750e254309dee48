// SPDX-License-Identifier: MIT
#pragma once
// What every open file's document has, whatever its kind: its undo history, the file it was last
// read from or written to, and a revision. The documents of missions, battles and pilots derive
// from it and keep their records and their rules. "Modified" is the history's clean state and
// nothing else.
#include <QObject>
#include <QUndoStack>

#include <filesystem>

namespace vornak {

class TDocument : public QObject {
    Q_OBJECT
public:
    explicit TDocument(QObject* parent = nullptr);

    QUndoStack* undoStack() { return &stack_; }
    const QUndoStack* undoStack() const { return &stack_; }
    // The file last loaded or saved; empty for a new document.
    const std::filesystem::path& fileName() const { return fileName_; }
    bool isModified() const { return !stack_.isClean(); }
    // Moves with every change, undo, redo, new document and load: a dialog or view that read the
    // document at one revision knows it is no longer what it read once this differs.
    quint64 revision() const { return revision_; }

protected:
    // A document just made or read: no history, nothing to save. The revision moves.
    void startHistory();
    // Written to `file`: the document takes it as its name and its present state as the saved one.
    void markSaved(const std::filesystem::path& file);
    void setFileName(const std::filesystem::path& file) { fileName_ = file; }

private:
    QUndoStack stack_;
    std::filesystem::path fileName_;
    quint64 revision_ = 0;
};

} // namespace vornak
