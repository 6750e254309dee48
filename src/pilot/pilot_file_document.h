#pragma once
// One pilot file as the editor holds it: the form (the two records and the values on display),
// its file name and its undo history. The pilot window reads form() and asks for every edit
// through change(); each edit that changes a byte of the file is one command holding the form
// before and after.
#include "base/result.h"
#include "pilot/pilot_form.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <filesystem>
#include <functional>
#include <vector>

namespace vornak {

class TPilotFileDocument : public QObject {
    Q_OBJECT
public:
    explicit TPilotFileDocument(QObject* parent = nullptr);

    const TPilotForm& form() const { return form_; }
    QUndoStack* undoStack() { return &stack_; }
    const std::filesystem::path& fileName() const { return fileName_; }
    bool isModified() const { return !stack_.isClean(); }

    // NewPilot, LoadPilot and SavePilot of the form; new and load start an empty history. A failed
    // load leaves an empty pilot; its warning is in the result either way.
    void newPilot();
    [[nodiscard]] Result load(const std::filesystem::path& file);
    // Writes the values on display (what they show does not change); on success the present
    // state of the history is the saved one.
    [[nodiscard]] Result save(const std::filesystem::path& file);
    // Writes the bytes save writes to `file`, leaving the document as it is: its name, its
    // history, its saved state and its refusal to replace a file it could not read (a recovery
    // copy).
    [[nodiscard]] Result writeCopy(const std::filesystem::path& file) const;
    // The bytes save writes: the records with every value on display stored.
    std::vector<std::uint8_t> fileBytes() const { return FileBytes(form_); }
    static std::vector<std::uint8_t> FileBytes(const TPilotForm& form);

    // An edit of the window: `edit` changes the form. When the file's bytes then differ, one
    // command named `text` is pushed; edits of the same `field` (0 or more) one after another
    // merge into one step. An edit that changes no byte only changes the values on display.
    void change(const QString& text, int field, const std::function<void(TPilotForm&)>& edit);
    // Choosing the item a page shows (a craft, a battle, a counter): no step of the history.
    bool choose(const std::function<bool(TPilotForm&)>& pick);

signals:
    // After an undo or redo, a new or loaded pilot: every value on display may differ.
    void reset();

private:
    class EditCommand;
    void replaceForm(const TPilotForm& form);
    void clearHistory();

    TPilotForm form_;
    QUndoStack stack_;
    std::filesystem::path fileName_;
};

} // namespace vornak
