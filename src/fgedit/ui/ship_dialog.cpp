// SPDX-License-Identifier: MIT
#include "fgedit/ui/ship_dialog.h"

#include "widgets/dialog_buttons.h"
#include "widgets/dialogs.h"
#include "base/qt_text.h"
#include "widgets/dialog_frame_widget.h"
#include "fgedit/ui/formation_picker_dialog.h"
#include "fgedit/ui/order_picker_dialog.h"
#include "widgets/pick_list.h"
#include "fgedit/ui/ship_picker_dialog.h"
#include "fgedit/ui/trigger_selector.h"
#include "mission/vocabulary.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vornak {

namespace MV = MissionVocabulary;

namespace {

QLineEdit* newEdit(QWidget* parent, const char* name, int maxLength = 0)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QLineEdit* newNumberEdit(QWidget* parent, const char* name)
{
    auto* e = newEdit(parent, name);
    e->setMaximumWidth(64);
    return e;
}

QPushButton* newDotsButton(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setFixedWidth(28);
    return b;
}

QGroupBox* newGroup(QWidget* parent, const QString& caption)
{
    auto* g = new QGroupBox(caption, parent);
    return g;
}

QHBoxLayout* withButton(QWidget* list, QPushButton* button)
{
    auto* h = new QHBoxLayout;
    h->setSpacing(4);
    h->addWidget(list, 1);
    h->addWidget(button);
    return h;
}

QString pointCaption(int point)
{
    if (point < 4)
        return QStringLiteral("Start Point %1").arg(point + 1);
    if (point < 12)
        return QStringLiteral("Waypoint %1").arg(point - 3);
    if (point == 12)
        return QStringLiteral("Rendezvous Pt");
    if (point == 13)
        return QStringLiteral("Hyperspace Pt");
    return QStringLiteral("Briefing Point");
}

std::string text(const QLineEdit* e)
{
    return ToGameText(e->text());
}

void setText(QLineEdit* e, const std::string& s)
{
    e->setText(FromGameText(s));
}

constexpr int kNavRowHeight = 19;
constexpr int kNavColumnWidth = 96;

} // namespace

TShipDlg::TShipDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ShipDlg"));
    setWindowTitle(QStringLiteral("Ship Editor"));

    notebook_ = new QTabWidget(this);
    notebook_->setObjectName(QStringLiteral("Notebook"));
    notebook_->setUsesScrollButtons(false);   // every page's tab stays in view
    notebook_->addTab(buildGeneralPage(), QStringLiteral("General"));
    notebook_->addTab(buildWinCondPage(), QStringLiteral("Win Cond"));
    notebook_->addTab(buildArrivalPage(), QStringLiteral("Arrival"));
    notebook_->addTab(buildDeparturePage(), QStringLiteral("Departure"));
    notebook_->addTab(buildArrDepPage(), QStringLiteral("Arr/Dep"));
    notebook_->addTab(buildOrdersPage(), QStringLiteral("Orders"));
    notebook_->addTab(buildNavigationPage(), QStringLiteral("Navigation"));
    notebook_->addTab(buildUnknownPage(), QStringLiteral("Unknown"));

    const TDialogButtons buttons = AddDialogButtons(this, kShipDialogHelpContext);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 8);
    layout->addWidget(notebook_, 1);
    layout->addLayout(ButtonRow(buttons));


    MakeFixedDialog(this, 535, 391);
}

TShipDlg::~TShipDlg() = default;

// ---- Pages -----------------------------------------------------------------------------------

