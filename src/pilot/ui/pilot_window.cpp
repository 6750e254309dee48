// SPDX-License-Identifier: MIT
#include "pilot/ui/pilot_window.h"

#include "widgets/dialogs.h"
#include "base/qt_text.h"

#include <QScopedValueRollback>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <tuple>

namespace vornak {

namespace {

QString text(const char* s)
{
    return QString::fromLatin1(s);
}

void setItems(QComboBox* combo, const TPilotListValue& value)
{
    combo->clear();
    for (const auto& item : value.items())
        combo->addItem(FromGameText(item));
    combo->setCurrentIndex(value.index());
}

void setItems(QListWidget* list, const TPilotListValue& value)
{
    list->clear();
    for (const auto& item : value.items())
        list->addItem(FromGameText(item));
    list->setCurrentRow(value.index());
}

void setText(QLineEdit* edit, const std::string& s)
{
    const QString t = FromGameText(s);
    if (edit->text() != t)
        edit->setText(t);
}

QLabel* label(const QString& caption, QWidget* buddy = nullptr)
{
    auto* l = new QLabel(caption);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

// A label showing a derived value, wide enough for the values it usually shows.
QLabel* valueLabel(const char* name, const QString& widest)
{
    auto* l = new QLabel;
    l->setObjectName(text(name));
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(widest));
    return l;
}

// A text field for a number, as wide as the longest number a 32-bit field shows.
QLineEdit* numberEdit(const char* name)
{
    auto* e = new QLineEdit;
    e->setObjectName(text(name));
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("-2147483648")) + 16);
    return e;
}

QComboBox* dropDown(const char* name)
{
    auto* c = new QComboBox;
    c->setObjectName(text(name));
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}

// A list box of fixed entries; sizeList gives it its size.
QListWidget* listBox(const char* name, PilotNames entries)
{
    auto* l = new QListWidget;
    l->setObjectName(text(name));
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const char* e : entries)
        l->addItem(text(e));
    return l;
}

// The height of one entry of a list box, as the list lays its entries out.
int listRowHeight(const QListWidget* l)
{
    const int row = l->sizeHintForRow(0);
    return row > 0 ? row : l->fontMetrics().height() + 2;
}

// Gives a list box the height of `rows` entries and the width of its widest entry.
void sizeList(QListWidget* l, int rows, const QString& widest = QString())
{
    const int frame = 2 * l->frameWidth();
    int width = std::max(l->sizeHintForColumn(0), l->fontMetrics().horizontalAdvance(widest) + 8);
    width += frame + l->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 6;
    l->setFixedSize(width, frame + rows * listRowHeight(l));
}

// The height of the most whole entries of a list box that fit in `height`, so that no entry is
// cut at the list's bottom edge.
int wholeRowsHeight(const QListWidget* l, int height)
{
    const int frame = 2 * l->frameWidth();
    const int row = listRowHeight(l);
    return frame + std::max(1, (height - frame) / row) * row;
}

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

// The height of a one-line label, for lining up controls beside a list's heading.
int labelHeight(const QString& caption)
{
    QLabel probe(caption);
    return probe.sizeHint().height();
}

// The height of one grid row, which is also the height of the check box beside it.
int gridRowHeight(const QWidget* w)
{
    QCheckBox probe(QStringLiteral("Completed"));
    probe.setFont(w->font());
    return std::max(w->fontMetrics().height() + 8, probe.sizeHint().height() + 2);
}

} // namespace

