// SPDX-License-Identifier: MIT
// The pilot window driven as a user drives it: through its controls, found by name.
#include "pilot/ui/pilot_window.h"

#include "app/ui/main_window.h"
#include "base/settings.h"
#include "support/scripted_ui.h"
#include "support/testutil.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QUndoStack>

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace vornak {
namespace {

// Only read from; tests that save do so in their own scratch folder.
const std::filesystem::path kRusty = testutil::testData() / "pilots" / "RUSTY.tfr";

QString qs(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

// findChild looks through all levels below the window and matches type as well as name, so a
// control of the wrong kind is also reported as absent. It throws because the ASSERT macros work
// only in functions that return void; GoogleTest turns the exception into a failure of the running
// test.
template <class T>
T* control(const QWidget& window, const QString& name)
{
    T* c = window.findChild<T*>(name);
    if (!c)
        throw std::runtime_error("no control " + name.toStdString());
    return c;
}

QLineEdit* edit(const QWidget& w, const char* name) { return control<QLineEdit>(w, name); }
QComboBox* combo(const QWidget& w, const char* name) { return control<QComboBox>(w, name); }
QListWidget* list(const QWidget& w, const char* name) { return control<QListWidget>(w, name); }
// Takes a QString, as the boxes are numbered and their names are put together in loops, such as
// Msn1 to Msn8.
QCheckBox* box(const QWidget& w, const QString& name) { return control<QCheckBox>(w, name); }
QTableWidget* grid(const QWidget& w, const char* name) { return control<QTableWidget>(w, name); }
QString labelText(const QWidget& w, const char* name) { return control<QLabel>(w, name)->text(); }
QAction* menuItem(const QWidget& w, const char* name) { return control<QAction>(w, name); }

// Uses EXPECT because a function with a return value cannot use ASSERT; after a failed parse the
// test goes on and reports more failures.
PilotFile documentOf(const std::vector<std::uint8_t>& bytes)
{
    PilotFile doc;
    EXPECT_EQ(parsePilotFile(bytes, doc).error, "");
    return doc;
}

// GoogleTest builds a new fixture for each test, so every one starts with an empty scratch folder
// and its own settings, and files saved by one test are never seen by another.
class PilotWindowTest : public ::testing::Test {
protected:
    // A window showing a copy of RUSTY.tfr from the scratch folder.
    std::unique_ptr<PilotWindow> openRusty()
    {
        testutil::writeBytes(dir / "rusty.tfr", original);
        auto w = std::make_unique<PilotWindow>(settings);
        EXPECT_EQ(w->loadDocument(qs(dir / "rusty.tfr")), "");
        return w;
    }
    // Saving goes through the window and the bytes are read back from disk, so a comparison covers
    // the whole path from control to file. Calls without a name write the same file again, and the
    // window then belongs to that file.
    std::vector<std::uint8_t> saveAndRead(PilotWindow& w, const char* name = "saved.tfr")
    {
        EXPECT_EQ(w.saveDocument(qs(dir / name)), "");
        return testutil::readBytes(dir / name);
    }

    testutil::ScratchDir dir;
    // Tests build their windows as locals or give them to a local parent, so the windows are gone
    // before these settings, a fixture member, are destroyed.
    AppSettings settings;
    const std::vector<std::uint8_t> original = testutil::readBytes(kRusty);
    // Must stay below original: members are initialised in the order of their declaration, and
    // this one parses those bytes.
    const PilotFile rusty = documentOf(original);
};

TEST_F(PilotWindowTest, IsThePilotDocumentKindWithItsMenuPagesAndTexts)
{
    PilotWindow w(settings);
    EXPECT_EQ(w.helpContext(), 377);
    EXPECT_EQ(w.defaultExtension(), ".tfr");
    const QList<QMenu*> menus = w.documentMenus();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0]->title(), "&Pilot");
    QStringList items;
    for (QAction* a : menus[0]->actions())
        items << a->text();
    EXPECT_EQ(items, QStringList({"&Swap Regular and Backup Data...", "Clear All Data..."}));

    auto* notebook = control<QTabWidget>(w, "TabbedNotebook1");
    QStringList pages;
    for (int i = 0; i < notebook->count(); ++i)
        pages << notebook->tabText(i);
    EXPECT_EQ(pages, QStringList({"General", "Training", "Chamber", "Battles", "Ships"}));

    // Every control of every page, by name and kind.
    const std::pair<const char*, const char*> controls[] = {
        {"Status", "QComboBox"},        {"Rank", "QComboBox"},           {"Difficulty", "QComboBox"},
        {"Order", "QComboBox"},         {"Score", "QLineEdit"},          {"Skill", "QLineEdit"},
        {"Kills", "QLineEdit"},         {"Captures", "QLineEdit"},       {"CraftLost", "QLineEdit"},
        {"CalcScoreBtn", "QPushButton"}, {"CalcKillsBtn", "QPushButton"}, {"LaserHits", "QLineEdit"},
        {"LaserShots", "QLineEdit"},    {"LaserPct", "QLabel"},          {"MissileHits", "QLineEdit"},
        {"MissileShots", "QLineEdit"},  {"MissilePct", "QLabel"},        {"TrainShipSel", "QListWidget"},
        {"TrainScore", "QLineEdit"},    {"TrainLevel", "QListWidget"},   {"TrainPatch", "QLabel"},
        {"ChamberShipSel", "QListWidget"}, {"ChamberGrid", "QTableWidget"}, {"ChamberMedal", "QLabel"},
        {"BattleSel", "QListWidget"},   {"BattleStatus", "QComboBox"},   {"LastMsnComplete", "QComboBox"},
        {"BattleGrid", "QTableWidget"}, {"ShipKillsSel", "QListWidget"}, {"NumKills", "QLineEdit"},
        {"TotalShipsDestroyed", "QLabel"}};
    // Looks controls up as plain widgets first, so that a missing name and a wrong kind give
    // different messages.
    for (const auto& [name, kind] : controls) {
        QWidget* c = w.findChild<QWidget*>(name);
        ASSERT_NE(c, nullptr) << name;
        // inherits also accepts derived classes, so a control may be a specialised subclass of the
        // kind named here.
        EXPECT_TRUE(c->inherits(kind)) << name;
    }

    // The texts of labels, group boxes and buttons go into one pool: the check is that each
    // caption exists somewhere in the window, not on which page. The whole text must match,
    // trailing blanks included.
    QStringList captions;
    for (auto* l : w.findChildren<QLabel*>())
        captions << l->text();
    for (auto* g : w.findChildren<QGroupBox*>())
        captions << g->title();
    for (auto* b : w.findChildren<QPushButton*>())
        captions << b->text();
    for (const char* c :
         {"Pilot Data", "Status", "Rank", "Difficulty", "Secret Order", "Scores", "Total Score", "Skill",
          "Total Kills", "Captures", "Craft Lost", "Calculate Total Score...", "Calculate Total Kills...", "Accuracy",
          "Lasers", "for", "Missiles", "Ship to edit training records for:", "Training Score",
          "Highest Level Completed:", "Training Patch Recieved:  ", "Ship", "Combat Medallion:",
          "Last Mission Complete", "Ship Type", "Number Destroyed", "Total Ships Destroyed:"})
        EXPECT_TRUE(captions.contains(QString::fromLatin1(c))) << c;

    for (int m = 1; m <= 8; ++m) {
        EXPECT_EQ(box(w, QString("Msn%1").arg(m))->text(), "Completed");
        EXPECT_EQ(box(w, QString("Sec%1").arg(m))->text(), "Sec");
        // Only the first bonus box has a number in its caption, although all eight have one in
        // their names.
        EXPECT_EQ(box(w, QString("Bon%1").arg(m))->text(), m == 1 ? "Bon1" : "Bon");
    }
    for (const char* name : {"ChamberGrid", "BattleGrid"}) {
        QTableWidget* g = grid(w, name);
        // Nine rows are one heading row and eight missions. This has to be an ASSERT, because
        // item() returns null outside the grid and the lines below would follow that pointer.
        ASSERT_EQ(g->rowCount(), 9);
        ASSERT_EQ(g->columnCount(), 2);
        EXPECT_EQ(g->item(0, 1)->text(), "Score");
        // Row r belongs to mission r, while the record counts missions from 0: row r of the grid
        // is index r - 1 there.
        for (int r = 1; r <= 8; ++r) {
            EXPECT_EQ(g->item(r, 0)->text(), QString("Mission %1").arg(r));
            EXPECT_FALSE(g->item(r, 0)->flags() & Qt::ItemIsEditable);
            EXPECT_TRUE(g->item(r, 1)->flags() & Qt::ItemIsEditable);
        }
    }
    EXPECT_EQ(list(w, "TrainShipSel")->count(), 12);
    // The craft at the end of the list has no name, and its number counts from 1, so row 11 reads
    // 12.
    EXPECT_EQ(list(w, "ChamberShipSel")->item(11)->text(), "No Ship (12)");
    EXPECT_EQ(list(w, "BattleSel")->count(), 20);
    // The record has 70 kill counters, but the last one has no entry in the list.
    EXPECT_EQ(list(w, "ShipKillsSel")->count(), 69);
    EXPECT_EQ(list(w, "ShipKillsSel")->item(68)->text(), "X/7 Factory Station");
}

TEST_F(PilotWindowTest, ShowsTheLoadedPilot)
{
    auto w = openRusty();
    EXPECT_TRUE(w->hasFile());
    EXPECT_FALSE(w->isModified());
    EXPECT_EQ(w->windowTitle(), qs(dir / "rusty.tfr"));

    EXPECT_EQ(combo(*w, "Status")->currentText(), "Alive");
    EXPECT_EQ(combo(*w, "Rank")->currentText(), "Lieutenant");
    EXPECT_EQ(combo(*w, "Difficulty")->currentText(), "Easy");
    EXPECT_EQ(combo(*w, "Order")->currentText(), "In The Second Circle");
    EXPECT_EQ(combo(*w, "Order")->count(), 10);
    EXPECT_EQ(edit(*w, "Score")->text(), "78781");
    EXPECT_EQ(edit(*w, "Skill")->text(), "19695");
    EXPECT_EQ(edit(*w, "Kills")->text(), "44");
    EXPECT_EQ(edit(*w, "CraftLost")->text(), "0");
    EXPECT_EQ(edit(*w, "LaserHits")->text(), "351");
    EXPECT_EQ(edit(*w, "LaserShots")->text(), "629");
    EXPECT_EQ(labelText(*w, "LaserPct"), "= 56%");
    EXPECT_EQ(edit(*w, "MissileHits")->text(), "20");
    EXPECT_EQ(edit(*w, "MissileShots")->text(), "22");
    EXPECT_EQ(labelText(*w, "MissilePct"), "= 91%");

    EXPECT_EQ(list(*w, "TrainShipSel")->currentRow(), 0);
    EXPECT_EQ(edit(*w, "TrainScore")->text(), "21020");
    EXPECT_EQ(list(*w, "TrainLevel")->currentItem()->text(), "Level 6");
    EXPECT_EQ(labelText(*w, "TrainPatch"), "Yes");

    EXPECT_EQ(list(*w, "ChamberShipSel")->currentRow(), 0);
    // m counts as the record does, so the grid row is m + 1 past the heading and the box name is m
    // + 1 as well. The first four missions are completed, which is what earns the Gold below.
    for (int m = 0; m < 8; ++m) {
        EXPECT_EQ(grid(*w, "ChamberGrid")->item(m + 1, 1)->text(),
                  QString::number(rusty.Regular.ChamberScores(0, m)));
        EXPECT_EQ(box(*w, QString("Msn%1").arg(m + 1))->isChecked(), m < 4);
    }
    EXPECT_EQ(labelText(*w, "ChamberMedal"), "Gold");

    EXPECT_EQ(list(*w, "BattleSel")->currentRow(), 0);
    EXPECT_EQ(combo(*w, "BattleStatus")->currentText(), "Completed");
    EXPECT_EQ(combo(*w, "LastMsnComplete")->currentText(), "Mission 6");
    EXPECT_EQ(grid(*w, "BattleGrid")->item(1, 1)->text(), "14733");
    EXPECT_EQ(grid(*w, "BattleGrid")->item(6, 1)->text(), "10272");
    const bool secondary[8] = {true, true, false, true, true, true, false, false};   // 59
    for (int m = 0; m < 8; ++m) {
        EXPECT_EQ(box(*w, QString("Sec%1").arg(m + 1))->isChecked(), secondary[m]) << m;
        EXPECT_FALSE(box(*w, QString("Bon%1").arg(m + 1))->isChecked());
    }

    EXPECT_EQ(list(*w, "ShipKillsSel")->currentRow(), 0);
    EXPECT_EQ(edit(*w, "NumKills")->text(), "1");
    EXPECT_EQ(labelText(*w, "TotalShipsDestroyed"), "26");

    // Other items show once chosen.
    list(*w, "TrainShipSel")->setCurrentRow(7);
    // Score 0 with Level 2 shows that the two fields are independent; the patch depends on the
    // level alone, which is below 6 here.
    EXPECT_EQ(edit(*w, "TrainScore")->text(), "0");
    EXPECT_EQ(list(*w, "TrainLevel")->currentItem()->text(), "Level 2");
    EXPECT_EQ(labelText(*w, "TrainPatch"), "No");
    list(*w, "ChamberShipSel")->setCurrentRow(5);
    EXPECT_EQ(labelText(*w, "ChamberMedal"), "None");
    list(*w, "ShipKillsSel")->setCurrentRow(16);
    EXPECT_EQ(edit(*w, "NumKills")->text(), "8");
    // Showing other items fills many controls from code; none of that may be taken for a change by
    // the user.
    EXPECT_FALSE(w->isModified());
}

// One edit made through the controls, and what it changes in the regular record.
struct Edit {
    // Goes into the trace of a failure, as the rows share one loop.
    const char* what;
    std::function<void(PilotWindow&)> make;
    // Makes the same change directly in a copy of the parsed pilot. The whole saved file is then
    // compared with it, so a stray change in another field, or in the backup record, fails too.
    std::function<void(PilotRecord&)> expect;
};

TEST_F(PilotWindowTest, EachEditSavesOnlyItsOwnBytes)
{
    const Edit edits[] = {
        {"rank", [](PilotWindow& w) { combo(w, "Rank")->setCurrentIndex(4); },
         [](PilotRecord& p) { p.setRank(4); }},
        {"secret order", [](PilotWindow& w) { combo(w, "Order")->setCurrentIndex(9); },
         [](PilotRecord& p) { p.setSecretOrder(9); }},
        {"skill keeps its low 16 bits", [](PilotWindow& w) { edit(w, "Skill")->setText("70000"); },
         [](PilotRecord& p) { p.setSkill(70000 & 0xFFFF); }},
        {"negative score", [](PilotWindow& w) { edit(w, "Score")->setText("-12"); },
         [](PilotRecord& p) { p.setScore(-12); }},
        {"shots that are not a number", [](PilotWindow& w) { edit(w, "LaserShots")->setText("abc"); },
         [](PilotRecord& p) { p.setLaserShots(0); }},
        {"captures and craft lost",
         [](PilotWindow& w) {
             // Two edits in one row, to see that the second does not undo or overwrite the first.
             // 65535 is the largest value the field can hold.
             edit(w, "Captures")->setText("3");
             edit(w, "CraftLost")->setText("65535");
         },
         [](PilotRecord& p) {
             p.setCaptures(3);
             p.setCraftLost(65535);
         }},
        {"training craft left for another",
         [](PilotWindow& w) {
             list(w, "TrainShipSel")->setCurrentRow(2);
             edit(w, "TrainScore")->setText("999");
             list(w, "TrainLevel")->setCurrentRow(7);
             // Moving to another craft refills the same controls with that craft's values; the
             // score and level typed for craft 2 must be in the record by then, and craft 0 must
             // not receive them.
             list(w, "TrainShipSel")->setCurrentRow(0);
         },
         [](PilotRecord& p) {
             p.setTrainingScores(2, 999);
             p.setTrainingLevels(2, 7);
         }},
        {"training craft still current at save",
         [](PilotWindow& w) {
             // Craft 3 stays current until the save, so its score has to reach the file without
             // the help of a change of item.
             list(w, "TrainShipSel")->setCurrentRow(3);
             edit(w, "TrainScore")->setText("5");
         },
         [](PilotRecord& p) { p.setTrainingScores(3, 5); }},
        {"chamber craft",
         [](PilotWindow& w) {
             list(w, "ChamberShipSel")->setCurrentRow(5);
             // The eighth box is mission index 7, and grid row 3 is mission index 2, as the
             // expected record below shows.
             box(w, "Msn8")->setChecked(true);
             grid(w, "ChamberGrid")->item(3, 1)->setText("1234");
         },
         [](PilotRecord& p) {
             p.setChamberComplete(5, 7, 1);
             p.setChamberScores(5, 2, 1234);
         }},
        {"battle",
         [](PilotWindow& w) {
             list(w, "BattleSel")->setCurrentRow(1);
             combo(w, "BattleStatus")->setCurrentIndex(2);
             combo(w, "LastMsnComplete")->setCurrentIndex(3);
             grid(w, "BattleGrid")->item(8, 1)->setText("-1");
             // The third box is bit 2, value 4, and the first bonus box is bit 0, value 1. Each
             // set of eight boxes shares one byte, so setting one must keep the other bits as they
             // were.
             box(w, "Sec3")->setChecked(true);
             box(w, "Bon1")->setChecked(true);
             // Leaves the edited battle for the last one, which must come out of the save
             // unchanged.
             list(w, "BattleSel")->setCurrentRow(19);
         },
         [](PilotRecord& p) {
             p.setBattleStatus(1, 2);
             p.setLastMsnComplete(1, 3);
             p.setBattleScores(1, 7, -1);
             p.setBattleSecondary(1, 0x04);
             p.setBattleBonus(1, 0x01);
         }},
        {"secondary goal unticked", [](PilotWindow& w) { box(w, "Sec1")->setChecked(false); },
         [](PilotRecord& p) { p.setBattleSecondary(0, 59 & ~1); }},
        {"kill counter",
         [](PilotWindow& w) {
             list(w, "ShipKillsSel")->setCurrentRow(16);
             edit(w, "NumKills")->setText("9");
         },
         [](PilotRecord& p) { p.setShipKills(16, 9); }},
        {"grid cell saved while it is still being edited",
         [](PilotWindow& w) {
             QTableWidget* g = grid(w, "BattleGrid");
             g->setCurrentCell(2, 1);
             // Opens the cell's in-place editor, a QLineEdit that exists only while the cell is
             // being edited. The text in it has not yet been committed to the cell.
             g->editItem(g->item(2, 1));
             auto* editor = g->findChild<QLineEdit*>();
             // Inside a lambda ASSERT leaves only the lambda; the loop below then goes on and
             // reports further mismatches for this row.
             ASSERT_NE(editor, nullptr);
             editor->setText("77");
             // setText alone does not send textEdited, which Qt keeps for typing by the user, so
             // the signal is sent by hand to act as a key press would.
             emit editor->textEdited("77");
         },
         [](PilotRecord& p) { p.setBattleScores(0, 1, 77); }},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        // Each row gets its own window on a new copy of the file, so that edits do not pile up and
        // each comparison starts from the same pilot.
        auto w = openRusty();
        e.make(*w);
        EXPECT_TRUE(w->isModified());
        PilotFile expected = rusty;
        e.expect(expected.Regular);
        EXPECT_EQ(saveAndRead(*w), pilotFileBytes(expected));
        // The save makes the current state the clean one, so the changed mark goes.
        EXPECT_FALSE(w->isModified());
    }
}

TEST_F(PilotWindowTest, NoToAQuestionChangesNothing)
{
    const std::pair<std::function<void(PilotWindow&)>, const char*> commands[] = {
        {[](PilotWindow& w) { control<QPushButton>(w, "CalcScoreBtn")->click(); }, kCalculateScoreQuestion},
        {[](PilotWindow& w) { control<QPushButton>(w, "CalcKillsBtn")->click(); }, kCalculateKillsQuestion},
        {[](PilotWindow& w) { menuItem(w, "SwapRegularandBackupData1")->trigger(); }, kSwapQuestion},
        {[](PilotWindow& w) { menuItem(w, "ClearAllData1")->trigger(); }, kClearQuestion},
    };
    for (const auto& [command, question] : commands) {
        SCOPED_TRACE(question);
        testutil::ScriptedUi ui;
        // Answers the next yes/no question with No. Without a scripted answer a real message box
        // would need a user at the screen.
        ui.yesNo = {false};
        auto w = openRusty();
        command(*w);
        // Exactly one question was asked. ASSERT protects the access to the first entry below.
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].caption, "Confirmation");
        EXPECT_EQ(ui.shown[0].text, QString::fromLatin1(question));
        EXPECT_FALSE(w->isModified());
        EXPECT_EQ(edit(*w, "Score")->text(), "78781");
        EXPECT_EQ(edit(*w, "Kills")->text(), "44");
        // The saved bytes are the final proof: even a change that no control shows would be found
        // here.
        EXPECT_EQ(saveAndRead(*w), original);
    }
}