QWidget* TShipDlg::buildGeneralPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("GeneralPage"));

    auto* names = newGroup(page, QStringLiteral("Names"));
    fgName_ = newEdit(names, "FGName", int(TFlightGroup::kTextWidth));
    pilot_ = newEdit(names, "Pilot", int(TFlightGroup::kTextWidth));
    cargo_ = newEdit(names, "Cargo", int(TFlightGroup::kTextWidth));
    auto* namesLayout = new QFormLayout(names);
    namesLayout->addRow(QStringLiteral("Flight Group"), fgName_);
    namesLayout->addRow(QStringLiteral("Pilot"), pilot_);
    namesLayout->addRow(QStringLiteral("Cargo"), cargo_);

    auto* specialBox = newGroup(page, QStringLiteral("Special Cargo"));
    special_ = newEdit(specialBox, "Special", int(TFlightGroup::kTextWidth));
    specShip_ = newNumberEdit(specialBox, "SpecShip");
    randomSpShip_ = new QCheckBox(QStringLiteral("Random Special Ship Position"), specialBox);
    randomSpShip_->setObjectName(QStringLiteral("RandomSpShip"));
    auto* specialLayout = new QFormLayout(specialBox);
    specialLayout->addRow(QStringLiteral("Cargo Name"), special_);
    specialLayout->addRow(QStringLiteral("Special Ship's Position"), specShip_);
    specialLayout->addRow(randomSpShip_);

    auto* numbers = newGroup(page, QStringLiteral("Numbers"));
    numShips_ = newNumberEdit(numbers, "NumShips");
    waves_ = newNumberEdit(numbers, "Waves");
    auto* numbersLayout = new QFormLayout(numbers);
    numbersLayout->addRow(QStringLiteral("Number of Ships in FG"), numShips_);
    numbersLayout->addRow(QStringLiteral("Number of Waves"), waves_);

    auto* statusBox = newGroup(page, QStringLiteral("Ship Status"));
    status_ = NewPickList(statusBox, QStringLiteral("Status"));
    missile_ = NewPickList(statusBox, QStringLiteral("Missile"));
    beam_ = NewPickList(statusBox, QStringLiteral("Beam"));
    statusLabel_ = new QLabel(QStringLiteral("Status"), statusBox);
    statusLabel_->setObjectName(QStringLiteral("StatusLabel"));
    auto* statusLayout = new QFormLayout(statusBox);
    statusLayout->addRow(statusLabel_, status_);
    statusLayout->addRow(QStringLiteral("Missile"), missile_);
    statusLayout->addRow(QStringLiteral("Beam"), beam_);

    auto* attributes = newGroup(page, QStringLiteral("Flight Group Attributes"));
    shipType_ = NewPickList(attributes, QStringLiteral("ShipType"));
    side_ = NewPickList(attributes, QStringLiteral("Side"));
    skill_ = NewPickList(attributes, QStringLiteral("Skill"));
    form_ = NewPickList(attributes, QStringLiteral("Form"));
    markings_ = NewPickList(attributes, QStringLiteral("Markings"));
    radio_ = new QCheckBox(QStringLiteral("Group Obeys Player's Radio Orders"), attributes);
    radio_->setObjectName(QStringLiteral("Radio"));
    auto* shipPick = newDotsButton(attributes, "ShipPickBtn");
    auto* formPick = newDotsButton(attributes, "FormBtn");
    auto* attrLayout = new QFormLayout(attributes);
    attrLayout->addRow(QStringLiteral("Ship Type"), withButton(shipType_, shipPick));
    attrLayout->addRow(QStringLiteral("Side/IFF"), side_);
    attrLayout->addRow(QStringLiteral("Pilot Skill"), skill_);
    attrLayout->addRow(QStringLiteral("Formation"), withButton(form_, formPick));
    attrLayout->addRow(QStringLiteral("Markings"), markings_);
    attrLayout->addRow(radio_);

    FillPickList(shipType_, ToItems(MV::craftColumn(&MV::CraftType::dialogName)), 0);
    FillPickList(status_, ToItems(MV::ShipStatuses), 0);
    FillPickList(missile_, ToItems(MV::Warheads), 0);
    FillPickList(beam_, ToItems(MV::Beams), 0);
    FillPickList(skill_, ToItems(MV::PilotSkills), 0);
    FillPickList(form_, ToItems(MV::Formations), 0);
    FillPickList(markings_, ToItems(MV::MarkingColors), 0);

    for (QFormLayout* f : {namesLayout, specialLayout, numbersLayout, statusLayout, attrLayout}) {
        f->setVerticalSpacing(4);
        f->setContentsMargins(8, 4, 8, 6);
    }

    auto* left = new QVBoxLayout;
    left->addWidget(names);
    left->addWidget(specialBox);
    left->addWidget(numbers);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(attributes);
    right->addWidget(statusBox);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);

    connect(randomSpShip_, &QCheckBox::toggled, this, &TShipDlg::RandomBoxClicked);
    connect(shipType_, &QComboBox::currentIndexChanged, this, &TShipDlg::ShipTypeChange);
    connect(shipPick, &QPushButton::clicked, this, &TShipDlg::ShipPickBtnClick);
    connect(formPick, &QPushButton::clicked, this, &TShipDlg::FormBtnClick);
    return page;
}

