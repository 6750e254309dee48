// SPDX-License-Identifier: MIT
#pragma once
// "Ship Editor": every field of one flight group on eight pages. It works on copies: loading
// fills the controls from a record, storing writes them into a record, and nothing reaches the
// mission unless the caller stores after OK (see editFlightGroup in fgedit/ui/editors.h).
#include "fgedit/ship_dialog_values.h"
#include "fgedit/trigger_selector_values.h"
#include "mission/flight_group.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace vornak {

class TriggerEditor;
class TriggerPairBox;
class TriggerSelector;

inline constexpr int kShipDialogHelpContext = 115;
inline constexpr const char* kClearPointsQuestion = "Are you sure you want to clear all navigation points?";

// ShipDialog (TShipDlg)
class ShipDialog : public QDialog {
    Q_OBJECT
public:
    explicit ShipDialog(QWidget* parent = nullptr);
    ~ShipDialog() override;

    // Loads every control from `fg`; `snapshot` gives the flight group labels and IFF names.
    void loadFlightGroup(const FlightGroupRecord& fg, const TriggerSnapshot& snapshot);
    // What the controls hold now.
    ShipDialogValues values() const;
    // Stores the controls into `fg`, the record as it was loaded. When an entry cannot be
    // stored, reports it, turns to it and stores nothing: returns false.
    bool storeFlightGroup(FlightGroupRecord& fg);

    // OK: closes only when every entry can be stored.
    void accept() override;

public slots:
    void RandomBoxClicked();
    void ShipTypeChange();
    void ShipPickBtnClick();
    void FormationBtnClick();
    void OrderSelectorChange();
    void OrderChange();
    void OrderBtnClick();
    void ClearNavBtnClick();
    void ArrivalDepend1Change();
    void ArrivalDepend2Change();
    void DepartDependChange();
    void OrderDependChange();

private:
    // Each page, in a file of its own, builds its controls, shows the loaded record's values and
    // stores what its controls hold.
    QWidget* buildGeneralPage();
    void loadGeneralPage(const ShipDialogValues& v);
    void storeGeneralPage(ShipDialogValues& v) const;
    QWidget* buildWinCondPage();
    void loadWinCondPage(const ShipDialogValues& v);
    void storeWinCondPage(ShipDialogValues& v) const;
    QWidget* buildArrivalPage();
    void loadArrivalPage(const ShipDialogValues& v);
    void storeArrivalPage(ShipDialogValues& v) const;
    QWidget* buildDeparturePage();
    void loadDeparturePage(const ShipDialogValues& v);
    void storeDeparturePage(ShipDialogValues& v) const;
    QWidget* buildArrDepPage();
    void loadArrDepPage(const ShipDialogValues& v);
    void storeArrDepPage(ShipDialogValues& v) const;
    QWidget* buildOrdersPage();
    void loadOrdersPage(const FlightGroupRecord& fg);
    void storeOrdersPage(ShipDialogValues& v) const;
    QWidget* buildNavigationPage();
    void loadNavigationPage(const ShipDialogValues& v);
    void storeNavigationPage(ShipDialogValues& v) const;
    QWidget* buildUnknownPage();
    void loadUnknownPage(const ShipDialogValues& v);
    void storeUnknownPage(ShipDialogValues& v) const;

    OrderEditorValues orderControls() const;
    void showOrder(const OrderEditorValues& v);
    // Reports an entry that cannot be stored and turns to it; false when there is one.
    bool checkEntries();
    void commitGridEdit();

    TriggerSnapshot snapshot_;
    FlightGroupRecord loaded_;
    OrdersWorkingCopy orders_;

    QTabWidget* notebook_ = nullptr;
    // General
    QLineEdit *fgName_, *pilot_, *cargo_, *special_, *specShip_, *numShips_, *waves_;
    QCheckBox *randomSpShip_, *radio_;
    QLabel* statusLabel_;
    QComboBox *status_, *missile_, *beam_, *shipType_, *side_, *skill_, *form_, *markings_;
    // Win Cond: primary, secondary, secret, bonus (record order)
    std::array<QComboBox*, 4> goalAmount_{}, goalCondition_{};
    QLineEdit* bonusScore_;
    // Arrival and departure
    QComboBox* level_;
    TriggerPairBox* arrival_;
    QLineEdit *min_, *sec_;
    QComboBox* stop_;
    std::unique_ptr<TriggerEditor> departure_;
    // Arr/Dep: arrival, alternate arrival, departure, alternate departure
    std::array<QRadioButton*, 4> hyperspace_{}, mothershipButton_{};
    std::array<QComboBox*, 4> mothership_{};
    // Orders
    QComboBox *orderSelector_, *orderList_;
    QLabel *orderHint_, *rep1Label_, *rep2Label_;
    QLineEdit *ordSpeed_, *rep1_, *rep2_;
    std::array<std::unique_ptr<TriggerSelector>, 4> targets_;
    // Navigation
    std::array<QCheckBox*, FlightGroupRecord::kNumPoints> points_{};
    QTableWidget* navGrid_;
    // Unknown
    std::array<QLineEdit*, 21> unknown_{};
};

} // namespace vornak