TPilotWindow::TPilotWindow(TAppSettings& settings, QWidget* parent) : TDocumentWindow(settings, parent)
{
    setObjectName(QStringLiteral("PilotWindow"));
    doc_ = new TPilotFileDocument(this);
    setDocument(doc_);
    connect(doc_, &TPilotFileDocument::changed, this, &TPilotWindow::refresh);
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

// ---- pages

QWidget* TPilotWindow::buildGeneralPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("GeneralPage"));

    status_ = dropDown("Status");
    rank_ = dropDown("Rank");
    difficulty_ = dropDown("Difficulty");
    order_ = dropDown("Order");
    auto* pilotData = new QGroupBox(QStringLiteral("Pilot Data"));
    pilotData->setObjectName(QStringLiteral("GroupBox1"));
    auto* pilotGrid = new QGridLayout(pilotData);
    const std::pair<const char*, QComboBox*> lists[] = {
        {"Status", status_}, {"Rank", rank_}, {"Difficulty", difficulty_}, {"Secret Order", order_}};
    for (int i = 0; i < 4; ++i) {
        pilotGrid->addWidget(label(text(lists[i].first), lists[i].second), i, 0);
        pilotGrid->addWidget(lists[i].second, i, 1);
    }
    pilotGrid->setColumnStretch(1, 1);

    score_ = numberEdit("Score");
    skill_ = numberEdit("Skill");
    kills_ = numberEdit("Kills");
    captures_ = numberEdit("Captures");
    craftLost_ = numberEdit("CraftLost");
    auto* calcScore = new QPushButton(QStringLiteral("Calculate Total Score..."));
    calcScore->setObjectName(QStringLiteral("CalcScoreBtn"));
    auto* calcKills = new QPushButton(QStringLiteral("Calculate Total Kills..."));
    calcKills->setObjectName(QStringLiteral("CalcKillsBtn"));
    auto* scores = new QGroupBox(QStringLiteral("Scores"));
    scores->setObjectName(QStringLiteral("GroupBox2"));
    auto* scoreGrid = new QGridLayout(scores);
    const std::pair<const char*, QLineEdit*> fields[] = {{"Total Score", score_},
                                                         {"Skill", skill_},
                                                         {"Total Kills", kills_},
                                                         {"Captures", captures_},
                                                         {"Craft Lost", craftLost_}};
    for (int i = 0; i < 5; ++i) {
        scoreGrid->addWidget(label(text(fields[i].first), fields[i].second), i, 0);
        scoreGrid->addWidget(fields[i].second, i, 1);
    }
    scoreGrid->setRowMinimumHeight(5, 4);
    scoreGrid->addWidget(calcScore, 6, 0, 1, 2);
    scoreGrid->addWidget(calcKills, 7, 0, 1, 2);
    scoreGrid->setRowStretch(8, 1);

    laserHits_ = numberEdit("LaserHits");
    laserShots_ = numberEdit("LaserShots");
    laserPct_ = valueLabel("LaserPct", QStringLiteral("= 10000%"));
    missileHits_ = numberEdit("MissileHits");
    missileShots_ = numberEdit("MissileShots");
    missilePct_ = valueLabel("MissilePct", QStringLiteral("= 10000%"));
    auto* accuracy = new QGroupBox(QStringLiteral("Accuracy"));
    accuracy->setObjectName(QStringLiteral("GroupBox3"));
    auto* accuracyGrid = new QGridLayout(accuracy);
    accuracyGrid->addWidget(label(QStringLiteral("Lasers"), laserHits_), 0, 0);
    accuracyGrid->addWidget(laserHits_, 0, 1);
    accuracyGrid->addWidget(label(QStringLiteral("for"), laserShots_), 0, 2);
    accuracyGrid->addWidget(laserShots_, 0, 3);
    accuracyGrid->addWidget(laserPct_, 0, 4);
    accuracyGrid->addWidget(label(QStringLiteral("Missiles"), missileHits_), 1, 0);
    accuracyGrid->addWidget(missileHits_, 1, 1);
    accuracyGrid->addWidget(label(QStringLiteral("for"), missileShots_), 1, 2);
    accuracyGrid->addWidget(missileShots_, 1, 3);
    accuracyGrid->addWidget(missilePct_, 1, 4);
    accuracyGrid->setColumnStretch(4, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(pilotData);
    left->addWidget(accuracy);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left);
    layout->addWidget(scores);

    // Every change is stored into the form as it is made.
    const std::tuple<QComboBox*, TPilotListValue TPilotForm::*, const char*> bound[] = {
        {status_, &TPilotForm::Status, "Status"},
        {rank_, &TPilotForm::Rank, "Rank"},
        {difficulty_, &TPilotForm::Difficulty, "Difficulty"},
        {order_, &TPilotForm::Order, "Secret Order"}};
    for (const auto& [combo, value, name] : bound)
        connect(combo, &QComboBox::currentIndexChanged, this, [this, value = value, name = name](int i) {
            if (!filling_)
                edit(name, kEachStep, [&](TPilotForm& f) { (f.*value).pick(i); });
        });
    const std::tuple<QLineEdit*, std::string TPilotForm::*, const char*> texts[] = {
        {score_, &TPilotForm::Score, "Score"},
        {skill_, &TPilotForm::Skill, "Skill"},
        {kills_, &TPilotForm::Kills, "Kills"},
        {captures_, &TPilotForm::Captures, "Captures"},
        {craftLost_, &TPilotForm::CraftLost, "Craft Lost"},
        {laserHits_, &TPilotForm::LaserHits, "Laser Hits"},
        {laserShots_, &TPilotForm::LaserShots, "Laser Shots"},
        {missileHits_, &TPilotForm::MissileHits, "Missile Hits"},
        {missileShots_, &TPilotForm::MissileShots, "Missile Shots"}};
    int fieldId = kGeneralFields;
    for (const auto& [line, field, name] : texts)
        connect(line, &QLineEdit::textChanged, this,
                [this, field = field, name = name, id = fieldId++](const QString& t) {
                    if (filling_)
                        return;
                    edit(name, id, [&](TPilotForm& f) { f.*field = ToGameText(t); });
                    refreshAccuracy();
                });
    connect(calcScore, &QPushButton::clicked, this, &TPilotWindow::CalcScoreBtnClick);
    connect(calcKills, &QPushButton::clicked, this, &TPilotWindow::CalcKillsBtnClick);
    return page;
}

