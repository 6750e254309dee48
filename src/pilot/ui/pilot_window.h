// SPDX-License-Identifier: MIT
#pragma once
// The document window of one pilot file: the regular pilot on five pages ("General", "Training",
// "Chamber", "Battles", "Ships") and the "&Pilot" menu, which the main window merges into its menu
// bar while the window is active. The window is a view of a PilotFileDocument, which holds the
// two pilot records: its values (TPilotWindowValues) hold every rule between the controls and
// the records; it hands every edit to the document as one step of the pilot's history, and
// refreshes the pages whose values the document says changed.
#include "widgets/document_window.h"
#include "pilot/pilot_file_document.h"
#include "pilot/pilot_window_values.h"

#include <QList>
#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace vornak {

// PilotWindow (TPilotWindow)
class PilotWindow : public DocumentWindow {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 377;
    enum Page { GeneralPage = 0, TrainingPage = 1, ChamberPage = 2, BattlesPage = 3, ShipsPage = 4 };

    explicit PilotWindow(AppSettings& settings, QWidget* parent = nullptr);

    int helpContext() const override { return kHelpContext; }
    QString defaultExtension() const override { return QStringLiteral(".tfr"); }
    QList<QMenu*> documentMenus() override { return {pilotMenu_}; }
    // makeNewPilot, loadPilot and savePilot of the pilot file. After a failed load the window shows
    // an empty pilot, counts as never saved, and refuses to save over the file it could not read.
    void newDocument() override;
    QString loadDocument(const QString& file) override;
    QString saveDocument(const QString& file) override;
    QString writeCopy(const QString& file) const override;

    // The document and the values on display. Every value the user changes is stored into the
    // regular pilot at once.
    const PilotFileDocument& document() const { return *doc_; }
    const PilotWindowValues& values() const { return values_; }

    // Shows the regular pilot in every control, with the first entry of each item list chosen.
    void ShowPilot();

    Page currentPage() const;
    void showPage(Page page);

    // The buttons and menu items; each asks its question first and does nothing on No.
    void CalcScoreBtnClick();
    void CalcKillsBtnClick();
    void SwapRegularAndBackupDataClick();
    void ClearAllDataClick();

private:
    QWidget* buildGeneralPage();
    QWidget* buildTrainingPage();
    QWidget* buildChamberPage();
    QWidget* buildBattlesPage();
    QWidget* buildShipsPage();
    void buildMenu();
    QTableWidget* buildGrid(const char* name);
    QWidget* buildGridBoxes(const QTableWidget* grid, const QString& caption,
                            std::array<QCheckBox*, PilotWindowValues::kGridRows>& boxes, const char* namePrefix);

    // Refreshing the controls from the values, without counting it as the user's change: the
    // pages showing `parts`.
    void refresh(PilotParts parts);
    void refreshGeneral();
    void refreshAccuracy();
    void refreshTraining();
    void refreshChamber();
    void refreshBattle();
    void refreshShipKills();

    // An edit the user made, named `text` in the Edit menu. Keystrokes in one field of one item
    // (its `field` number) merge into one step; kEachStep makes every edit a step of its own.
    static constexpr int kEachStep = -1;
    static constexpr int kGeneralFields = 1;      // the nine number fields of "General"
    static constexpr int kTrainingFields = 16;    // TrainScore of each training craft
    static constexpr int kChamberFields = 32;     // the grid rows of each chamber craft
    static constexpr int kBattleFields = 160;     // the grid rows of each battle
    static constexpr int kShipFields = 320;       // each kill counter
    void edit(const char* text, int field, const std::function<void(PilotWindowValues&)>& change);
    // A drop-down list whose every pick stores `value`, a step of its own named `text`.
    void bindList(QComboBox* combo, PilotListValue PilotWindowValues::*value, const char* text);
    // Choosing `row` of a page's list of items: the page shows that item.
    void choose(int PilotPageItems::*item, int row);
    // The Yes/No question "Confirmation" asks before a command that rewrites fields.
    bool confirmed(const char* question);
    // Calculate Total Score / Total Kills: on Yes, `calculate` rewrites its field.
    void recalculate(const char* question, const char* undoText,
                     const std::function<void(PilotWindowValues&)>& calculate);

    PilotFileDocument* doc_ = nullptr;
    PilotWindowValues values_;
    bool filling_ = false;   // controls are being set from the values

    QTabWidget* notebook_ = nullptr;
    QMenu* pilotMenu_ = nullptr;

    // General
    QComboBox* status_ = nullptr;
    QComboBox* rank_ = nullptr;
    QComboBox* difficulty_ = nullptr;
    QComboBox* order_ = nullptr;
    QLineEdit* score_ = nullptr;
    QLineEdit* skill_ = nullptr;
    QLineEdit* kills_ = nullptr;
    QLineEdit* captures_ = nullptr;
    QLineEdit* craftLost_ = nullptr;
    QLineEdit* laserHits_ = nullptr;
    QLineEdit* laserShots_ = nullptr;
    QLabel* laserPct_ = nullptr;
    QLineEdit* missileHits_ = nullptr;
    QLineEdit* missileShots_ = nullptr;
    QLabel* missilePct_ = nullptr;

    // Training
    QListWidget* trainShipSel_ = nullptr;
    QLineEdit* trainScore_ = nullptr;
    QListWidget* trainLevel_ = nullptr;
    QLabel* trainPatch_ = nullptr;

    // Chamber
    QListWidget* chamberShipSel_ = nullptr;
    QTableWidget* chamberGrid_ = nullptr;
    std::array<QCheckBox*, PilotWindowValues::kGridRows> msn_{};
    QLabel* chamberMedal_ = nullptr;

    // Battles
    QListWidget* battleSel_ = nullptr;
    QComboBox* battleStatus_ = nullptr;
    QComboBox* lastMsnComplete_ = nullptr;
    QTableWidget* battleGrid_ = nullptr;
    std::array<QCheckBox*, PilotWindowValues::kGridRows> sec_{};
    std::array<QCheckBox*, PilotWindowValues::kGridRows> bon_{};

    // Ships
    QListWidget* shipKillsSel_ = nullptr;
    QLineEdit* numKills_ = nullptr;
    QLabel* totalShipsDestroyed_ = nullptr;
};

} // namespace vornak