QWidget* TShipDlg::buildWinCondPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("WinCondPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    // Shown primary, secondary, bonus, secret; held in record order.
    struct Box {
        const char* caption;
        const char* modify;
        const char* cond;
        int goal;
    };
    const Box boxes[] = {{"Primary Goal", "PriModify", "PriCond", 0},
                         {"Secondary Goal", "SecModify", "SecCond", 1},
                         {"Bonus Goal", "BonModify", "BonCond", 3},
                         {"Secret Goal", "ScrModify", "ScrCond", 2}};
    for (const Box& b : boxes) {
        auto* group = newGroup(page, QString::fromLatin1(b.caption));
        auto* amount = NewPickList(group, QString::fromLatin1(b.modify));
        auto* cond = NewPickList(group, QString::fromLatin1(b.cond));
        FillPickList(amount, ToItems(MV::GoalAmounts), 0);
        FillPickList(cond, ToItems(MV::GoalConditions), 0);
        goalAmount_[std::size_t(b.goal)] = amount;
        goalCondition_[std::size_t(b.goal)] = cond;
        auto* grid = new QGridLayout(group);
        grid->setContentsMargins(8, 4, 8, 6);
        grid->addWidget(amount, 0, 0);
        grid->addWidget(new QLabel(QStringLiteral("of this flight group must"), group), 0, 1);
        grid->addWidget(cond, 0, 2);
        grid->setColumnStretch(0, 2);
        grid->setColumnStretch(2, 3);
        if (b.goal == 3) {
            bonusScore_ = newNumberEdit(group, "BonusScore");
            bonusScore_->setMaximumWidth(90);
            auto* points = new QHBoxLayout;
            points->addWidget(new QLabel(QStringLiteral("Points for Completing Bonus Goal"), group));
            points->addWidget(bonusScore_);
            points->addStretch(1);
            grid->addLayout(points, 1, 0, 1, 3);
        }
        layout->addWidget(group);
    }
    layout->addStretch(1);
    return page;
}

QWidget* TShipDlg::buildArrivalPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ArrivalPage"));

    auto* difficulty = newGroup(page, QStringLiteral("Difficulty Level"));
    level_ = NewPickList(difficulty, QStringLiteral("Level"));
    FillPickList(level_, ToItems(MV::ArrivalDifficulties), 0);
    auto* diffLayout = new QHBoxLayout(difficulty);
    diffLayout->setContentsMargins(8, 4, 8, 6);
    diffLayout->addWidget(new QLabel(QStringLiteral("Flight Group Arrives Only in This Difficulty Level:"), difficulty));
    diffLayout->addWidget(level_, 1);

    auto* conditions = newGroup(page, QStringLiteral("Arrival Conditions"));
    const TriggerPairControls pair = AddTriggerPair(conditions, QStringLiteral("Depends On"));
    const TriggerRowControls& row1 = pair.first;
    const TriggerRowControls& row2 = pair.second;
    andButton_ = pair.andButton;
    orButton_ = pair.orButton;
    arrival1_ = std::make_unique<TTriggerSelector>(row1.depend, row1.param, &snapshot_, std::string(kRawItemPrefix));
    arrival2_ = std::make_unique<TTriggerSelector>(row2.depend, row2.param, &snapshot_, std::string(kRawItemPrefix));
    arrPercent_ = {row1.percent, row2.percent};
    arrAction_ = {row1.action, row2.action};
    for (int i = 0; i < 2; ++i) {
        FillPickList(arrPercent_[std::size_t(i)], ToItems(MV::TriggerAmounts), 0);
        FillPickList(arrAction_[std::size_t(i)], ToItems(MV::TriggerConditions), 0);
        FitPickListToItems(arrPercent_[std::size_t(i)]);
        FitPickListToItems(arrAction_[std::size_t(i)]);
    }

    auto* delay = newGroup(page, QStringLiteral("Arrival Delay"));
    min_ = newNumberEdit(delay, "Min");
    sec_ = newNumberEdit(delay, "Sec");
    min_->setMaximumWidth(44);
    sec_->setMaximumWidth(44);
    auto* delayLayout = new QHBoxLayout(delay);
    delayLayout->setContentsMargins(8, 4, 8, 6);
    delayLayout->addWidget(new QLabel(QStringLiteral("Flight group will arrive"), delay));
    delayLayout->addWidget(min_);
    delayLayout->addWidget(new QLabel(QStringLiteral("minutes,"), delay));
    delayLayout->addWidget(sec_);
    delayLayout->addWidget(new QLabel(QStringLiteral("seconds after the condition is met."), delay));
    delayLayout->addStretch(1);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(difficulty);
    layout->addWidget(conditions);
    layout->addWidget(delay);
    layout->addStretch(1);

    connect(row1.depend, &QComboBox::currentIndexChanged, this, &TShipDlg::ArrivalDepend1Change);
    connect(row2.depend, &QComboBox::currentIndexChanged, this, &TShipDlg::ArrivalDepend2Change);
    return page;
}