QWidget* TPilotWindow::buildTrainingPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TrainingPage"));

    trainShipSel_ = listBox("TrainShipSel", kTrainingCraftNames);
    sizeList(trainShipSel_, 12);
    trainScore_ = numberEdit("TrainScore");
    trainLevel_ = new QListWidget;
    trainLevel_->setObjectName(QStringLiteral("TrainLevel"));
    trainLevel_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const char* e : kTrainingLevelNames)
        trainLevel_->addItem(text(e));
    sizeList(trainLevel_, 8, QStringLiteral("Unknown (255)"));
    trainPatch_ = valueLabel("TrainPatch", QStringLiteral("Yes"));

    auto* left = new QVBoxLayout;
    left->addWidget(label(QStringLiteral("Ship to edit training records for:"), trainShipSel_));
    left->addWidget(trainShipSel_);
    left->addStretch(1);

    auto* right = new QGridLayout;
    right->addWidget(label(QStringLiteral("Training Score"), trainScore_), 0, 0);
    right->addWidget(trainScore_, 0, 1, Qt::AlignLeft);
    right->setRowMinimumHeight(1, 6);
    right->addWidget(label(QStringLiteral("Highest Level Completed:"), trainLevel_), 2, 0, 1, 2);
    right->addWidget(trainLevel_, 3, 0, 1, 2, Qt::AlignLeft);
    auto* patch = new QHBoxLayout;
    patch->setSpacing(0);
    patch->addWidget(label(QStringLiteral("Training Patch Recieved:  ")));
    patch->addWidget(trainPatch_);
    patch->addStretch(1);
    right->setRowMinimumHeight(4, 6);
    right->addLayout(patch, 5, 0, 1, 2);
    right->setRowStretch(6, 1);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left);
    layout->addSpacing(12);
    layout->addLayout(right);
    layout->addStretch(1);

    connect(trainShipSel_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (filling_)
            return;
        doc_->choose([row](TPilotForm& f) { return f.chooseTrainingCraft(row); });
    });
    connect(trainScore_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!filling_)
            edit("Training Score", kTrainingFields + form().TrainShipSel(),
                 [&](TPilotForm& f) { f.TrainScore = ToGameText(t); });
    });
    connect(trainLevel_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (filling_)
            return;
        edit("Training Level", kEachStep, [row](TPilotForm& f) { f.TrainLevel.pick(row); });
        trainPatch_->setText(FromGameText(form().TrainPatch()));
    });
    return page;
}

