// SPDX-License-Identifier: MIT
#include "widgets/dialogs.h"

#include "base/file_names.h"
#include "base/qt_text.h"
#include "widgets/help_window.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>

namespace vornak {

// Puts message boxes, file dialogs, help and program starts behind one replaceable Ui object. Code
// reaches it through ui(), which gives the built-in one until setUi names another, and
// MessageBoxQuestions passes std::string questions on to it. The boxes and choosers are modal, so
// a call returns once the user has answered, and a cancelled chooser gives an empty string.
void Ui::showError(QWidget* parent, const QString& text)
{
    QMessageBox::critical(parent, QStringLiteral("Error"), text, QMessageBox::Ok);
}

void Ui::showMessage(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox::information(parent, caption, text, QMessageBox::Ok);
}

// No is the preset button, so Return declines, and any result other than Yes counts as no.
bool Ui::askYesNo(QWidget* parent, const QString& caption, const QString& text)
{
    return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

Ui::SaveAnswer Ui::askSaveChanges(QWidget* parent, const QString& documentName)
{
    const auto r = QMessageBox::warning(parent, QStringLiteral("Vornak"),
        QStringLiteral("Save changes to %1 before closing?").arg(documentName),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (r == QMessageBox::Save)
        return SaveAnswer::Save;
    if (r == QMessageBox::Discard)
        return SaveAnswer::Discard;
    // Closing the box or pressing Escape ends here too, so it is not mistaken for leave to discard
    // the changes.
    return SaveAnswer::Cancel;
}

QString Ui::openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                         const FileDialogOptions& options)
{
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile would refuse a name that is not on disk, so offering to create one needs
    // AnyFile.
    dialog.setFileMode(options.offerCreate ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!options.selectedFilter.isEmpty())
        dialog.selectNameFilter(options.selectedFilter);
    // Answering No to the question below shows the same dialog again, so the user can pick another
    // name; cancelling the dialog is the way out without a file.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        QString file = dialog.selectedFiles().constFirst();
        if (!options.defaultSuffix.isEmpty())
            file = openDialogFileName(file, QStringLiteral(".") + options.defaultSuffix);
        // Tested after the suffix step, since the resulting name may differ from the one picked.
        if (QFileInfo::exists(file))
            return file;
        const auto answer = QMessageBox::question(&dialog, caption,
            QStringLiteral("%1\nThis file does not exist.\nDo you want to create it?").arg(file),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        // The returned file does not exist yet; creating it is left to the caller.
        if (answer == QMessageBox::Yes)
            return file;
    }
}

QString Ui::saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                         const FileDialogOptions& options)
{
    QFileDialog dialog(parent, caption, dir, filter);
    // In this mode QFileDialog itself asks before an existing file is overwritten, so no question
    // follows here.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!options.selectedFilter.isEmpty())
        dialog.selectNameFilter(options.selectedFilter);
    // Must be set before exec. Qt adds it to a name typed without a suffix: with "txt", "report"
    // becomes "report.txt".
    if (!options.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(options.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString Ui::directoryName(QWidget* parent, const QString& caption, const QString& dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

int Ui::exec(QDialog& dialog)
{
    return dialog.exec();
}

void Ui::showHelp(QWidget*, int context)
{
    HelpWindow::showContext(context);
}

bool Ui::startProgram(const QString& program, const QStringList& arguments)
{
    if (program.isEmpty())
        return false;
    // The program runs on its own and outlives this one, with its own folder as working directory.
    // True means that it started, not that it succeeded.
    return QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath());
}

namespace {
Ui defaultUi;
// Never null, because setUi swaps null for defaultUi; ui() dereferences it without a test.
Ui* current = &defaultUi;
} // namespace

Ui& ui()
{
    return *current;
}

// Null brings the built-in Ui back. The replacement is not owned, so it must stay alive until
// another call takes its place.
void setUi(Ui* replacement)
{
    current = replacement ? replacement : &defaultUi;
}

void MessageBoxQuestions::ShowError(const std::string& text)
{
    // ui() is asked at each call, so an object made before setUi still uses the new Ui.
    ui().showError(parent_, fileNameToQString(text));
}

void MessageBoxQuestions::ShowMessage(const std::string& text)
{
    ui().showMessage(parent_, QStringLiteral("Information"), fileNameToQString(text));
}

// Differs from AskQuestion only in the caption; both return false unless the answer is Yes.
bool MessageBoxQuestions::AskConfirmation(const std::string& text)
{
    return ui().askYesNo(parent_, QStringLiteral("Confirmation"), fileNameToQString(text));
}

bool MessageBoxQuestions::AskQuestion(const std::string& text)
{
    return ui().askYesNo(parent_, QStringLiteral("Question"), fileNameToQString(text));
}

} // namespace vornak