QWidget* TShipDlg::buildDeparturePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("DeparturePage"));

    auto* stopBox = newGroup(page, QStringLiteral("Stop Condition"));
    stop_ = NewPickList(stopBox, QStringLiteral("Stop"));
    FillPickList(stop_, ToItems(MV::StopConditions), 0);
    auto* stopLayout = new QHBoxLayout(stopBox);
    stopLayout->setContentsMargins(8, 4, 8, 6);
    stopLayout->addWidget(new QLabel(QStringLiteral("Flight Group will stop its mission when"), stopBox));
    stopLayout->addWidget(stop_, 1);

    auto* departBox = newGroup(page, QStringLiteral("Departure Condition"));
    auto* grid = new QGridLayout(departBox);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setVerticalSpacing(4);
    grid->addWidget(new QLabel(QStringLiteral("The flight group will leave the area when this condition is met."), departBox),
                    0, 0, 1, 4);
    const auto row = AddTriggerRow(grid, 1, departBox, QStringLiteral("DepartDepend"), QStringLiteral("DepartPercent"),
                                   QStringLiteral("DepartParam"), QStringLiteral("DepartAction"), QStringLiteral("Depends On"));
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    departure_ = std::make_unique<TTriggerSelector>(row.depend, row.param, &snapshot_, std::string(kRawItemPrefix));
    departPercent_ = row.percent;
    departAction_ = row.action;
    FillPickList(departPercent_, ToItems(MV::TriggerAmounts), 0);
    FillPickList(departAction_, ToItems(MV::TriggerConditions), 0);
    FitPickListToItems(departPercent_);
    FitPickListToItems(departAction_);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(stopBox);
    layout->addWidget(departBox);
    layout->addStretch(1);

    connect(row.depend, &QComboBox::currentIndexChanged, this, &TShipDlg::DepartDependChange);
    return page;
}

QWidget* TShipDlg::buildArrDepPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ArrDepPage"));
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    struct Box {
        const char* caption;
        const char* hyper;
        const char* mother;
        const char* list;
    };
    const Box boxes[] = {{"Arrival Method", "ArrType1", "ArrType2", "ArrMom"},
                         {"Alternate Arrival Method", "AltArrType1", "AltArrType2", "AltArrMom"},
                         {"Departure Method", "DepType1", "DepType2", "DepMom"},
                         {"Alternate Departure Method", "AltDepType1", "AltDepType2", "AltDepMom"}};
    for (int i = 0; i < 4; ++i) {
        const Box& b = boxes[i];
        auto* group = newGroup(page, QString::fromLatin1(b.caption));
        auto* hyper = new QRadioButton(QStringLiteral("Hyperspace"), group);
        hyper->setObjectName(QString::fromLatin1(b.hyper));
        auto* mother = new QRadioButton(QStringLiteral("Mothership"), group);
        mother->setObjectName(QString::fromLatin1(b.mother));
        auto* list = NewPickList(group, QString::fromLatin1(b.list));
        list->setMinimumContentsLength(14);
        auto* g = new QVBoxLayout(group);
        g->setContentsMargins(8, 4, 8, 6);
        g->setSpacing(4);
        g->addWidget(hyper);
        g->addWidget(mother);
        g->addWidget(new QLabel(QStringLiteral("Mothership"), group));
        g->addWidget(list);
        hyperspace_[std::size_t(i)] = hyper;
        mothershipButton_[std::size_t(i)] = mother;
        mothership_[std::size_t(i)] = list;
        layout->addWidget(group, i / 2, i % 2);
    }
    layout->setRowStretch(2, 1);
    return page;
}