QTableWidget* TPilotWindow::buildGrid(const char* name)
{
    auto* grid = new QTableWidget(TPilotForm::kGridRows + 1, 2);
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
    for (int m = 0; m < TPilotForm::kGridRows; ++m) {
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
    grid->setColumnWidth(1, fm.horizontalAdvance(QStringLiteral("-2147483648")) + 16);
    const int frame = 2 * grid->frameWidth();
    grid->setFixedSize(frame + grid->columnWidth(0) + grid->columnWidth(1),
                       frame + (TPilotForm::kGridRows + 1) * rowHeight);
    return grid;
}

QWidget* TPilotWindow::buildGridBoxes(const QTableWidget* grid, const QString& caption,
                                      std::array<QCheckBox*, TPilotForm::kGridRows>& boxes, const char* namePrefix)
{
    // One box beside each score row of the grid, at the row's height, below the heading row.
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    const int rowHeight = grid->rowHeight(0);
    layout->setContentsMargins(4, grid->frameWidth() + rowHeight, 0, 0);
    layout->setSpacing(0);
    for (int m = 0; m < TPilotForm::kGridRows; ++m) {
        auto* box = new QCheckBox(caption);
        box->setObjectName(QStringLiteral("%1%2").arg(text(namePrefix)).arg(m + 1));
        box->setFixedHeight(rowHeight);
        layout->addWidget(box);
        boxes[std::size_t(m)] = box;
    }
    layout->addStretch(1);
    return column;
}

QWidget* TPilotWindow::buildChamberPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ChamberPage"));

    chamberShipSel_ = listBox("ChamberShipSel", kTrainingCraftNames);
    chamberGrid_ = buildGrid("ChamberGrid");
    QWidget* boxes = buildGridBoxes(chamberGrid_, QStringLiteral("Completed"), msn_, "Msn");
    chamberMedal_ = valueLabel("ChamberMedal", QStringLiteral("Bronze"));

    auto* medal = new QHBoxLayout;
    medal->addWidget(label(QStringLiteral("Combat Medallion:")));
    medal->addWidget(chamberMedal_);
    medal->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(label(QStringLiteral("Ship"), chamberShipSel_));
    left->addWidget(chamberShipSel_);
    left->addLayout(medal);
    left->addStretch(1);
    // The list ends where the grid ends, with the medallion below it.
    const int medalHeight = std::max(chamberMedal_->sizeHint().height(), fontMetrics().height());
    sizeList(chamberShipSel_, 1);
    chamberShipSel_->setFixedHeight(chamberGrid_->height() - medalHeight - 6);

    auto* gridColumn = new QVBoxLayout;
    gridColumn->addSpacing(labelHeight(QStringLiteral("Ship")) + left->spacing());
    gridColumn->addWidget(chamberGrid_);
    gridColumn->addStretch(1);
    auto* boxColumn = new QVBoxLayout;
    boxColumn->addSpacing(labelHeight(QStringLiteral("Ship")) + left->spacing());
    boxColumn->addWidget(boxes);
    boxColumn->addStretch(1);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left);
    layout->addSpacing(8);
    layout->addLayout(gridColumn);
    layout->addLayout(boxColumn);
    layout->addStretch(1);

    connect(chamberShipSel_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (filling_)
            return;
        doc_->choose([row](TPilotForm& f) { return f.chooseChamberCraft(row); });
    });
    connect(chamberGrid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_ || item->column() != 1 || item->row() < 1)
            return;
        const int m = item->row() - 1;
        edit("Chamber Score", kChamberFields + form().ChamberShipSel() * TPilotForm::kGridRows + m,
             [&](TPilotForm& f) { f.ChamberGrid[std::size_t(m)] = ToGameText(item->text()); });
    });
    for (int m = 0; m < TPilotForm::kGridRows; ++m)
        connect(msn_[std::size_t(m)], &QCheckBox::toggled, this, [this, m](bool on) {
            if (filling_)
                return;
            edit("Completed", kEachStep, [&](TPilotForm& f) { f.Msn[std::size_t(m)] = on; });
            chamberMedal_->setText(FromGameText(form().ChamberMedal()));
        });
    return page;
}

