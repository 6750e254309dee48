// SPDX-License-Identifier: MIT
// The document manager's Export as Text... and Import from Text...: a document as the text form
// that vornak-cli dump writes, and a text form opened as the new, unsaved document it describes.
// Both go through the text form's core (textform/text_form.h).
#include "app/ui/document_manager.h"

#include "app/ui/document_kinds.h"
#include "base/qt_text.h"
#include "textform/text_form.h"
#include "widgets/dialogs.h"
#include "widgets/document_window.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace vornak {

namespace {
const QString kTextFilter = QStringLiteral("Text forms (*.json)");
} // namespace

bool isTextFormName(const QString& fileName)
{
    return fileName.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive);
}

void DocumentManager::exportText(DocumentWindow* doc)
{
    if (!doc)
        return;
    FileDialogOptions options;
    options.defaultSuffix = QStringLiteral("json");
    const QString chosen = ui().saveFileName(window_, QStringLiteral("Export as Text"), saveDir_, kTextFilter, options);
    if (chosen.isEmpty())
        return;
    // The document as Save would write it, written aside and read as a file; the document, its
    // name and its history stay as they are.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        ui().showError(window_, folder.errorString());
        return;
    }
    const QString base = QFileInfo(doc->fileName()).completeBaseName();
    const QString copy = folder.filePath((base.isEmpty() ? QStringLiteral("export") : base) + doc->defaultExtension());
    QString error = doc->writeCopy(copy);
    if (error.isEmpty())
        error = fileNameToQString(textform::writeTextFormOf(toFilePath(copy), toFilePath(chosen)).error);
    if (!error.isEmpty())
        ui().showError(window_, error);
}

void DocumentManager::importText()
{
    const QString name = ui().openFileName(window_, QStringLiteral("Import from Text"), openDir_, kTextFilter);
    if (name.isEmpty())
        return;
    openDir_ = QFileInfo(name).absolutePath();
    rememberDialogFolders();
    openTextForm(name);
}

DocumentWindow* DocumentManager::openTextForm(const QString& fileName)
{
    QTemporaryDir folder;
    if (!folder.isValid()) {
        ui().showError(window_, folder.errorString());
        return nullptr;
    }
    std::filesystem::path built;
    const Result r = textform::buildFromTextFile(toFilePath(fileName), toFilePath(folder.path()), built);
    const DocumentKind* kind = r.ok() ? documentKindForFile(fileNameToQString(built.string())) : nullptr;
    if (!kind || !kind->create) {
        // A refused text names its file: several may be opened at once.
        ui().showError(window_, r.ok() ? QStringLiteral("Unknown File Type!")
                                    : QDir::toNativeSeparators(fileName) + QStringLiteral(": ") + fileNameToQString(r.error));
        return nullptr;
    }
    DocumentWindow* doc = createDocument(*kind);
    const QString error = doc->loadDocument(fileNameToQString(built.string()));
    // A document of its own, in no file: Save asks for its name, closing asks to save it.
    doc->document().setUntitled(fileNameToQString(built.filename().string()));
    doc->document().markUnsaved();
    showDocument(doc);
    if (!error.isEmpty())
        ui().showError(window_, error);
    return doc;
}

} // namespace vornak
