// SPDX-License-Identifier: MIT
#pragma once
// A Ui for tests: answers come from queues the test fills, and every message is recorded.
// Installed for the lifetime of the object.
#include "widgets/dialogs.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace testutil {

class ScriptedUi : public vornak::Ui {
public:
    ScriptedUi() { vornak::setUi(this); }
    ~ScriptedUi() override { vornak::setUi(nullptr); }

    struct Shown {
        QString caption;
        QString text;
    };
    std::vector<Shown> shown;                     // every error, message and question, in order
    std::deque<bool> yesNo;                       // answers to askYesNo; an empty queue fails the test
    std::deque<SaveAnswer> saveAnswers;
    std::deque<QString> fileNames;                // answers to the file and folder dialogs
    // Called for each modal dialog; returns its result. Unset: the dialog is rejected.
    std::function<int(QDialog&)> onDialog;
    // Called while each question is open, before it is answered (a timer firing meanwhile).
    std::function<void()> whileAsking;
    int dialogsRun = 0;
    std::vector<int> helpContexts;                // every help request, by context (0 = contents)
    QStringList startedPrograms;                  // every startProgram request
    std::vector<QStringList> startedArguments;    // the arguments of each, in the same order
    bool programsStart = true;                    // what startProgram answers
    std::vector<vornak::FileDialogOptions> fileDialogOptions;   // options of each file dialog
    QStringList fileDialogDirs;                   // the folder each file dialog opened in

    void showError(QWidget*, const QString& text) override { shown.push_back({"Error", text}); }
    void showMessage(QWidget*, const QString& caption, const QString& text) override
    {
        shown.push_back({caption, text});
    }
    bool askYesNo(QWidget*, const QString& caption, const QString& text) override
    {
        shown.push_back({caption, text});
        if (whileAsking)
            whileAsking();
        if (yesNo.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return false;
        }
        const bool a = yesNo.front();
        yesNo.pop_front();
        return a;
    }
    SaveAnswer askSaveChanges(QWidget*, const QString& name) override
    {
        shown.push_back({"Save changes", name});
        if (saveAnswers.empty()) {
            ADD_FAILURE() << "unexpected save question for " << name.toStdString();
            return SaveAnswer::Cancel;
        }
        const auto a = saveAnswers.front();
        saveAnswers.pop_front();
        return a;
    }
    QString openFileName(QWidget*, const QString&, const QString& dir, const QString&,
                         const vornak::FileDialogOptions& options) override
    {
        fileDialogOptions.push_back(options);
        fileDialogDirs << dir;
        return nextFile();
    }
    QString saveFileName(QWidget*, const QString&, const QString& dir, const QString&,
                         const vornak::FileDialogOptions& options) override
    {
        fileDialogOptions.push_back(options);
        fileDialogDirs << dir;
        return nextFile();
    }
    QString directoryName(QWidget*, const QString&, const QString& dir) override
    {
        fileDialogDirs << dir;
        return nextFile();
    }
    void showHelp(QWidget*, int context) override { helpContexts.push_back(context); }
    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        startedPrograms << program;
        startedArguments.push_back(arguments);
        return programsStart;
    }
    int exec(QDialog& d) override
    {
        ++dialogsRun;
        return onDialog ? onDialog(d) : QDialog::Rejected;
    }

    QStringList texts() const
    {
        QStringList l;
        for (const auto& s : shown)
            l << s.text;
        return l;
    }

private:
    QString nextFile()
    {
        if (fileNames.empty())
            return {};
        QString f = fileNames.front();
        fileNames.pop_front();
        return f;
    }
};

} // namespace testutil
