// SPDX-License-Identifier: MIT
#include "fgedit/ui/ship_dialog.h"

#include "base/qt_text.h"
#include "fgedit/ui/trigger_selector.h"
#include "widgets/dialog_buttons.h"
#include "widgets/dialog_frame_widget.h"
#include "widgets/dialogs.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vornak {

// The frame: the pages in their notebook, OK, Cancel and Help, and loading and storing the whole
// record. Each page is built, loaded and stored in its own file (ship_dialog_<page>_page.cpp).

ShipDialog::ShipDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ShipDlg"));
    setWindowTitle(QStringLiteral("Ship Editor"));

    notebook_ = new QTabWidget(this);
    notebook_->setObjectName(QStringLiteral("Notebook"));
    notebook_->setUsesScrollButtons(false);   // every page's tab stays in view
    // The builders create the controls that loading, values() and checkEntries work on, so every
    // page is built here, before the first load.
    notebook_->addTab(buildGeneralPage(), QStringLiteral("General"));
    notebook_->addTab(buildWinCondPage(), QStringLiteral("Win Cond"));
    notebook_->addTab(buildArrivalPage(), QStringLiteral("Arrival"));
    notebook_->addTab(buildDeparturePage(), QStringLiteral("Departure"));
    notebook_->addTab(buildArrDepPage(), QStringLiteral("Arr/Dep"));
    notebook_->addTab(buildOrdersPage(), QStringLiteral("Orders"));
    notebook_->addTab(buildNavigationPage(), QStringLiteral("Navigation"));
    notebook_->addTab(buildUnknownPage(), QStringLiteral("Unknown"));

    const DialogButtons buttons = addDialogButtons(this, kShipDialogHelpContext);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 8);
    layout->addWidget(notebook_, 1);
    layout->addLayout(buttonRow(buttons));

    makeFixedDialog(this, 535, 391);
}

ShipDialog::~ShipDialog() = default;

void ShipDialog::loadFlightGroup(const FlightGroupRecord& fg, const TriggerSnapshot& snapshot)
{
    snapshot_ = snapshot;
    // Kept so that checkEntries can hand the record as it was opened to the check, beside the
    // values now entered.
    loaded_ = fg;
    const ShipDialogValues v = loadShipDialog(fg);
    loadGeneralPage(v);
    loadWinCondPage(v);
    loadArrivalPage(v);
    loadDeparturePage(v);
    loadArrDepPage(v);
    // The orders page takes the record itself; the other pages take the values derived from it.
    loadOrdersPage(fg);
    loadNavigationPage(v);
    loadUnknownPage(v);
    // Loading ends on the first page, so a caller that wants to keep the page must read the index
    // before the load and set it again after, as editFlightGroup does.
    notebook_->setCurrentIndex(0);
}

// Gathers the entries afresh from the controls at each call, every page filling its part of the
// same object.
ShipDialogValues ShipDialog::values() const
{
    ShipDialogValues v;
    storeGeneralPage(v);
    storeWinCondPage(v);
    storeArrivalPage(v);
    storeDeparturePage(v);
    storeArrDepPage(v);
    storeOrdersPage(v);
    storeNavigationPage(v);
    storeUnknownPage(v);
    return v;
}

bool ShipDialog::checkEntries()
{
    // Text in an open cell editor is not yet in the grid, so it is committed before values() reads
    // the grid.
    commitGridEdit();
    const auto error = checkShipDialog(values(), loaded_);
    if (!error)
        return true;
    ui().showError(this, fromGameText(error->text));
    if (error->field == ShipDialogError::Field::Coordinate) {
        // The notebook can turn only to a widget that is one of its pages, so the grid must remain
        // a direct child of its page.
        notebook_->setCurrentWidget(navGrid_->parentWidget());
        navGrid_->setCurrentCell(error->row, error->column);
        navGrid_->setFocus();
    } else {
        // Any error that is not a coordinate leads to the bonus score. That field lies one level
        // deeper, so its page is the parent's parent; another container around it would break this
        // step.
        notebook_->setCurrentWidget(bonusScore_->parentWidget()->parentWidget());
        bonusScore_->setFocus();
        bonusScore_->selectAll();
    }
    return false;
}

bool ShipDialog::storeFlightGroup(FlightGroupRecord& fg)
{
    // Checks again although accept() already has, since this can be called without it. On failure
    // the message is shown and fg is left as it was.
    if (!checkEntries())
        return false;
    storeShipDialog(values(), fg);
    return true;
}

// OK closes the dialog only when the entries pass; otherwise it stays open with the focus on the
// field in error.
void ShipDialog::accept()
{
    if (checkEntries())
        QDialog::accept();
}

} // namespace vornak