QWidget* TShipDlg::buildOrdersPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("OrdersPage"));

    auto* selectorBox = newGroup(page, QStringLiteral("Order Selector"));
    orderSelector_ = NewPickList(selectorBox, QStringLiteral("OrderSelector"));
    FillPickList(orderSelector_, {"Order 1", "Order 2", "Order 3"}, 0);
    auto* selectorLayout = new QHBoxLayout(selectorBox);
    selectorLayout->setContentsMargins(8, 4, 8, 6);
    selectorLayout->addWidget(new QLabel(QStringLiteral("Order Number"), selectorBox));
    selectorLayout->addWidget(orderSelector_, 1);

    auto* editor = newGroup(page, QStringLiteral("Order Editor"));
    orderList_ = NewPickList(editor, QStringLiteral("OrderList"));
    FillPickList(orderList_, ToItems(MV::OrderNames), 0);
    auto* ordBtn = newDotsButton(editor, "OrdBtn");
    orderHint_ = new QLabel(editor);
    orderHint_->setObjectName(QStringLiteral("OrderHintText"));
    orderHint_->setWordWrap(true);
    orderHint_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    orderHint_->setMinimumHeight(3 * orderHint_->fontMetrics().lineSpacing() + 8);
    orderHint_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    orderHint_->setMargin(3);
    ordSpeed_ = newNumberEdit(editor, "OrdSpeed");
    rep1_ = newNumberEdit(editor, "Rep1");
    rep2_ = newNumberEdit(editor, "Rep2");
    rep1Label_ = new QLabel(FromGameText(kInitialParam1Label), editor);
    rep1Label_->setObjectName(QStringLiteral("Rep1Label"));
    rep2Label_ = new QLabel(FromGameText(kInitialParam2Label), editor);
    rep2Label_->setObjectName(QStringLiteral("Rep2Label"));
    for (QLabel* l : {rep1Label_, rep2Label_}) {
        // Beside the wide target lists the first captions still take one line each.
        l->setMinimumWidth(l->sizeHint().width());
        l->setWordWrap(true);
    }
    // Each number sits before its caption, so long parameter captions have room.
    auto* editorLayout = new QGridLayout(editor);
    editorLayout->setContentsMargins(8, 4, 8, 6);
    editorLayout->setVerticalSpacing(4);
    auto* orderRow = new QHBoxLayout;
    orderRow->setSpacing(8);
    orderRow->addWidget(new QLabel(QStringLiteral("Order"), editor));
    orderRow->addLayout(withButton(orderList_, ordBtn), 1);
    editorLayout->addLayout(orderRow, 0, 0, 1, 2);
    editorLayout->addWidget(orderHint_, 1, 0, 1, 2);
    editorLayout->addWidget(ordSpeed_, 2, 0);
    editorLayout->addWidget(new QLabel(QStringLiteral("Percent of Full Speed"), editor), 2, 1);
    editorLayout->addWidget(rep1_, 3, 0);
    editorLayout->addWidget(rep1Label_, 3, 1);
    editorLayout->addWidget(rep2_, 4, 0);
    editorLayout->addWidget(rep2Label_, 4, 1);
    editorLayout->setColumnStretch(1, 1);
    for (QLineEdit* e : {ordSpeed_, rep1_, rep2_})
        e->setFixedWidth(48);

    auto* targetsBox = newGroup(page, QStringLiteral("Targets"));
    auto* targetsLayout = new QGridLayout(targetsBox);
    targetsLayout->setContentsMargins(8, 4, 8, 6);
    targetsLayout->setVerticalSpacing(3);
    for (int k = 0; k < 4; ++k) {
        auto* depend = NewPickList(targetsBox, QStringLiteral("OrdDepend%1").arg(k + 1));
        auto* param = NewPickList(targetsBox, QStringLiteral("TargParam%1").arg(k + 1));
        param->setMinimumContentsLength(14);
        targetsLayout->addWidget(new QLabel(QStringLiteral("Depends On"), targetsBox), 2 * k, 0);
        targetsLayout->addWidget(depend, 2 * k, 1);
        targetsLayout->addWidget(new QLabel(QStringLiteral("Target"), targetsBox), 2 * k + 1, 0);
        targetsLayout->addWidget(param, 2 * k + 1, 1);
        targets_[std::size_t(k)] =
            std::make_unique<TTriggerSelector>(depend, param, &snapshot_, std::string(kRawItemsPrefix));
        connect(depend, &QComboBox::currentIndexChanged, this, &TShipDlg::OrdDependChange);
    }
    targetsLayout->setColumnStretch(1, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(selectorBox);
    left->addWidget(editor);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(targetsBox);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(left, 5);
    layout->addLayout(right, 4);

    connect(orderSelector_, &QComboBox::currentIndexChanged, this, &TShipDlg::OrderSelectorChange);
    connect(orderList_, &QComboBox::currentIndexChanged, this, &TShipDlg::OrderChange);
    connect(ordBtn, &QPushButton::clicked, this, &TShipDlg::OrdBtnClick);
    return page;
}

