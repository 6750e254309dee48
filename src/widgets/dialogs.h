// SPDX-License-Identifier: MIT
#pragma once
// Every message box, question, file dialog and modal dialog of the editor goes through `Ui`, so
// tests can answer them without a modal window ever blocking. Opening help and starting the game
// go through it as well, so tests can see them without a window or a process appearing.
#include "base/questions.h"

#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

namespace vornak {

// How a file dialog behaves beyond its caption, folder and filter.
struct FileDialogOptions {
    QString selectedFilter;    // the filter entry chosen when the dialog opens ("" = the first)
    QString defaultSuffix;     // added to a name typed without extension ("tie", no dot); Open
                               // adds it only when the name as typed does not exist
    bool offerCreate = false;  // Open: a name that does not exist is accepted after asking
};

class Ui {
public:
    virtual ~Ui() = default;

    enum class SaveAnswer { Save, Discard, Cancel };

    // "Error" with an OK button.
    virtual void showError(QWidget* parent, const QString& text);
    // A message with OK under the given caption.
    virtual void showMessage(QWidget* parent, const QString& caption, const QString& text);
    // Yes/No under the given caption ("Confirmation", "Question"); true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& caption, const QString& text);
    // Save, Discard or Cancel before a changed document is closed.
    virtual SaveAnswer askSaveChanges(QWidget* parent, const QString& documentName);

    // File dialogs: "" when cancelled. `filter` uses Qt's "Name (*.ext)" form, ";;"-separated.
    // With offerCreate, Open may return a name that does not exist: the user agreed to create it.
    // Save asks before replacing an existing file.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter, const FileDialogOptions& options = {});
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter, const FileDialogOptions& options = {});
    virtual QString directoryName(QWidget* parent, const QString& caption, const QString& dir);

    // Runs a modal dialog and returns its result (QDialog::Accepted or Rejected).
    virtual int exec(QDialog& dialog);

    // Opens the help window at the page of a help context number; 0 opens the contents page.
    virtual void showHelp(QWidget* parent, int context);

    // Starts `program` with `arguments` as a process of its own (no shell), in the program's
    // folder. Returns whether it started.
    virtual bool startProgram(const QString& program, const QStringList& arguments = {});
};

// The core's messages and questions (base/questions.h) as the editor's message boxes over `parent`.
class MessageBoxQuestions : public UserQuestions {
public:
    explicit MessageBoxQuestions(QWidget* parent) : parent_(parent) {}
    void ShowError(const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    bool AskConfirmation(const std::string& text) override;
    bool AskQuestion(const std::string& text) override;

private:
    QWidget* parent_;
};

// The one Ui in use; tests install their own with setUi and restore the default with setUi(nullptr).
Ui& ui();
void setUi(Ui* replacement);

} // namespace vornak