QWidget* TPilotWindow::buildBattlesPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("BattlesPage"));

    battleSel_ = listBox("BattleSel", kBattleNames);
    battleStatus_ = dropDown("BattleStatus");
    lastMsnComplete_ = dropDown("LastMsnComplete");
    battleGrid_ = buildGrid("BattleGrid");
    QWidget* secBoxes = buildGridBoxes(battleGrid_, QStringLiteral("Sec"), sec_, "Sec");
    QWidget* bonBoxes = buildGridBoxes(battleGrid_, QStringLiteral("Bon"), bon_, "Bon");
    bon_[0]->setText(QStringLiteral("Bon1"));

    auto* lists = new QGridLayout;
    lists->addWidget(label(QStringLiteral("Status"), battleStatus_), 0, 0);
    lists->addWidget(battleStatus_, 1, 0);
    lists->addWidget(label(QStringLiteral("Last Mission Complete"), lastMsnComplete_), 0, 1);
    lists->addWidget(lastMsnComplete_, 1, 1);
    lists->setColumnStretch(2, 1);
    auto* grid = new QHBoxLayout;
    grid->setSpacing(0);
    grid->addWidget(battleGrid_, 0, Qt::AlignTop);
    grid->addWidget(secBoxes, 0, Qt::AlignTop);
    grid->addWidget(bonBoxes, 0, Qt::AlignTop);
    grid->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addLayout(lists);
    right->addLayout(grid);
    right->addStretch(1);

    // The list of battles is as tall as the lists and the grid beside it allow, in whole lines.
    sizeList(battleSel_, 1);
    const int listsHeight = labelHeight(QStringLiteral("Status")) + battleStatus_->sizeHint().height()
                            + lists->spacing() + right->spacing();
    battleSel_->setFixedHeight(wholeRowsHeight(battleSel_, listsHeight + battleGrid_->height()));

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(battleSel_, 0, Qt::AlignTop);
    layout->addSpacing(8);
    layout->addLayout(right);

    connect(battleSel_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (filling_)
            return;
        doc_->choose([row](TPilotForm& f) { return f.chooseBattle(row); });
    });
    const std::tuple<QComboBox*, TPilotListValue TPilotForm::*, const char*> bound[] = {
        {battleStatus_, &TPilotForm::BattleStatus, "Battle Status"},
        {lastMsnComplete_, &TPilotForm::LastMsnComplete, "Last Mission Complete"}};
    for (const auto& [combo, value, name] : bound)
        connect(combo, &QComboBox::currentIndexChanged, this, [this, value = value, name = name](int i) {
            if (!filling_)
                edit(name, kEachStep, [&](TPilotForm& f) { (f.*value).pick(i); });
        });
    connect(battleGrid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_ || item->column() != 1 || item->row() < 1)
            return;
        const int m = item->row() - 1;
        edit("Battle Score", kBattleFields + form().BattleSel() * TPilotForm::kGridRows + m,
             [&](TPilotForm& f) { f.BattleGrid[std::size_t(m)] = ToGameText(item->text()); });
    });
    for (int m = 0; m < TPilotForm::kGridRows; ++m) {
        connect(sec_[std::size_t(m)], &QCheckBox::toggled, this, [this, m](bool on) {
            if (!filling_)
                edit("Secondary Goal", kEachStep, [&](TPilotForm& f) { f.Sec[std::size_t(m)] = on; });
        });
        connect(bon_[std::size_t(m)], &QCheckBox::toggled, this, [this, m](bool on) {
            if (!filling_)
                edit("Bonus Goal", kEachStep, [&](TPilotForm& f) { f.Bon[std::size_t(m)] = on; });
        });
    }
    return page;
}

