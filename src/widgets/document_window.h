// SPDX-License-Identifier: MIT
#pragma once
// The base of every document window inside the main window: a mission, a battle or a pilot.
// The main window tells the kind by the help context number and merges the window's own menus
// between Edit and Window.
#include <QList>
#include <QMenu>
#include <QSize>
#include <QString>
#include <QUndoStack>
#include <QWidget>

namespace vornak {

struct TAppSettings;
class TChangedOnDiskBar;

class TDocumentWindow : public QWidget {
    Q_OBJECT
public:
    explicit TDocumentWindow(TAppSettings& settings, QWidget* parent = nullptr)
        : QWidget(parent), settings_(settings) {}
    // The history belongs to the document, which goes with the window's children after this
    // part of the window is gone; what it says then is not for the caption.
    ~TDocumentWindow() override
    {
        if (undoStack_)
            disconnect(undoStack_, nullptr, this, nullptr);
    }

    virtual int helpContext() const = 0;          // 121 mission, 477 battle, 377 pilot
    virtual QString defaultExtension() const = 0; // ".tie", ".lfd", ".tfr"
    virtual QList<QMenu*> documentMenus() = 0;    // merged between Edit and Window

    // Fill the document. newDocument never fails; loadDocument returns "" or the failure text and
    // then leaves an empty document that counts as never saved.
    virtual void newDocument() = 0;
    virtual QString loadDocument(const QString& file) = 0;
    // Writes the document to `file`; returns "" or the failure text. On success the window takes
    // `file` as its name and is no longer modified.
    virtual QString saveDocument(const QString& file) = 0;
    // Replaces the document by what `file` holds as one step of its history (undo brings back
    // what was held), and takes the file's state as the saved one; returns "" or the failure
    // text, and then the document is as it was.
    virtual QString reloadDocument(const QString& file) = 0;
    // Writes the document's bytes to `file` as a save does, and nothing else: the window keeps
    // its name, its unsaved state and its guards, and shows no report (a recovery copy). Returns
    // "" or the failure text.
    virtual QString writeCopy(const QString& file) const = 0;
    // Called after Preferences changed the settings, so the window can show them at once.
    virtual void settingsChanged() {}

    // The file name (the caption), and whether it was ever loaded or saved under it.
    QString fileName() const { return fileName_; }
    bool hasFile() const { return hasFile_; }
    void setFileName(const QString& name, bool hasFile)
    {
        fileName_ = name;
        hasFile_ = hasFile;
        asksBeforeReplacing_ = false;
        updateCaption();
    }
    // A new document named by the user (Open of a name that did not exist): until it is written,
    // Save asks before it replaces a file that has that name.
    bool asksBeforeReplacing() const { return asksBeforeReplacing_; }
    void setAsksBeforeReplacing() { asksBeforeReplacing_ = true; }

    // Whether the document differs from its file: its undo history is not at the saved state.
    // setModified(false) marks the present state saved; setModified(true) leaves no state of the
    // history saved.
    bool isModified() const { return undoStack_ && !undoStack_->isClean(); }
    void setModified(bool m)
    {
        if (!undoStack_)
            return;
        if (m)
            undoStack_->resetClean();
        else
            undoStack_->setClean();
    }
    // The undo history of the window's document (the main window's Edit menu follows it).
    QUndoStack* undoStack() const { return undoStack_; }

    TAppSettings& settings() const { return settings_; }

    // The bar across the top of the window that tells of its file changed on disk (made when
    // first asked for, hidden until shown).
    TChangedOnDiskBar* changedOnDiskBar();

signals:
    void modifiedChanged(bool modified);

protected:
    void updateCaption() { setWindowTitle(fileName_ + (isModified() ? QStringLiteral("*") : QString())); }
    // The history of the window's document, set once by the window: "modified" is its unsaved
    // state, and the caption follows it.
    void setUndoStack(QUndoStack* stack)
    {
        undoStack_ = stack;
        connect(stack, &QUndoStack::cleanChanged, this, [this](bool clean) {
            updateCaption();
            emit modifiedChanged(!clean);
        });
        updateCaption();
    }
    // From now on the window's frame inside the main window has a minimise box and no maximise
    // box, and keeps the size the window's pages need (at least `minimum`): there is nothing that
    // would use more room.
    void keepFixedFrame(QSize minimum = {})
    {
        fixedFrame_ = true;
        minimumFrame_ = minimum;
    }
    bool event(QEvent* event) override;

private:
    void fitFrame();

    TAppSettings& settings_;
    QString fileName_;
    bool hasFile_ = false;
    bool asksBeforeReplacing_ = false;
    QUndoStack* undoStack_ = nullptr;
    bool fixedFrame_ = false;
    QSize minimumFrame_;
    TChangedOnDiskBar* changedOnDiskBar_ = nullptr;
};

} // namespace vornak