TEST_F(PilotWindowTest, RecalculationsFillTheirFieldsOnYes)
{
    testutil::ScriptedUi ui;
    auto w = openRusty();
    // A training score typed but not yet stored does not count: the total is of the stored scores.
    edit(*w, "TrainScore")->setText("0");
    // The typed 0 has already marked the pilot as changed. Calling the present state clean makes
    // the later isModified check speak for the recalculation alone.
    w->undoStack()->setClean();
    ui.yesNo = {true, true};
    control<QPushButton>(*w, "CalcScoreBtn")->click();
    // Compared with the total of the untouched fixture, so the typed 0 must have been left out of
    // the sum.
    EXPECT_EQ(edit(*w, "Score")->text(), QString::number(totalScore(rusty.Regular)));
    EXPECT_TRUE(w->isModified());
    control<QPushButton>(*w, "CalcKillsBtn")->click();
    // The sum of the counters replaces the stored 44.
    EXPECT_EQ(edit(*w, "Kills")->text(), "26");

    PilotFile expected = rusty;
    expected.Regular.setScore(totalScore(rusty.Regular));
    expected.Regular.setKills(26);
    // Left out of the total, the typed 0 is still an edit of the record and is saved with the
    // rest.
    expected.Regular.setTrainingScores(0, 0);
    EXPECT_EQ(saveAndRead(*w), pilotFileBytes(expected));

    // Nothing to change: the field already holds the total, so the pilot stays unmodified.
    ui.yesNo = {true};
    control<QPushButton>(*w, "CalcKillsBtn")->click();
    // The save above made the pilot clean, and the counters still add up to the 26 already in the
    // field, so answering Yes leaves no step behind.
    EXPECT_FALSE(w->isModified());
}