QWidget* TShipDlg::buildNavigationPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("NavigationPage"));

    navGrid_ = new QTableWidget(TFlightGroup::kNumPoints, 3, page);
    navGrid_->setObjectName(QStringLiteral("NavGrid"));
    navGrid_->horizontalHeader()->hide();
    navGrid_->verticalHeader()->hide();
    navGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    navGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    navGrid_->setTabKeyNavigation(true);
    navGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    navGrid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    navGrid_->verticalHeader()->setMinimumSectionSize(kNavRowHeight);
    for (int c = 0; c < 3; ++c)
        navGrid_->setColumnWidth(c, kNavColumnWidth);
    for (int r = 0; r < TFlightGroup::kNumPoints; ++r) {
        navGrid_->setRowHeight(r, kNavRowHeight);
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            navGrid_->setItem(r, c, item);
        }
    }
    const int frame = 2 * navGrid_->frameWidth();
    navGrid_->setFixedSize(3 * kNavColumnWidth + frame, TFlightGroup::kNumPoints * kNavRowHeight + frame);

    // One check box beside each row of the grid.
    auto* checks = new QVBoxLayout;
    checks->setSpacing(0);
    checks->setContentsMargins(0, navGrid_->frameWidth(), 0, 0);
    for (int r = 0; r < TFlightGroup::kNumPoints; ++r) {
        auto* box = new QCheckBox(pointCaption(r), page);
        box->setObjectName(QStringLiteral("P%1").arg(r + 1));
        box->setFixedHeight(kNavRowHeight);
        points_[std::size_t(r)] = box;
        checks->addWidget(box);
    }
    checks->addStretch(1);

    auto* heads = new QHBoxLayout;
    heads->setSpacing(0);
    heads->setContentsMargins(navGrid_->frameWidth(), 0, 0, 0);
    for (const char* axis : {"X", "Y", "Z"}) {
        auto* l = new QLabel(QString::fromLatin1(axis), page);
        l->setAlignment(Qt::AlignCenter);
        l->setFixedWidth(kNavColumnWidth);
        heads->addWidget(l);
    }
    heads->addStretch(1);
    auto* gridColumn = new QVBoxLayout;
    gridColumn->setSpacing(2);
    gridColumn->addLayout(heads);
    gridColumn->addWidget(navGrid_);
    gridColumn->addStretch(1);

    auto* clear = new QPushButton(QStringLiteral("Clear All Pts"), page);
    clear->setObjectName(QStringLiteral("ClrNavBtn"));
    clear->setAutoDefault(false);
    auto* buttons = new QVBoxLayout;
    buttons->addSpacing(20);
    buttons->addWidget(clear);
    buttons->addStretch(1);

    auto* checkColumn = new QVBoxLayout;
    checkColumn->setSpacing(2);
    checkColumn->addSpacing(heads->sizeHint().height());
    checkColumn->addLayout(checks);

    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->addLayout(checkColumn);
    layout->addSpacing(8);
    layout->addLayout(gridColumn);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->addStretch(1);

    connect(clear, &QPushButton::clicked, this, &TShipDlg::ClrNavBtnClick);
    return page;
}

QWidget* TShipDlg::buildUnknownPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("UnknownPage"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    for (int i = 0; i < 21; ++i) {
        const int col = i / 7, row = i % 7;
        auto* edit = newNumberEdit(page, QStringLiteral("Unk%1").arg(i + 1).toLatin1().constData());
        edit->setFixedWidth(56);
        auto* label = new QLabel(QStringLiteral("Unknown %1").arg(i + 1), page);
        label->setBuddy(edit);
        grid->addWidget(label, row, 2 * col);
        grid->addWidget(edit, row, 2 * col + 1);
        unknown_[std::size_t(i)] = edit;
    }
    for (int col = 0; col < 2; ++col)
        grid->setColumnMinimumWidth(2 * col + 1, 56 + 24);
    grid->setColumnStretch(6, 1);
    grid->setRowStretch(7, 1);
    return page;
}

// ---- Loading and storing ---------------------------------------------------------------------

