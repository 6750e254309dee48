// SPDX-License-Identifier: MIT
// The "General" page of the pilot window.
#include "pilot/ui/pilot_window.h"

#include "pilot/ui/pilot_controls.h"
#include "base/qt_text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <tuple>

namespace vornak {

using namespace pilot_ui;

// Builds a page of drop-down lists, number fields and accuracy labels, and ties its inputs to
// members of values_. Two tables pair controls with pointers to members, so one handler body
// serves a whole group. User input runs from the control through edit into values_, and
// refreshGeneral carries values back with filling_ set to keep the handlers quiet. The two
// calculate buttons change values without the user touching a field, so they go through
// recalculate, which asks first and then refreshes the page.
QWidget* PilotWindow::buildGeneralPage()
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
    // The bound repeats the length of lists, so a row added to the table needs a new bound here
    // too. The same holds for the loop over fields below.
    for (int i = 0; i < 4; ++i) {
        pilotGrid->addWidget(newCaptionLabel(text(lists[i].first), lists[i].second), i, 0);
        pilotGrid->addWidget(lists[i].second, i, 1);
    }
    pilotGrid->setColumnStretch(1, 1);

    score_ = newNumberEdit(nullptr, QStringLiteral("Score"), kWidestNumber);
    skill_ = newNumberEdit(nullptr, QStringLiteral("Skill"), kWidestNumber);
    kills_ = newNumberEdit(nullptr, QStringLiteral("Kills"), kWidestNumber);
    captures_ = newNumberEdit(nullptr, QStringLiteral("Captures"), kWidestNumber);
    craftLost_ = newNumberEdit(nullptr, QStringLiteral("CraftLost"), kWidestNumber);
    auto* calcScore = newButton(nullptr, QStringLiteral("CalcScoreBtn"), QStringLiteral("Calculate Total Score..."));
    auto* calcKills = newButton(nullptr, QStringLiteral("CalcKillsBtn"), QStringLiteral("Calculate Total Kills..."));
    auto* scores = new QGroupBox(QStringLiteral("Scores"));
    scores->setObjectName(QStringLiteral("GroupBox2"));
    auto* scoreGrid = new QGridLayout(scores);
    const std::pair<const char*, QLineEdit*> fields[] = {{"Total Score", score_},
                                                         {"Skill", skill_},
                                                         {"Total Kills", kills_},
                                                         {"Captures", captures_},
                                                         {"Craft Lost", craftLost_}};
    for (int i = 0; i < 5; ++i) {
        scoreGrid->addWidget(newCaptionLabel(text(fields[i].first), fields[i].second), i, 0);
        scoreGrid->addWidget(fields[i].second, i, 1);
    }
    // Row 5 holds no widget and only keeps a gap between the fields in rows 0 to 4 and the buttons
    // in rows 6 and 7. Row 8 is empty as well and takes the spare height, so the rows above stay
    // together at the top.
    scoreGrid->setRowMinimumHeight(5, 4);
    scoreGrid->addWidget(calcScore, 6, 0, 1, 2);
    scoreGrid->addWidget(calcKills, 7, 0, 1, 2);
    scoreGrid->setRowStretch(8, 1);