TEST_F(PilotWindowTest, SwapShowsTheBackupAndTwiceRestoresTheFile)
{
    testutil::ScriptedUi ui;
    auto w = openRusty();
    // Leaves the first battle, so that the return to row 0 after the swap can be seen.
    list(*w, "BattleSel")->setCurrentRow(4);
    ui.yesNo = {true};
    menuItem(*w, "SwapRegularandBackupData1")->trigger();
    EXPECT_TRUE(w->isModified());
    EXPECT_EQ(edit(*w, "Score")->text(), "68509");
    EXPECT_EQ(edit(*w, "Skill")->text(), "17127");
    EXPECT_EQ(combo(*w, "Order")->currentText(), "A First Initiate");
    EXPECT_EQ(list(*w, "BattleSel")->currentRow(), 0);
    EXPECT_EQ(combo(*w, "BattleStatus")->currentText(), "In Progress");
    // The braces fill Regular first and Backup second, so this is the file with its halves
    // exchanged.
    EXPECT_EQ(saveAndRead(*w, "swapped.tfr"), pilotFileBytes({rusty.Backup, rusty.Regular}));

    ui.yesNo = {true};
    menuItem(*w, "SwapRegularandBackupData1")->trigger();
    EXPECT_EQ(saveAndRead(*w), original);

    // What is on display goes into the exchange.
    edit(*w, "Skill")->setText("1");
    ui.yesNo = {true};
    menuItem(*w, "SwapRegularandBackupData1")->trigger();
    PilotFile expected{rusty.Backup, rusty.Regular};
    // The edit was made to the regular record, which is the backup after the exchange; the 1
    // therefore has to turn up in that half.
    expected.Backup.setSkill(1);
    EXPECT_EQ(saveAndRead(*w), pilotFileBytes(expected));
}