void TShipDlg::loadFlightGroup(const TFlightGroup& fg, const TriggerSnapshot& snapshot)
{
    snapshot_ = snapshot;
    loaded_ = fg;
    const ShipDialogValues v = LoadShipDialog(fg);

    setText(fgName_, v.fgName);
    setText(cargo_, v.cargo);
    setText(pilot_, v.pilot);
    setText(special_, v.special);
    setText(waves_, v.waves);
    setText(specShip_, v.specShip);
    randomSpShip_->setChecked(v.randomSpShip);
    RandomBoxClicked();
    FillPickList(shipType_, ToItems(MV::craftColumn(&MV::CraftType::dialogName)), v.shipType);
    setText(numShips_, v.numShips);
    FillPickList(skill_, ToItems(MV::PilotSkills), v.skill);
    FillPickList(form_, ToItems(MV::Formations), v.form);
    FillPickList(markings_, ToItems(MV::MarkingColors), v.markings);
    FillPickList(side_, std::vector<std::string>(snapshot_.iffNames.begin(), snapshot_.iffNames.end()), v.side);
    FillPickList(status_, ToItems(MV::ShipStatuses), v.status);
    FillPickList(missile_, ToItems(MV::Warheads), v.missile);
    FillPickList(beam_, ToItems(MV::Beams), v.beam);
    for (std::size_t g = 0; g < 4; ++g) {
        FillPickList(goalAmount_[g], ToItems(MV::GoalAmounts), v.goalAmount[g]);
        FillPickList(goalCondition_[g], ToItems(MV::GoalConditions), v.goalCondition[g]);
    }
    setText(bonusScore_, v.bonusScore);
    radio_->setChecked(v.radio);

    FillPickList(stop_, ToItems(MV::StopConditions), v.stop);
    departure_->load(v.departure.type, v.departure.variable);
    FillPickList(departPercent_, ToItems(MV::TriggerAmounts), v.departure.amount);
    FillPickList(departAction_, ToItems(MV::TriggerConditions), v.departure.condition);

    FillPickList(level_, ToItems(MV::ArrivalDifficulties), v.level);
    TTriggerSelector* arrivals[2] = {arrival1_.get(), arrival2_.get()};
    for (std::size_t i = 0; i < 2; ++i) {
        arrivals[i]->load(v.arrival[i].type, v.arrival[i].variable);
        FillPickList(arrPercent_[i], ToItems(MV::TriggerAmounts), v.arrival[i].amount);
        FillPickList(arrAction_[i], ToItems(MV::TriggerConditions), v.arrival[i].condition);
    }
    setText(min_, v.minutes);
    setText(sec_, v.seconds);
    (v.arrivalOr ? orButton_ : andButton_)->setChecked(true);

    for (std::size_t i = 0; i < 4; ++i) {
        FillPickList(mothership_[i], snapshot_.flightGroupLabels, v.mothership[i]);
        (v.byMothership[i] ? mothershipButton_[i] : hyperspace_[i])->setChecked(true);
    }

    orders_ = CopyOrders(fg);
    {
        const QSignalBlocker block(orderSelector_);
        orderSelector_->setCurrentIndex(0);
    }
    OrderSelectorChange();

    notebook_->setCurrentIndex(0);

    for (int p = 0; p < TFlightGroup::kNumPoints; ++p) {
        for (int axis = 0; axis < 3; ++axis)
            navGrid_->item(p, axis)->setText(FromGameText(v.nav[std::size_t(p)][std::size_t(axis)]));
        points_[std::size_t(p)]->setChecked(v.pointEnabled[std::size_t(p)]);
    }
    for (std::size_t i = 0; i < unknown_.size(); ++i)
        setText(unknown_[i], v.unknown[i]);

    ShipTypeChange();
}

ShipDialogValues TShipDlg::values() const
{
    ShipDialogValues v;
    v.fgName = text(fgName_);
    v.pilot = text(pilot_);
    v.cargo = text(cargo_);
    v.special = text(special_);
    v.specShip = text(specShip_);
    v.randomSpShip = randomSpShip_->isChecked();
    v.numShips = text(numShips_);
    v.waves = text(waves_);
    v.status = PickValue(status_);
    v.missile = PickValue(missile_);
    v.beam = PickValue(beam_);
    v.shipType = PickValue(shipType_);
    v.side = PickValue(side_);
    v.skill = PickValue(skill_);
    v.form = PickValue(form_);
    v.markings = PickValue(markings_);
    v.radio = radio_->isChecked();
    for (std::size_t g = 0; g < 4; ++g) {
        v.goalAmount[g] = PickValue(goalAmount_[g]);
        v.goalCondition[g] = PickValue(goalCondition_[g]);
    }
    v.bonusScore = text(bonusScore_);
    v.level = PickValue(level_);
    const TTriggerSelector* arrivals[2] = {arrival1_.get(), arrival2_.get()};
    for (std::size_t i = 0; i < 2; ++i) {
        v.arrival[i] = {PickValue(arrAction_[i]), arrivals[i]->type(), arrivals[i]->variable(),
                        PickValue(arrPercent_[i])};
    }
    v.arrivalOr = orButton_->isChecked();
    v.minutes = text(min_);
    v.seconds = text(sec_);
    v.stop = PickValue(stop_);
    v.departure = {PickValue(departAction_), departure_->type(), departure_->variable(), PickValue(departPercent_)};
    for (std::size_t i = 0; i < 4; ++i) {
        v.byMothership[i] = !hyperspace_[i]->isChecked();
        v.mothership[i] = PickValue(mothership_[i]);
    }
    v.orders = orders_;
    v.shownOrder = orderControls();
    v.orderSelector = orderSelector_->currentIndex();
    for (int p = 0; p < TFlightGroup::kNumPoints; ++p) {
        for (int axis = 0; axis < 3; ++axis)
            v.nav[std::size_t(p)][std::size_t(axis)] = ToGameText(navGrid_->item(p, axis)->text());
        v.pointEnabled[std::size_t(p)] = points_[std::size_t(p)]->isChecked();
    }
    for (std::size_t i = 0; i < unknown_.size(); ++i)
        v.unknown[i] = text(unknown_[i]);
    return v;
}

void TShipDlg::commitGridEdit()
{
    // A cell still being edited when OK is pressed counts with the text typed so far.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != navGrid_->viewport() && navGrid_->viewport()->isAncestorOf(focus))
        emit navGrid_->itemDelegate()->commitData(focus);
}

