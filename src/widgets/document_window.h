// SPDX-License-Identifier: MIT
#pragma once
// The base of every document window inside the main window: a mission, a battle or a pilot.
// The main window tells the kind by the help context number and merges the window's own menus
// between Edit and Window.
#include "base/document.h"

#include <QList>
#include <QMenu>
#include <QSize>
#include <QString>
#include <QUndoStack>
#include <QWidget>

#include <string>
#include <vector>

class QAction;

namespace vornak {

struct AppSettings;
class ChangedOnDiskBar;

class DocumentWindow : public QWidget {
    Q_OBJECT
public:
    explicit DocumentWindow(AppSettings& settings, QWidget* parent = nullptr)
        : QWidget(parent), settings_(settings) {}
    // The history belongs to the document, which goes with the window's children after this
    // part of the window is gone; what it says then is not for the caption.
    ~DocumentWindow() override
    {
        if (document_) {
            disconnect(document_, nullptr, this, nullptr);
            disconnect(document_->undoStack(), nullptr, this, nullptr);
        }
    }

    virtual int helpContext() const = 0;          // 121 mission, 477 battle, 377 pilot
    virtual QString defaultExtension() const = 0; // ".tie", ".lfd", ".tfr"
    virtual QList<QMenu*> documentMenus() = 0;    // merged between Edit and Window

    // Fill the document. newDocument never fails; loadDocument returns "" or the failure text and
    // then leaves an empty document that has no file (DocumentBase::forgetFile).
    virtual void newDocument() = 0;
    virtual QString loadDocument(const QString& file) = 0;
    // Writes the document to `file`; returns "" or the failure text. On success the document takes
    // `file` as its file and is no longer modified.
    virtual QString saveDocument(const QString& file) = 0;
    // Replaces the document by what `file` holds as one step of its history (undo brings back
    // what was held), and takes the file's state as the saved one; returns "" or the failure
    // text, and then the document is as it was. Warnings are shown as a load shows them.
    QString reloadDocument(const QString& file);
    // Writes the document's bytes to `file` as a save does, and nothing else: the document keeps
    // its name, its unsaved state and its guards, and shows no report (a recovery copy). Returns
    // "" or the failure text.
    virtual QString writeCopy(const QString& file) const = 0;
    // Called after Preferences changed the settings, so the window can show them at once.
    virtual void settingsChanged() {}

    // The Edit menu's commands that act on what is selected in a window.
    enum class EditCommand { Cut, Copy, Paste, SelectAll };
    // The window's own action for `command`, which the Edit menu triggers while the window is
    // active; nullptr when the window has none, and then the menu item does nothing there.
    virtual QAction* editAction(EditCommand command) const
    {
        Q_UNUSED(command);
        return nullptr;
    }

    // The window's document: its history, its file and its saved state. The window keeps no copy
    // of them: the caption, the file name and "modified" are read from it.
    DocumentBase& document() { return *document_; }
    const DocumentBase& document() const { return *document_; }
    QString fileName() const { return document_ ? document_->fileName() : QString(); }
    bool hasFile() const { return document_ && document_->hasFile(); }
    bool asksBeforeReplacing() const { return document_ && document_->asksBeforeReplacing(); }
    // Whether the document differs from its file: its undo history is not at the saved state.
    bool isModified() const { return document_ && document_->isModified(); }
    // The undo history of the window's document (the main window's Edit menu follows it).
    QUndoStack* undoStack() const { return document_ ? document_->undoStack() : nullptr; }

    AppSettings& settings() const { return settings_; }

    // The bar across the top of the window that tells of its file changed on disk (made when
    // first asked for, hidden until shown).
    ChangedOnDiskBar* changedOnDiskBar();
    // The bar when it has been asked for; nullptr while nothing has needed it.
    ChangedOnDiskBar* changedOnDiskBarIfMade() const { return changedOnDiskBar_; }

signals:
    void modifiedChanged(bool modified);
    // The bar has just been made, hidden, when it was first asked for.
    void changedOnDiskBarMade(vornak::ChangedOnDiskBar* bar);

protected:
    void updateCaption() { setWindowTitle(fileName() + (isModified() ? QStringLiteral("*") : QString())); }
    // The window's document, set once by the window: "modified" is its history's unsaved state,
    // and the caption follows it and the document's name.
    void setDocument(DocumentBase* document);
    // Shows the warnings of a read (a load or a reload), one message each.
    virtual void showReadWarnings(const std::vector<std::string>& warnings);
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

    AppSettings& settings_;
    DocumentBase* document_ = nullptr;
    bool fixedFrame_ = false;
    QSize minimumFrame_;
    ChangedOnDiskBar* changedOnDiskBar_ = nullptr;
};

} // namespace vornak
