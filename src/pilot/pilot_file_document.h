// SPDX-License-Identifier: MIT
#pragma once
// One pilot file as the editor holds it: the form (the two records and the values on display),
// on the document base (its file name, undo history and revision). The pilot window reads form() and asks for every edit
// through change(); each edit that changes a byte of the file is one command holding the form
// before and after.
#include "base/document.h"
#include "base/result.h"
#include "pilot/pilot_form.h"

#include <QFlags>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <filesystem>
#include <functional>
#include <vector>

namespace vornak {

// The groups of values on display a change touches, one per page of the pilot window; views
// rebuild only what shows them. Each holds the page's values and the labels derived from them.
enum class PilotPart {
    General = 0x01,    // the four lists, the nine numbers and the accuracy
    Training = 0x02,   // the craft chosen, its score and level, the patch
    Chamber = 0x04,    // the craft chosen, its grid and boxes, the medallion
    Battles = 0x08,    // the battle chosen, its two lists, its grid and boxes
    Ships = 0x10,      // the counter chosen, its number, the total destroyed
};
Q_DECLARE_FLAGS(PilotParts, PilotPart)
Q_DECLARE_OPERATORS_FOR_FLAGS(PilotParts)

inline constexpr PilotParts kWholePilot =
    PilotPart::General | PilotPart::Training | PilotPart::Chamber | PilotPart::Battles | PilotPart::Ships;

// The groups whose values on display differ between `a` and `b`.
PilotParts PilotDifferences(const TPilotForm& a, const TPilotForm& b);

class TPilotFileDocument : public TDocument {
    Q_OBJECT
public:
    explicit TPilotFileDocument(QObject* parent = nullptr);

    const TPilotForm& form() const { return form_; }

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
    // Returns what `pick` returns.
    bool choose(const std::function<bool(TPilotForm&)>& pick);

signals:
    // After every change of the values on display: an edit, a choice, an undo or redo (only the
    // groups that differ), a new or loaded pilot (all of them).
    void changed(vornak::PilotParts what);

protected:
    [[nodiscard]] Result replaceFromFile(const std::filesystem::path& file) override;

private:
    class EditCommand;
    // Makes the form `form`, saying what differs.
    void replaceForm(TPilotForm form);
    void clearHistory();

    TPilotForm form_;
};

} // namespace vornak
