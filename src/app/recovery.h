// SPDX-License-Identifier: MIT
#pragma once
// Copies of changed documents kept so that a crash or a power cut loses at most a few minutes of
// work. Each run of the editor keeps its copies in a folder of its own under the recovery folder,
// with a lock file held while the run lasts; a folder whose lock is no longer held by a live
// program is what a run that did not close cleanly left behind.
//
//   recovery/<run>/<id>.tie        the document's bytes, written as a save writes them
//   recovery/<run>/<id>.tie.name   the document's own file name (absolute), and whether it was
//                                  ever saved
//   recovery/<run>.lock
//
// Nothing that holds a copy is removed unless the copy was opened again: a copy whose note is
// broken is offered without a name, a copy that cannot be loaded stays where it is.
#include <QString>

#include <memory>
#include <vector>

class QLockFile;

namespace vornak {

// vornak/recovery/ in the user's state folder (QStandardPaths::GenericStateLocation where Qt has
// it, else $XDG_STATE_HOME, else ~/.local/state); recovery/ beside the settings file when
// VORNAK_CONFIG_DIR keeps all of the program's files in one folder.
QString recoveryFolder();
// Where earlier versions kept the copies: recovery/ beside the settings file.
QString oldRecoveryFolder();
// Moves the runs left in `from` into `to`: each file is copied, checked and only then removed
// from `from`; a run whose name is already taken in `to` gets a name of its own, so no copy is
// ever overwritten. A run still going on (its lock held) is left where it is, and so is anything
// that cannot be moved whole. Returns whether `from` is empty (or gone) afterwards.
bool moveRecoveryCopies(const QString& from, const QString& to);

struct RecoveredDocument {
    QString copyFile;       // the copy's bytes
    QString originalName;   // the document's name when the copy was made; "" when its note is lost
    // Whether the document may be saved under originalName without asking: it had been loaded or
    // saved under that name, and the name is absolute (an older note may hold a relative name,
    // which would mean another file from another folder).
    bool hadFile = false;
};

class RecoveryStore {
public:
    // This run's folder under `folder`; it is made, and its lock taken, when first needed.
    explicit RecoveryStore(QString folder);
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    // Whether this run has its folder and lock, making them if need be (false when the folder
    // cannot be made).
    bool isReady();

    // Where the copy of document `id` goes (its extension is the document's, such as ".tie"),
    // after recording the document's own name; "" when the note cannot be written.
    QString prepareCopy(int id, const QString& extension, const QString& originalName, bool hadFile);
    // Removes the copy of document `id` (saved, closed or unchanged again).
    void removeCopy(int id);
    // A clean close: this run's folder and lock go.
    void finish();

    // The copies left by runs that are over but did not finish, oldest first; their folders are
    // locked by this store from now on, until discardRecovered or releaseOrphans. A lock file
    // that no program can hold (unreadable for a minute, or a folder in its place) does not hide
    // its run.
    std::vector<RecoveredDocument> orphans();
    // Removes the copies in `opened` (and their notes); the folders that orphans() returned go
    // once no copy is left in them, the others stay to be offered by a later run.
    void discardRecovered(const std::vector<RecoveredDocument>& opened);
    // discardRecovered of every copy orphans() returned.
    void discardOrphans();
    // Leaves the folders that orphans() returned as they are, to be found again by a later run.
    void releaseOrphans();

private:
    bool started() const { return lock_ != nullptr; }

    QString root_;
    QString run_;
    QString runFolder_;
    std::unique_ptr<QLockFile> lock_;
    // The folders orphans() returned, with their locks (none for a lock no program can hold).
    std::vector<std::pair<QString, std::unique_ptr<QLockFile>>> claimed_;
    std::vector<RecoveredDocument> offered_;
};

} // namespace vornak