TEST_F(PilotWindowTest, ClearAllDataEmptiesTheRegularPilotOnly)
{
    testutil::ScriptedUi ui;
    auto w = openRusty();
    // Leaves counter 0, so that the row check below proves that clearing goes back to the first
    // item.
    list(*w, "ShipKillsSel")->setCurrentRow(16);
    ui.yesNo = {true};
    menuItem(*w, "ClearAllData1")->trigger();
    EXPECT_TRUE(w->isModified());
    EXPECT_EQ(edit(*w, "Score")->text(), "0");
    EXPECT_EQ(combo(*w, "Rank")->currentText(), "Flight Cadet");
    EXPECT_EQ(list(*w, "ShipKillsSel")->currentRow(), 0);
    EXPECT_EQ(labelText(*w, "TotalShipsDestroyed"), "0");
    EXPECT_EQ(labelText(*w, "ChamberMedal"), "None");
    // Only the regular half is emptied; the backup must come through byte for byte.
    EXPECT_EQ(saveAndRead(*w), pilotFileBytes({PilotRecord{}, rusty.Backup}));
}

TEST_F(PilotWindowTest, FailedLoadShowsAnEmptyPilotThatIsSavedOnlyUnderANewName)
{
    auto shortFile = original;
    // Long enough to hold one whole record but not two, so the load fails with a readable regular
    // pilot in the file.
    shortFile.resize(3000);
    testutil::writeBytes(dir / "short.tfr", shortFile);
    auto w = openRusty();
    list(*w, "BattleSel")->setCurrentRow(3);

    EXPECT_EQ(w->loadDocument(qs(dir / "short.tfr")), "Read beyond end of file");
    // The window had rusty.tfr open before. It must not keep that name, or a later Save would
    // write an empty pilot over a good file.
    EXPECT_FALSE(w->hasFile());
    EXPECT_FALSE(w->isModified());
    EXPECT_EQ(edit(*w, "Score")->text(), "0");
    EXPECT_EQ(combo(*w, "Rank")->currentText(), "Flight Cadet");
    EXPECT_EQ(list(*w, "BattleSel")->currentRow(), 0);
    EXPECT_EQ(labelText(*w, "LaserPct"), "= 0%");

    // The refusal comes back as the returned text; an empty text would mean that the file was
    // saved.
    EXPECT_EQ(w->saveDocument(qs(dir / "short.tfr")), QString::fromLatin1(kUnreadablePilotRefusal));
    EXPECT_EQ(testutil::readBytes(dir / "short.tfr"), shortFile);
    EXPECT_FALSE(w->hasFile());

    EXPECT_EQ(saveAndRead(*w, "new.tfr"), std::vector<std::uint8_t>(kPilotFileSize, 0));
    // A save under another name gives the window a file again, and from then on that name is its
    // own.
    EXPECT_TRUE(w->hasFile());
    EXPECT_EQ(w->fileName(), qs(dir / "new.tfr"));
}