QWidget* TPilotWindow::buildShipsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ShipsPage"));

    shipKillsSel_ = listBox("ShipKillsSel", kShipKillNames);
    sizeList(shipKillsSel_, 12);
    numKills_ = numberEdit("NumKills");
    totalShipsDestroyed_ = valueLabel("TotalShipsDestroyed", QStringLiteral("-32768"));

    auto* left = new QVBoxLayout;
    left->addWidget(label(QStringLiteral("Ship Type"), shipKillsSel_));
    left->addWidget(shipKillsSel_);
    left->addStretch(1);
    auto* right = new QGridLayout;
    right->addWidget(label(QStringLiteral("Number Destroyed"), numKills_), 0, 0);
    right->addWidget(numKills_, 0, 1, Qt::AlignLeft);
    right->setRowMinimumHeight(1, 6);
    right->addWidget(label(QStringLiteral("Total Ships Destroyed:")), 2, 0);
    right->addWidget(totalShipsDestroyed_, 2, 1);
    right->setRowStretch(3, 1);
    // The fields line up with the top of the list, below its heading.
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addSpacing(labelHeight(QStringLiteral("Ship Type")) + left->spacing());
    rightColumn->addLayout(right);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left);
    layout->addSpacing(12);
    layout->addLayout(rightColumn);
    layout->addStretch(1);

    connect(shipKillsSel_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (filling_)
            return;
        doc_->choose([row](TPilotForm& f) { return f.chooseShipKills(row); });
    });
    connect(numKills_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (filling_)
            return;
        edit("Number Destroyed", kShipFields + form().ShipKillsSel(),
             [&](TPilotForm& f) { f.setNumKills(ToGameText(t)); });
        totalShipsDestroyed_->setText(FromGameText(form().TotalShipsDestroyed()));
    });
    return page;
}

void TPilotWindow::buildMenu()
{
    pilotMenu_ = new QMenu(QStringLiteral("&Pilot"), this);
    pilotMenu_->setObjectName(QStringLiteral("Pilot1"));
    QAction* swap = pilotMenu_->addAction(QStringLiteral("&Swap Regular and Backup Data..."));
    swap->setObjectName(QStringLiteral("SwapRegularandBackupData1"));
    QAction* clear = pilotMenu_->addAction(QStringLiteral("Clear All Data..."));
    clear->setObjectName(QStringLiteral("ClearAllData1"));
    connect(swap, &QAction::triggered, this, &TPilotWindow::SwapRegularandBackupData1Click);
    connect(clear, &QAction::triggered, this, &TPilotWindow::ClearAllData1Click);
}

// ---- the document

void TPilotWindow::newDocument()
{
    doc_->newPilot();
}

QString TPilotWindow::loadDocument(const QString& file)
{
    const Result r = doc_->load(ToFilePath(file));
    // After a failure the form holds an empty pilot, which counts as never saved.
    showReadWarnings(r.warnings);
    return QString::fromLocal8Bit(r.error.c_str());
}

QString TPilotWindow::saveDocument(const QString& file)
{
    const Result r = doc_->save(ToFilePath(file));
    if (!r.ok())
        return QString::fromLocal8Bit(r.error.c_str());
    return QString();
}

QString TPilotWindow::writeCopy(const QString& file) const
{
    return QString::fromLocal8Bit(doc_->writeCopy(ToFilePath(file)).error.c_str());
}

void TPilotWindow::ShowPilot()
{
    doc_->choose([](TPilotForm& f) {
        f.ShowPilot();
        return true;
    });
}

void TPilotWindow::edit(const char* text, int field, const std::function<void(TPilotForm&)>& change)
{
    // The control the user changed shows the edit already; the handler updates what derives from it.
    const QScopedValueRollback<bool> e(editing_, true);
    command(text, field, change);
}

void TPilotWindow::command(const char* text, int field, const std::function<void(TPilotForm&)>& change)
{
    doc_->change(QString::fromLatin1(text), field, change);
}

TPilotWindow::Page TPilotWindow::currentPage() const
{
    return Page(notebook_->currentIndex());
}

void TPilotWindow::showPage(Page page)
{
    notebook_->setCurrentIndex(int(page));
}

// ---- commands

bool TPilotWindow::confirmed(const char* question)
{
    return ui().askYesNo(this, text(kConfirmationCaption), text(question));
}

