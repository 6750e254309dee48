// SPDX-License-Identifier: MIT
// The pilot window's frame: its pages, its menu, its document and the commands of the menu; each
// page is built and refreshed in its own file (pilot_<page>_page.cpp).
#include "pilot/ui/pilot_window.h"

#include "pilot/ui/pilot_controls.h"
#include "widgets/dialogs.h"
#include "base/qt_text.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace vornak {

using namespace pilot_ui;

namespace {

// Grid cells take what is typed at every key, as the other text fields do, so that saving
// while a cell is being edited keeps the text on display.
class CommitWhileTyping : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            auto* self = const_cast<CommitWhileTyping*>(this);
            connect(line, &QLineEdit::textEdited, self, [self, line] { emit self->commitData(line); });
        }
        return editor;
    }
};

// The height of one grid row, which is also the height of the check box beside it.
int gridRowHeight(const QWidget* w)
{
    QCheckBox probe(QStringLiteral("Completed"));
    probe.setFont(w->font());
    return std::max(w->fontMetrics().height() + 8, probe.sizeHint().height() + 2);
}

} // namespace

PilotWindow::PilotWindow(AppSettings& settings, QWidget* parent) : DocumentWindow(settings, parent)
{
    setObjectName(QStringLiteral("PilotWindow"));
    doc_ = new PilotFileDocument(this);
    setDocument(doc_);
    connect(doc_, &PilotFileDocument::changed, this, [this](PilotParts parts) {
        if (values_.documentChanged(*doc_, parts))
            refresh(parts);
    });
    keepFixedFrame();
    notebook_ = new QTabWidget(this);
    notebook_->setObjectName(QStringLiteral("TabbedNotebook1"));
    notebook_->addTab(buildGeneralPage(), QStringLiteral("General"));
    notebook_->addTab(buildTrainingPage(), QStringLiteral("Training"));
    notebook_->addTab(buildChamberPage(), QStringLiteral("Chamber"));
    notebook_->addTab(buildBattlesPage(), QStringLiteral("Battles"));
    notebook_->addTab(buildShipsPage(), QStringLiteral("Ships"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(notebook_);
    // The window keeps the size its pages need; it has nothing that would use more room.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    buildMenu();
    refresh(kWholePilot);
}

QTableWidget* PilotWindow::buildGrid(const char* name)
{
    auto* grid = new QTableWidget(PilotWindowValues::kGridRows + 1, 2);
    grid->setObjectName(text(name));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid->setItemDelegate(new CommitWhileTyping(grid));
    grid->setTabKeyNavigation(false);

    // The first row and column are headings: "Score" over the scores, "Mission 1" to "Mission 8"
    // beside them.
    const QBrush heading = grid->palette().button();
    auto fixed = [&](int row, int column, const QString& s) {
        auto* item = new QTableWidgetItem(s);
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(heading);
        grid->setItem(row, column, item);
    };
    fixed(0, 0, QString());
    fixed(0, 1, text(kGridScoreHeading));
    for (int m = 0; m < PilotWindowValues::kGridRows; ++m) {
        fixed(m + 1, 0, text(kGridMissionLabels[std::size_t(m)]));
        auto* score = new QTableWidgetItem;
        score->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        grid->setItem(m + 1, 1, score);
    }

    const int rowHeight = gridRowHeight(this);
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const QFontMetrics fm = grid->fontMetrics();
    grid->setColumnWidth(0, fm.horizontalAdvance(QStringLiteral("Mission 8")) + 16);
    grid->setColumnWidth(1, fm.horizontalAdvance(kWidestNumber) + 16);
    const int frame = 2 * grid->frameWidth();
    grid->setFixedSize(frame + grid->columnWidth(0) + grid->columnWidth(1),
                       frame + (PilotWindowValues::kGridRows + 1) * rowHeight);
    return grid;
}

QWidget* PilotWindow::buildGridBoxes(const QTableWidget* grid, const QString& caption,
                                      std::array<QCheckBox*, PilotWindowValues::kGridRows>& boxes, const char* namePrefix)
{
    // One box beside each score row of the grid, at the row's height, below the heading row.
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    const int rowHeight = grid->rowHeight(0);
    layout->setContentsMargins(4, grid->frameWidth() + rowHeight, 0, 0);
    layout->setSpacing(0);
    for (int m = 0; m < PilotWindowValues::kGridRows; ++m) {
        QCheckBox* box = newCheckBox(nullptr, QStringLiteral("%1%2").arg(text(namePrefix)).arg(m + 1), caption);
        box->setFixedHeight(rowHeight);
        layout->addWidget(box);
        boxes[std::size_t(m)] = box;
    }
    layout->addStretch(1);
    return column;
}

void PilotWindow::buildMenu()
{
    pilotMenu_ = new QMenu(QStringLiteral("&Pilot"), this);
    pilotMenu_->setObjectName(QStringLiteral("Pilot1"));
    QAction* swap = pilotMenu_->addAction(QStringLiteral("&Swap Regular and Backup Data..."));
    swap->setObjectName(QStringLiteral("SwapRegularandBackupData1"));
    QAction* clear = pilotMenu_->addAction(QStringLiteral("Clear All Data..."));
    clear->setObjectName(QStringLiteral("ClearAllData1"));
    connect(swap, &QAction::triggered, this, &PilotWindow::SwapRegularAndBackupDataClick);
    connect(clear, &QAction::triggered, this, &PilotWindow::ClearAllDataClick);
}

// ---- the document

void PilotWindow::newDocument()
{
    doc_->newPilot();
}

QString PilotWindow::loadDocument(const QString& file)
{
    const Result r = doc_->load(toFilePath(file));
    // After a failure the form holds an empty pilot, which counts as never saved.
    showReadWarnings(r.warnings);
    return QString::fromLocal8Bit(r.error.c_str());
}

QString PilotWindow::saveDocument(const QString& file)
{
    const Result r = doc_->save(toFilePath(file));
    if (!r.ok())
        return QString::fromLocal8Bit(r.error.c_str());
    values_.markStored(doc_->regular(), doc_->items());
    return QString();
}

QString PilotWindow::writeCopy(const QString& file) const
{
    return QString::fromLocal8Bit(doc_->writeCopy(toFilePath(file)).error.c_str());
}

void PilotWindow::ShowPilot()
{
    doc_->choose(PilotPageItems{});
    values_.show(*doc_, kWholePilot);
    refresh(kWholePilot);
}

void PilotWindow::choose(int PilotPageItems::*item, int row)
{
    PilotPageItems items = doc_->items();
    items.*item = row;
    doc_->choose(items);
}

void PilotWindow::edit(const char* text, int field, const std::function<void(PilotWindowValues&)>& change)
{
    // The control the user changed shows the edit already; the handler updates what derives from it.
    values_.edit(*doc_, QString::fromLatin1(text), field, change);
}

void PilotWindow::bindList(QComboBox* combo, PilotListValue PilotWindowValues::*value, const char* text)
{
    connect(combo, &QComboBox::currentIndexChanged, this, [this, value, text](int i) {
        if (!filling_)
            edit(text, kEachStep, [&](PilotWindowValues& f) { (f.*value).pick(i); });
    });
}

PilotWindow::Page PilotWindow::currentPage() const
{
    return Page(notebook_->currentIndex());
}

void PilotWindow::showPage(Page page)
{
    notebook_->setCurrentIndex(int(page));
}

// ---- commands

bool PilotWindow::confirmed(const char* question)
{
    return ui().askYesNo(this, text(kConfirmationCaption), text(question));
}

void PilotWindow::SwapRegularAndBackupDataClick()
{
    if (!confirmed(kSwapQuestion))
        return;
    doc_->swapRegularAndBackup();
    ShowPilot();
}

void PilotWindow::ClearAllDataClick()
{
    if (!confirmed(kClearQuestion))
        return;
    doc_->clearAllData();
    ShowPilot();
}

// ---- controls from the values

void PilotWindow::refresh(PilotParts parts)
{
    if (parts & PilotPart::General)
        refreshGeneral();
    if (parts & PilotPart::Training)
        refreshTraining();
    if (parts & PilotPart::Chamber)
        refreshChamber();
    if (parts & PilotPart::Battles)
        refreshBattle();
    if (parts & PilotPart::Ships)
        refreshShipKills();
}

} // namespace vornak
