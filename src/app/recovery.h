#pragma once
// Copies of changed documents kept so that a crash or a power cut loses at most a few minutes of
// work. Each run of the editor keeps its copies in a folder of its own under the recovery folder,
// with a lock file held while the run lasts; a folder whose lock is no longer held by a live
// program is what a run that did not close cleanly left behind.
//
//   recovery/<run>/<id>.tie        the document's bytes, written as a save writes them
//   recovery/<run>/<id>.tie.name   the document's own file name, and whether it was ever saved
//   recovery/<run>.lock
#include <QString>

#include <memory>
#include <vector>

class QLockFile;

namespace vornak {

// recovery/ beside the settings file.
QString RecoveryFolder();

struct RecoveredDocument {
    QString copyFile;       // the copy's bytes
    QString originalName;   // the document's caption when the copy was made
    bool hadFile = false;   // whether the document had been loaded or saved under that name
};

class TRecoveryStore {
public:
    // This run's folder under `folder`; it is made, and its lock taken, when first needed.
    explicit TRecoveryStore(QString folder);
    ~TRecoveryStore();
    TRecoveryStore(const TRecoveryStore&) = delete;
    TRecoveryStore& operator=(const TRecoveryStore&) = delete;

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
    // locked by this store from now on, until discardOrphans.
    std::vector<RecoveredDocument> orphans();
    // Removes the folders that orphans() returned.
    void discardOrphans();
    // Leaves the folders that orphans() returned as they are, to be found again by a later run.
    void releaseOrphans();

private:
    bool started() const { return lock_ != nullptr; }

    QString root_;
    QString run_;
    QString runFolder_;
    std::unique_ptr<QLockFile> lock_;
    std::vector<std::pair<QString, std::unique_ptr<QLockFile>>> claimed_;
};

} // namespace vornak