bool TShipDlg::checkEntries()
{
    commitGridEdit();
    const auto error = CheckShipDialog(values(), loaded_);
    if (!error)
        return true;
    ui().showError(this, FromGameText(error->text));
    if (error->field == ShipDialogError::Field::Coordinate) {
        notebook_->setCurrentWidget(navGrid_->parentWidget());
        navGrid_->setCurrentCell(error->row, error->column);
        navGrid_->setFocus();
    } else {
        notebook_->setCurrentWidget(bonusScore_->parentWidget()->parentWidget());
        bonusScore_->setFocus();
        bonusScore_->selectAll();
    }
    return false;
}

bool TShipDlg::storeFlightGroup(TFlightGroup& fg)
{
    if (!checkEntries())
        return false;
    StoreShipDialog(values(), fg);
    return true;
}

void TShipDlg::accept()
{
    if (checkEntries())
        QDialog::accept();
}

// ---- Order editor ----------------------------------------------------------------------------

OrderEditorValues TShipDlg::orderControls() const
{
    OrderEditorValues v;
    v.order = PickValue(orderList_);
    v.speed = text(ordSpeed_);
    v.rep1 = text(rep1_);
    v.rep2 = text(rep2_);
    for (std::size_t k = 0; k < 4; ++k) {
        v.targetType[k] = targets_[k]->type();
        v.target[k] = targets_[k]->variable();
    }
    return v;
}

void TShipDlg::showOrder(const OrderEditorValues& v)
{
    FillPickList(orderList_, ToItems(MV::OrderNames), v.order);
    setText(ordSpeed_, v.speed);
    setText(rep1_, v.rep1);
    setText(rep2_, v.rep2);
    for (std::size_t k = 0; k < 4; ++k)
        targets_[k]->load(v.targetType[k], v.target[k]);
    OrderChange();
}

void TShipDlg::OrderSelectorChange()
{
    showOrder(SwitchOrder(orders_, orderControls(), orderSelector_->currentIndex()));
}

void TShipDlg::OrderChange()
{
    const OrderLabels labels = OrderLabelsFor(PickValue(orderList_, -1));
    orderHint_->setText(FromGameText(labels.hint));
    rep1Label_->setText(FromGameText(labels.param1));
    rep2Label_->setText(FromGameText(labels.param2));
}

void TShipDlg::OrdBtnClick()
{
    TOrderSelDialog picker(this);
    if (ui().exec(picker) != QDialog::Accepted)
        return;
    if (const auto code = picker.orderCode()) {
        SelectPickValue(orderList_, *code);
        OrderChange();
    }
}

// ---- General page ----------------------------------------------------------------------------

void TShipDlg::RandomBoxClicked()
{
    specShip_->setEnabled(!randomSpShip_->isChecked());
}

void TShipDlg::ShipTypeChange()
{
    const StatusLabels labels = StatusLabelsFor(PickValue(shipType_, -1));
    const QSignalBlocker block(status_);
    const int position = status_->currentIndex();
    for (int i = 0; i < int(labels.items.size()) && i < status_->count(); ++i)
        status_->setItemText(i, FromGameText(labels.items[std::size_t(i)]));
    status_->setCurrentIndex(position);
    statusLabel_->setText(FromGameText(labels.caption));
}

void TShipDlg::ShipPickBtnClick()
{
    TShipPickDlg picker(this);
    if (ui().exec(picker) == QDialog::Accepted)
        SelectPickValue(shipType_, picker.pickedType());
    ShipTypeChange();
}

void TShipDlg::FormBtnClick()
{
    TFormSelDlg picker(this);
    picker.setFormation(PickValue(form_, -1));
    if (ui().exec(picker) == QDialog::Accepted && picker.formation() >= 0)
        SelectPickValue(form_, picker.formation());
}

// ---- Triggers --------------------------------------------------------------------------------

void TShipDlg::ArrivalDepend1Change()
{
    arrival1_->rebuild();
}

void TShipDlg::ArrivalDepend2Change()
{
    arrival2_->rebuild();
}

void TShipDlg::DepartDependChange()
{
    departure_->rebuild();
}

void TShipDlg::OrdDependChange()
{
    for (auto& t : targets_) {
        if (t->typeList() == sender())
            t->rebuild();
    }
}

// ---- Navigation and help ---------------------------------------------------------------------

void TShipDlg::ClrNavBtnClick()
{
    if (!ui().askYesNo(this, QStringLiteral("Confirmation"), QString::fromLatin1(kClearPointsQuestion)))
        return;
    for (auto* box : points_)
        box->setChecked(false);
    for (int r = 0; r < TFlightGroup::kNumPoints; ++r)
        for (int c = 0; c < 3; ++c)
            navGrid_->item(r, c)->setText(QStringLiteral("0.00"));
}

} // namespace vornak