TEST_F(PilotWindowTest, OpeningALongerFileWarnsThatSavingDropsTheExtraBytes)
{
    testutil::ScriptedUi ui;
    auto w = openRusty();
    // A file of exactly the right length opens without a word, so the one message below belongs to
    // the longer file.
    EXPECT_TRUE(ui.shown.empty());
    auto longFile = original;
    longFile.resize(original.size() + 5, 0xAA);
    testutil::writeBytes(dir / "long.tfr", longFile);
    EXPECT_EQ(w->loadDocument(qs(dir / "long.tfr")), "");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, "Warning");
    EXPECT_EQ(ui.shown[0].text, "This file holds 5 bytes after the two pilot records; saving will not keep them.");
    // The five bytes are gone and the rest is as it was: the file has its normal length again.
    EXPECT_EQ(saveAndRead(*w), original);
}

TEST_F(PilotWindowTest, ModifiedOnlyByChangesToThePilot)
{
    auto w = openRusty();
    int signalled = 0;
    // Connected after the load, so the count holds nothing from opening the file.
    QObject::connect(w.get(), &DocumentWindow::modifiedChanged, [&signalled] { ++signalled; });
    // Looking at other items changes nothing.
    list(*w, "TrainShipSel")->setCurrentRow(3);
    list(*w, "ChamberShipSel")->setCurrentRow(2);
    list(*w, "BattleSel")->setCurrentRow(5);
    list(*w, "ShipKillsSel")->setCurrentRow(10);
    control<QTabWidget>(*w, "TabbedNotebook1")->setCurrentIndex(3);
    EXPECT_FALSE(w->isModified());
    EXPECT_EQ(signalled, 0);

    box(*w, "Bon2")->setChecked(true);
    EXPECT_TRUE(w->isModified());
    EXPECT_TRUE(w->windowTitle().endsWith('*'));
    // One edit takes the pilot from clean to changed once, so the signal comes once, even if
    // several controls are refreshed on the way.
    EXPECT_EQ(signalled, 1);
    EXPECT_EQ(w->saveDocument(qs(dir / "saved.tfr")), "");
    EXPECT_FALSE(w->isModified());

    edit(*w, "Captures")->setText("1");
    ASSERT_TRUE(w->isModified());
    // Called while an edit is unsaved: newDocument itself drops the edit and leaves a clean, empty
    // pilot.
    w->newDocument();
    EXPECT_FALSE(w->isModified());
    EXPECT_EQ(edit(*w, "Captures")->text(), "0");
    EXPECT_EQ(saveAndRead(*w, "new.tfr"), std::vector<std::uint8_t>(kPilotFileSize, 0));
}