void TPilotWindow::recalculate(const char* question, const char* undoText, void (TPilotForm::*calculate)())
{
    if (confirmed(question))
        command(undoText, kEachStep, [calculate](TPilotForm& f) { (f.*calculate)(); });
}

void TPilotWindow::CalcScoreBtnClick()
{
    recalculate(kCalculateScoreQuestion, "Calculate Total Score", &TPilotForm::CalculateTotalScore);
}

void TPilotWindow::CalcKillsBtnClick()
{
    recalculate(kCalculateKillsQuestion, "Calculate Total Kills", &TPilotForm::CalculateTotalKills);
}

void TPilotWindow::SwapRegularandBackupData1Click()
{
    if (!confirmed(kSwapQuestion))
        return;
    command("Swap Regular and Backup Data", kEachStep, [](TPilotForm& f) { f.SwapRegularAndBackup(); });
}

void TPilotWindow::ClearAllData1Click()
{
    if (!confirmed(kClearQuestion))
        return;
    command("Clear All Data", kEachStep, [](TPilotForm& f) { f.ClearAllData(); });
}

// ---- controls from the form

void TPilotWindow::refresh(PilotParts parts)
{
    if (editing_)
        return;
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

void TPilotWindow::refreshGeneral()
{
    const QScopedValueRollback<bool> f(filling_, true);
    setItems(status_, form().Status);
    setItems(rank_, form().Rank);
    setItems(difficulty_, form().Difficulty);
    setItems(order_, form().Order);
    setText(score_, form().Score);
    setText(skill_, form().Skill);
    setText(kills_, form().Kills);
    setText(captures_, form().Captures);
    setText(craftLost_, form().CraftLost);
    setText(laserHits_, form().LaserHits);
    setText(laserShots_, form().LaserShots);
    setText(missileHits_, form().MissileHits);
    setText(missileShots_, form().MissileShots);
    refreshAccuracy();
}

void TPilotWindow::refreshAccuracy()
{
    laserPct_->setText(FromGameText(form().LaserPct()));
    missilePct_->setText(FromGameText(form().MissilePct()));
}

void TPilotWindow::refreshTraining()
{
    const QScopedValueRollback<bool> f(filling_, true);
    trainShipSel_->setCurrentRow(form().TrainShipSel());
    setText(trainScore_, form().TrainScore);
    setItems(trainLevel_, form().TrainLevel);
    trainPatch_->setText(FromGameText(form().TrainPatch()));
}

void TPilotWindow::refreshChamber()
{
    const QScopedValueRollback<bool> f(filling_, true);
    chamberShipSel_->setCurrentRow(form().ChamberShipSel());
    for (int m = 0; m < TPilotForm::kGridRows; ++m) {
        chamberGrid_->item(m + 1, 1)->setText(FromGameText(form().ChamberGrid[std::size_t(m)]));
        msn_[std::size_t(m)]->setChecked(form().Msn[std::size_t(m)]);
    }
    chamberMedal_->setText(FromGameText(form().ChamberMedal()));
}

void TPilotWindow::refreshBattle()
{
    const QScopedValueRollback<bool> f(filling_, true);
    battleSel_->setCurrentRow(form().BattleSel());
    setItems(battleStatus_, form().BattleStatus);
    setItems(lastMsnComplete_, form().LastMsnComplete);
    for (int m = 0; m < TPilotForm::kGridRows; ++m) {
        battleGrid_->item(m + 1, 1)->setText(FromGameText(form().BattleGrid[std::size_t(m)]));
        sec_[std::size_t(m)]->setChecked(form().Sec[std::size_t(m)]);
        bon_[std::size_t(m)]->setChecked(form().Bon[std::size_t(m)]);
    }
}

void TPilotWindow::refreshShipKills()
{
    const QScopedValueRollback<bool> f(filling_, true);
    shipKillsSel_->setCurrentRow(form().ShipKillsSel());
    setText(numKills_, form().NumKills());
    totalShipsDestroyed_->setText(FromGameText(form().TotalShipsDestroyed()));
}

} // namespace vornak