    laserHits_ = newNumberEdit(nullptr, QStringLiteral("LaserHits"), kWidestNumber);
    laserShots_ = newNumberEdit(nullptr, QStringLiteral("LaserShots"), kWidestNumber);
    laserPct_ = newValueLabel(nullptr, QStringLiteral("LaserPct"), QStringLiteral("= 10000%"));
    missileHits_ = newNumberEdit(nullptr, QStringLiteral("MissileHits"), kWidestNumber);
    missileShots_ = newNumberEdit(nullptr, QStringLiteral("MissileShots"), kWidestNumber);
    missilePct_ = newValueLabel(nullptr, QStringLiteral("MissilePct"), QStringLiteral("= 10000%"));
    auto* accuracy = new QGroupBox(QStringLiteral("Accuracy"));
    accuracy->setObjectName(QStringLiteral("GroupBox3"));
    auto* accuracyGrid = new QGridLayout(accuracy);
    accuracyGrid->addWidget(newCaptionLabel(QStringLiteral("Lasers"), laserHits_), 0, 0);
    accuracyGrid->addWidget(laserHits_, 0, 1);
    accuracyGrid->addWidget(newCaptionLabel(QStringLiteral("for"), laserShots_), 0, 2);
    accuracyGrid->addWidget(laserShots_, 0, 3);
    accuracyGrid->addWidget(laserPct_, 0, 4);
    accuracyGrid->addWidget(newCaptionLabel(QStringLiteral("Missiles"), missileHits_), 1, 0);
    accuracyGrid->addWidget(missileHits_, 1, 1);
    accuracyGrid->addWidget(newCaptionLabel(QStringLiteral("for"), missileShots_), 1, 2);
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
    const std::tuple<QComboBox*, PilotListValue PilotWindowValues::*, const char*> bound[] = {
        {status_, &PilotWindowValues::Status, "Status"},
        {rank_, &PilotWindowValues::Rank, "Rank"},
        {difficulty_, &PilotWindowValues::Difficulty, "Difficulty"},
        {order_, &PilotWindowValues::Order, "Secret Order"}};
    // bindList copies the member pointer and the name into its handler, so the local table may go
    // away when this method returns. Its handler passes kEachStep where the text fields below pass
    // an id of their own.
    for (const auto& [combo, value, name] : bound)
        bindList(combo, value, name);
    const std::tuple<QLineEdit*, std::string PilotWindowValues::*, const char*> texts[] = {
        {score_, &PilotWindowValues::Score, "Score"},
        {skill_, &PilotWindowValues::Skill, "Skill"},
        {kills_, &PilotWindowValues::Kills, "Kills"},
        {captures_, &PilotWindowValues::Captures, "Captures"},
        {craftLost_, &PilotWindowValues::CraftLost, "Craft Lost"},
        {laserHits_, &PilotWindowValues::LaserHits, "Laser Hits"},
        {laserShots_, &PilotWindowValues::LaserShots, "Laser Shots"},
        {missileHits_, &PilotWindowValues::MissileHits, "Missile Hits"},
        {missileShots_, &PilotWindowValues::MissileShots, "Missile Shots"}};
    // Ids follow the order of the table: Score gets kGeneralFields, Craft Lost kGeneralFields + 4
    // and Missile Shots kGeneralFields + 8. Moving or inserting an entry therefore shifts the ids
    // after it, and the nine ids must not run into the range of another page.
    int fieldId = kGeneralFields;
    // The captures copy the member pointer and the name, because the table is local and the
    // handler outlives it. The id is taken once, when the handler is made, and not at each
    // keystroke.
    for (const auto& [line, field, name] : texts)
        connect(line, &QLineEdit::textChanged, this,
                [this, field = field, name = name, id = fieldId++](const QString& t) {
                    // setText on a line edit emits textChanged just as typing does, so without
                    // this test a refresh would be stored as an edit.
                    if (filling_)
                        return;
                    edit(name, id, [&](PilotWindowValues& f) { f.*field = toGameText(t); });
                    // This runs for all nine fields and not just hits and shots. It must follow
                    // the edit, since the percentages are computed from values_ and not from the
                    // text on display.
                    refreshAccuracy();
                });
    connect(calcScore, &QPushButton::clicked, this, &PilotWindow::CalcScoreBtnClick);
    connect(calcKills, &QPushButton::clicked, this, &PilotWindow::CalcKillsBtnClick);
    return page;
}

// Runs one calculation over the form after a yes to the question; any other answer leaves the
// values as they were. The refresh is needed because edit does not update the controls itself, and
// here the user has not typed the new numbers into them.
void PilotWindow::recalculate(const char* question, const char* undoText,
                               const std::function<void(PilotWindowValues&)>& calculate)
{
    if (!confirmed(question))
        return;
    edit(undoText, kEachStep, calculate);
    refresh(PilotPart::General);
}

void PilotWindow::CalcScoreBtnClick()
{
    // The lambda reads the document when it is called, which is after the question has been
    // answered. The total is calculated from both the regular data and the items now chosen on the
    // pages.
    recalculate(kCalculateScoreQuestion, "Calculate Total Score",
                [this](PilotWindowValues& v) { v.CalculateTotalScore(doc_->regular(), doc_->items()); });
}

void PilotWindow::CalcKillsBtnClick()
{
    // Unlike the score, the kills are calculated from the regular data alone, so the chosen items
    // play no part.
    recalculate(kCalculateKillsQuestion, "Calculate Total Kills",
                [this](PilotWindowValues& v) { v.CalculateTotalKills(doc_->regular()); });
}

void PilotWindow::refreshGeneral()
{
    // setItems empties a combo box before filling it, which emits index -1, and the first entry
    // added then makes index 0 current. Without the flag, bindList's handlers would pick both as
    // if the user had chosen them. The former value of filling_ comes back when the method ends,
    // so a refresh nested in another does not clear it early.
    const QScopedValueRollback<bool> f(filling_, true);
    setItems(status_, values_.Status);
    setItems(rank_, values_.Rank);
    setItems(difficulty_, values_.Difficulty);
    setItems(order_, values_.Order);
    // setText leaves a field alone when its text already matches, so a refresh during typing does
    // not move the cursor.
    setText(score_, values_.Score);
    setText(skill_, values_.Skill);
    setText(kills_, values_.Kills);
    setText(captures_, values_.Captures);
    setText(craftLost_, values_.CraftLost);
    setText(laserHits_, values_.LaserHits);
    setText(laserShots_, values_.LaserShots);
    setText(missileHits_, values_.MissileHits);
    setText(missileShots_, values_.MissileShots);
    refreshAccuracy();
}

// Sets only labels, which have no handlers here, so it needs no filling_ flag and can be called
// straight from a typing handler.
void PilotWindow::refreshAccuracy()
{
    laserPct_->setText(fromGameText(values_.LaserPct()));
    missilePct_->setText(fromGameText(values_.MissilePct()));
}

} // namespace vornak