TEST_F(PilotWindowTest, StoredValuesWithoutANameShowAnExtraEntryAndAreKept)
{
    auto bytes = original;
    // The regular record stands first in the file, so its field offsets can be used as file
    // offsets.
    bytes[PilotRecord::kStatusAt] = 7;
    // This is the status of battle 0, the battle on display after a load, so its extra entry can
    // be checked without choosing an item.
    bytes[PilotRecord::kBattleStatusAt] = 200;
    testutil::writeBytes(dir / "odd.tfr", bytes);
    PilotWindow w(settings);
    ASSERT_EQ(w.loadDocument(qs(dir / "odd.tfr")), "");
    EXPECT_EQ(combo(w, "Status")->count(), 4);
    EXPECT_EQ(combo(w, "Status")->currentText(), "Unknown (7)");
    EXPECT_EQ(combo(w, "BattleStatus")->currentText(), "Unknown (200)");
    EXPECT_EQ(saveAndRead(w), bytes);

    // Choosing a named entry stores its index, here 2. The unnamed 200 in the other list must stay
    // in the file while its neighbour changes.
    combo(w, "Status")->setCurrentIndex(2);
    bytes[PilotRecord::kStatusAt] = 2;
    EXPECT_EQ(saveAndRead(w), bytes);
    // The list loses its extra entry once the record holds a named value.
    w.ShowPilot();
    // Four entries become three: 7 is no longer in the record, so nothing needs an extra entry.
    EXPECT_EQ(combo(w, "Status")->count(), 3);
}

TEST_F(PilotWindowTest, DerivedLabelsFollowTheControls)
{
    PilotWindow w(settings);
    w.newDocument();
    const struct {
        const char* hits;
        const char* shots;
        const char* shown;
    } accuracy[] = {{"1", "3", "= 33%"}, {"7", "0", "= 700%"}, {"2", "", "= 200%"}, {"x", "4", "= 0%"}};
    // The missile fields are filled in the opposite order to the laser fields, so each label must
    // follow both of its fields, not just the one typed last. In the third row the empty shots
    // count as 1, which gives 200%.
    for (const auto& a : accuracy) {
        edit(w, "LaserHits")->setText(a.hits);
        edit(w, "LaserShots")->setText(a.shots);
        EXPECT_EQ(labelText(w, "LaserPct"), a.shown) << a.hits << " for " << a.shots;
        edit(w, "MissileShots")->setText(a.shots);
        edit(w, "MissileHits")->setText(a.hits);
        EXPECT_EQ(labelText(w, "MissilePct"), a.shown) << a.hits << " for " << a.shots;
    }

    list(w, "TrainLevel")->setCurrentRow(5);
    EXPECT_EQ(labelText(w, "TrainPatch"), "No");
    list(w, "TrainLevel")->setCurrentRow(6);
    EXPECT_EQ(labelText(w, "TrainPatch"), "Yes");

    const char* medals[] = {"Bronze", "Silver", "Silver", "Gold", "Gold"};
    // The boxes are ticked one after another and stay ticked, so the medal is read for 1, 2, 3, 4
    // and 5 missions in turn.
    for (int m = 0; m < 5; ++m) {
        box(w, QString("Msn%1").arg(m + 1))->setChecked(true);
        EXPECT_EQ(labelText(w, "ChamberMedal"), medals[m]);
    }

    edit(w, "NumKills")->setText("40000");
    // Choosing counter 1 leaves 40000 in counter 0; the label then adds both, 40000 + 30000.
    list(w, "ShipKillsSel")->setCurrentRow(1);
    edit(w, "NumKills")->setText("30000");
    EXPECT_EQ(labelText(w, "TotalShipsDestroyed"), "4464");   // 70000 in 16 bits
    // An empty field counts as 0, which leaves only the 40000 of counter 0: 40000 - 65536 =
    // -25536.
    edit(w, "NumKills")->setText("");
    EXPECT_EQ(labelText(w, "TotalShipsDestroyed"), "-25536");   // 40000 read as signed
}

TEST_F(PilotWindowTest, MainWindowOpensEditsAndSavesPilotFiles)
{
    // Declared before the main window and so destroyed after it, which keeps the scripted answers
    // in place for as long as the window exists.
    testutil::ScriptedUi ui;
    MainWindow main;
    testutil::writeBytes(dir / "rusty.tfr", original);
    auto* pilot = qobject_cast<PilotWindow*>(main.openFile(qs(dir / "rusty.tfr")));
    ASSERT_NE(pilot, nullptr);
    EXPECT_TRUE(ui.shown.empty());
    QStringList menus;
    for (QAction* a : main.menuBar()->actions())
        menus << a->text();
    const qsizetype at = menus.indexOf("&Pilot");
    // indexOf gives -1 for a missing menu. Asking for more than 0 also makes sure that there is an
    // entry before it, as the next line reads at - 1.
    ASSERT_GT(at, 0);
    EXPECT_EQ(menus[at - 1], "&Edit");
    EXPECT_EQ(menus[at + 1], "&Window");

    // F1 opens the pilot window's help page.
    control<QAction>(main, "HelpKey")->trigger();
    // The same number that helpContext returns for this window.
    EXPECT_EQ(ui.helpContexts, std::vector<int>{377});

    edit(*pilot, "Skill")->setText("1");
    // The pilot came from a file that could be read, so Save writes it back under its own name
    // without asking for one.
    EXPECT_TRUE(main.SaveClick());
    PilotFile expected = rusty;
    expected.Regular.setSkill(1);
    EXPECT_EQ(testutil::readBytes(dir / "rusty.tfr"), pilotFileBytes(expected));

    // A file that cannot be read opens as an empty pilot; Save asks for a name and will not take
    // the unreadable file's.
    auto shortFile = original;
    shortFile.resize(3000);
    testutil::writeBytes(dir / "short.tfr", shortFile);
    auto* failed = qobject_cast<PilotWindow*>(main.openFile(qs(dir / "short.tfr")));
    ASSERT_NE(failed, nullptr);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Read beyond end of file");
    // The name the scripted file dialog gives back; the failed load left the window without a name
    // of its own.
    ui.fileNames = {qs(dir / "short.tfr")};
    // Save returns false on the refusal and shows it in a message of its own, the second after the
    // one for the failed load.
    EXPECT_FALSE(main.SaveClick());
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[1].text, QString::fromLatin1(kUnreadablePilotRefusal));
    EXPECT_EQ(testutil::readBytes(dir / "short.tfr"), shortFile);
    ui.fileNames = {qs(dir / "repaired.tfr")};
    EXPECT_TRUE(main.SaveClick());
    EXPECT_EQ(testutil::readBytes(dir / "repaired.tfr"), std::vector<std::uint8_t>(kPilotFileSize, 0));
}

TEST_F(PilotWindowTest, FrameInTheMainWindowHasAFixedSizeAndNoMaximiseBox)
{
    QMdiArea area;
    area.resize(1000, 700);
    // addSubWindow makes the window a child of the frame, and the area deletes both, so there is
    // no delete here.
    auto* w = new PilotWindow(settings);
    QMdiSubWindow* frame = area.addSubWindow(w);
    area.show();
    frame->show();
    // Lets Qt handle the pending show and layout events, as sizes read before that may not be
    // final.
    QApplication::processEvents();
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Equal lower and upper limits are what make the size fixed; the resize below is cut back to
    // them.
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    const QSize size = frame->size();
    frame->resize(size + QSize(200, 100));
    EXPECT_EQ(frame->size(), size);
    // The pilot window, moved into the frame's coordinates, must lie wholly inside it, or part of
    // a page would be cut off with no way to enlarge the frame.
    EXPECT_TRUE(QRect(QPoint(0, 0), frame->size()).contains(QRect(w->mapTo(frame, QPoint(0, 0)), w->size())));
}

TEST_F(PilotWindowTest, EveryPageFitsItsControls)
{
    auto w = openRusty();
    w->show();
    auto* notebook = control<QTabWidget>(*w, "TabbedNotebook1");
    // Optional: when the variable names a folder, a picture of each page is saved there; when it
    // is unset, the string is empty and nothing is written.
    const QString shots = qEnvironmentVariable("VORNAK_SCREENSHOT_DIR");
    for (int i = 0; i < notebook->count(); ++i) {
        notebook->setCurrentIndex(i);
        // The page just chosen gets its layout only through events, so they are handled before
        // anything is measured.
        QApplication::processEvents();
        QWidget* page = notebook->currentWidget();
        SCOPED_TRACE(notebook->tabText(i).toStdString());
        for (QWidget* c : page->findChildren<QWidget*>()) {
            // Leaves out hidden widgets, windows of their own such as the popup of a combo box,
            // and the inner parts of lists and grids, which may reach past the page without harm.
            if (!c->isVisibleTo(page) || c->isWindow() || qobject_cast<QAbstractItemView*>(c->parentWidget()))
                continue;
            const QRect r(c->mapTo(page, QPoint(0, 0)), c->size());
            EXPECT_TRUE(page->rect().contains(r)) << c->metaObject()->className() << " " << c->objectName().toStdString();
            if (qobject_cast<QLabel*>(c) || qobject_cast<QCheckBox*>(c) || qobject_cast<QPushButton*>(c)) {
                // sizeHint is the width the text needs in the present font; anything narrower
                // would cut a caption short.
                EXPECT_GE(c->width(), c->sizeHint().width()) << c->objectName().toStdString();
            }
        }
        // A list that scrolls shows whole lines: none is cut at its bottom edge.
        for (QListWidget* l : page->findChildren<QListWidget*>()) {
            // The first item stands for all of them when the row height is taken.
            const int row = l->visualItemRect(l->item(0)).height();
            if (l->count() * row > l->viewport()->height()) {
                // A remainder would be a strip of a further row: with rows 16 high, a viewport of
                // 128 shows eight whole rows, while one of 130 would show two pixels of a ninth.
                EXPECT_EQ(l->viewport()->height() % row, 0) << l->objectName().toStdString() << " rows of " << row;
            }
        }
        for (const char* name : {"ChamberGrid", "BattleGrid"}) {
            // Each grid is on one page only, so on the other pages findChild gives null and the
            // name is passed over.
            QTableWidget* g = page->findChild<QTableWidget*>(name);
            if (!g)
                continue;
            // All nine rows show without scrolling, each score row beside its check box.
            EXPECT_GE(g->viewport()->height(), 9 * g->rowHeight(0));
            const QString prefix = QString(name) == "ChamberGrid" ? "Msn" : "Sec";
            for (int m = 1; m <= 8; ++m) {
                QCheckBox* b = box(*w, prefix + QString::number(m));
                // The middle of row m in the coordinates of the page. Row 0 is the heading, so row
                // m already matches box m. The viewport is the starting point because row
                // positions are counted from its top, not from the grid's frame.
                const int rowMiddle =
                    g->viewport()->mapTo(page, QPoint(0, g->rowViewportPosition(m))).y() + g->rowHeight(m) / 2;
                // Two pixels are allowed for rounding when heights are halved.
                EXPECT_NEAR(b->mapTo(page, b->rect().center()).y(), rowMiddle, 2) << m;
            }
        }
        if (!shots.isEmpty())
            w->grab().save(QString("%1/pilot_%2.png").arg(shots, notebook->tabText(i)));
    }
}

// The window shows its document: typing in a field is one step, undone in the controls at once;
// undone to where it was opened, the pilot is no longer changed and saves as it was read.
TEST_F(PilotWindowTest, UndoShowsInTheControlsAndClearsTheChangedMark)
{
    auto w = openRusty();
    QUndoStack* history = w->undoStack();
    ASSERT_NE(history, nullptr);
    const QString score = edit(*w, "Score")->text();
    edit(*w, "Score")->setText("1");
    edit(*w, "Score")->setText("12");
    combo(*w, "Rank")->setCurrentIndex(4);
    list(*w, "TrainShipSel")->setCurrentRow(2);
    edit(*w, "TrainScore")->setText("999");
    // Five controls were touched, but there are three steps: typing 1 and then 12 in the same
    // field joins into one, the rank is the second and the training score the third. Choosing a
    // craft is not a step.
    EXPECT_EQ(history->count(), 3);
    EXPECT_EQ(history->undoText(), "Training Score");
    EXPECT_TRUE(w->windowTitle().endsWith("*"));

    history->undo();
    // Undo changes the value but not the item on display, so the user sees the score go back on
    // craft 2.
    EXPECT_EQ(list(*w, "TrainShipSel")->currentRow(), 2);
    EXPECT_NE(edit(*w, "TrainScore")->text(), "999");
    history->undo();
    history->undo();
    EXPECT_EQ(edit(*w, "Score")->text(), score);
    EXPECT_EQ(combo(*w, "Rank")->currentIndex(), int(rusty.Regular.Rank()));
    // Back at the state that was loaded, the undo stack is clean again, which is what takes the
    // mark away.
    EXPECT_FALSE(w->isModified());
    EXPECT_EQ(saveAndRead(*w), original);

    history->redo();
    // One redo brings back 12 and not 1, as both typings belong to the same step.
    EXPECT_EQ(edit(*w, "Score")->text(), "12");
    EXPECT_TRUE(w->isModified());
}

// Typing that ends where it started (a digit, then Backspace) leaves no step and no mark, in a
// text field and in a grid cell alike.
TEST_F(PilotWindowTest, TypingThatEndsWhereItStartedIsNoChange)
{
    auto w = openRusty();
    QUndoStack* history = w->undoStack();
    const QString score = edit(*w, "Score")->text();
    edit(*w, "Score")->setText(score + "5");
    ASSERT_TRUE(w->isModified());
    edit(*w, "Score")->setText(score);
    // The step is removed, not balanced by a second one, so there is nothing left to undo.
    EXPECT_EQ(history->count(), 0);
    EXPECT_FALSE(w->isModified());
    EXPECT_FALSE(w->windowTitle().endsWith("*"));

    QTableWidgetItem* cell = grid(*w, "ChamberGrid")->item(1, 1);
    const QString chamber = cell->text();
    // Setting the text of the item stands for a finished edit of the cell; row 1 is the first
    // mission's score.
    cell->setText(chamber + "7");
    ASSERT_TRUE(w->isModified());
    cell->setText(chamber);
    EXPECT_EQ(history->count(), 0);
    EXPECT_FALSE(w->isModified());
    EXPECT_EQ(saveAndRead(*w), original);

    // An edit that stays is a step as before.
    edit(*w, "Score")->setText("1");
    EXPECT_EQ(history->count(), 1);
    EXPECT_TRUE(w->isModified());
}

// A command of the Pilot menu or a button changes several pages; its undo and redo show on every
// page at once.
TEST_F(PilotWindowTest, EveryPageFollowsTheUndoAndRedoOfACommand)
{
    // What each page shows of its current item.
    auto shown = [](const PilotWindow& w) {
        // One list of texts per window state makes whole pages comparable at once. The current
        // rows of two lists are in it because a command can return them to 0, and its undo must
        // bring them back.
        return QStringList{edit(w, "Score")->text(),           edit(w, "Kills")->text(),
                           combo(w, "Rank")->currentText(),    labelText(w, "LaserPct"),
                           QString::number(list(w, "TrainShipSel")->currentRow()),
                           edit(w, "TrainScore")->text(),      labelText(w, "TrainPatch"),
                           grid(w, "ChamberGrid")->item(1, 1)->text(), labelText(w, "ChamberMedal"),
                           combo(w, "BattleStatus")->currentText(),   grid(w, "BattleGrid")->item(1, 1)->text(),
                           QString::number(box(w, "Sec1")->isChecked()),
                           QString::number(list(w, "ShipKillsSel")->currentRow()),
                           edit(w, "NumKills")->text(),        labelText(w, "TotalShipsDestroyed")};
    };
    const struct {
        const char* command;
        std::function<void(PilotWindow&)> run;
    } cases[] = {
        {"Clear All Data", [](PilotWindow& w) { menuItem(w, "ClearAllData1")->trigger(); }},
        {"Swap Regular and Backup Data", [](PilotWindow& w) { menuItem(w, "SwapRegularandBackupData1")->trigger(); }},
        {"Calculate Total Kills", [](PilotWindow& w) { w.CalcKillsBtnClick(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        testutil::ScriptedUi ui;
        auto w = openRusty();
        // Gives each command something to change. The counters add up to at least the 7 typed
        // below, so calculating the kills is bound to replace this 1.
        edit(*w, "Kills")->setText("1");
        // Row 3 is current when the command runs, so undo has to bring back this row together with
        // its 7, not only the record.
        list(*w, "ShipKillsSel")->setCurrentRow(3);
        edit(*w, "NumKills")->setText("7");
        const QStringList before = shown(*w);
        ui.yesNo = {true};
        c.run(*w);
        // The command must be the latest step under its own name; otherwise the undo below would
        // take back one of the edits above.
        ASSERT_EQ(w->undoStack()->undoText(), c.command);
        const QStringList after = shown(*w);
        // If the command changed nothing on display, the comparisons after undo and redo would
        // prove nothing.
        EXPECT_NE(after, before);
        w->undoStack()->undo();
        EXPECT_EQ(shown(*w), before);
        w->undoStack()->redo();
        EXPECT_EQ(shown(*w), after);
    }
}

} // namespace
} // namespace vornak
