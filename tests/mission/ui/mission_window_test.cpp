// SPDX-License-Identifier: MIT
// The mission window: its pages, lists and counts, the list commands with their limits, the
// Ins/Enter/Del binding, the briefing bar's width and the check after a save.
#include "base/settings.h"
#include "mission/mission.h"
#include "mission/ui/mission_window.h"
#include "mission/ui/mission_check_report_dialog.h"
#include "support/mission_arrange.h"
#include "support/list_lines.h"
#include "support/scripted_ui.h"
#include "support/testutil.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QUndoStack>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

// Qt's own entry for a key press that goes through the shortcut map, as a real key does.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

using namespace vornak;

namespace {

QString q(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

FlightGroupRecord group(const std::string& name, int ships = 1, int player = 0)
{
    FlightGroupRecord fg = newFlightGroup();
    fg.setName(name);
    fg.setNumShips(std::uint8_t(ships));
    fg.setPlayerPosition(std::uint8_t(player));
    return fg;
}

// The item named `name` of the menus `window` shares, which from now on act on it.
QAction* menuItemOf(MissionWindow& window, const char* name)
{
    for (QMenu* m : window.documentMenus())
        for (QAction* a : m->actions())
            if (a->objectName() == QLatin1String(name))
                return a;
    ADD_FAILURE() << "no menu item " << name;
    return nullptr;
}

class MissionWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.newDocument();
        window.document().setUntitled("NONAME1");
    }
    template <class T>
    T* child(const char* name)
    {
        T* c = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QListView* ships() { return child<QListView>("ListBox1"); }
    // The "Messages" page is built when it is first shown, as a user opens it; the page that was
    // showing comes back.
    QListView* messages()
    {
        const MissionWindow::Page shown = window.currentPage();
        window.showPage(MissionWindow::MessagesPage);
        window.showPage(shown);
        return child<QListView>("ListBox2");
    }
    QAction* menuItem(const char* name) { return menuItemOf(window, name); }
    void addGroups(int n)
    {
        testutil::arrangeMission(window.document(), [n](MissionFile& m) {
            for (int i = 0; i < n; ++i)
                appendFlightGroup(m, group("G" + std::to_string(i)));
        });
    }
    // A key pressed in the focused widget of the shown window.
    bool press(QWidget* target, int key)
    {
        return qt_sendShortcutOverrideEvent(target, 0, key, Qt::NoModifier, QString(), false, 1);
    }

    testutil::ScriptedUi ui;
    AppSettings settings;
    MissionWindow window{settings};
};

QStringList lines(QListView* list)
{
    return testutil::lineTexts(list);
}

} // namespace

TEST_F(MissionWindowTest, PagesMenusAndButtonsAsNamed)
{
    auto* tabs = child<QTabWidget>("TabbedNotebook1");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Ships");
    EXPECT_EQ(tabs->tabText(1), "Messages");
    EXPECT_EQ(tabs->tabText(2), "Briefing");
    messages();
    for (const auto& [name, text] : std::vector<std::pair<const char*, const char*>>{
             {"BitBtn3", "New"}, {"BitBtn2", "Delete"}, {"BitBtn1", "Duplicate"},
             {"BitBtn6", "New"}, {"BitBtn5", "Delete"}, {"BitBtn4", "Duplicate"}}) {
        QPushButton* b = child<QPushButton>(name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), text) << name;
        EXPECT_FALSE(b->icon().isNull()) << name;
    }
    EXPECT_EQ(ships()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(window.helpContext(), 121);

    QStringList menus;
    for (QMenu* m : window.documentMenus())
        menus << m->title();
    EXPECT_EQ(menus, (QStringList{"M&ission", "&Ships", "&Messages", "&Briefing"}));

    struct Item {
        const char* name;
        const char* text;
        QKeySequence key;
        bool enabled;
    };
    const std::vector<Item> items{
        {"EndofMissionMessages1", "&End of Mission Messages...", {}, true},
        {"IFFCodes1", "&IFF Codes...", {}, true},
        {"GlobalGoals1", "&Global Goals...", {}, true},
        {"PlayersFlightGroup1", "&Player's Flight Group...", {}, true},
        {"ViewMissionGoals1", "&View Mission Goals...", {}, true},
        {"MissionMap1", "Mission &Map...", {}, true},
        {"NewShip1", "&New Ship", QKeySequence(Qt::Key_Insert), true},
        {"EditShip1", "&Edit Ship...", QKeySequence(Qt::Key_Return), true},
        {"DeleteShip1", "&Delete Ship", QKeySequence(Qt::Key_Delete), true},
        {"NewMessage1", "&New Message", QKeySequence(Qt::Key_Insert), true},
        {"EditMessage1", "&Edit Message...", QKeySequence(Qt::Key_Return), true},
        {"DeleteMessage1", "&Delete Message", QKeySequence(Qt::Key_Delete), true},
        {"Options1", "&Options...", {}, true},
        {"BreifingQuestions1", "Briefing &Questions...", {}, true},
        {"EditTags1", "Edit &Tags...", {}, true},
        {"EditStrings1", "Edit &Strings...", {}, true},
        {"BreifingMap1", "Briefing &Map...", {}, true},
        {"EventEditor1", "&Event Editor...", {}, true},
    };
    for (const auto& it : items) {
        QAction* a = menuItem(it.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), it.text);
        EXPECT_EQ(a->shortcut(), it.key) << it.name;
        EXPECT_EQ(a->isEnabled(), it.enabled) << it.name;
    }
}

TEST_F(MissionWindowTest, ListsAndCountsFollowTheMissionAndTheShortIdSetting)
{
    MissionFile m = window.mission();
    appendFlightGroup(m, group("Alpha", 2, 1));
    appendFlightGroup(m, group("Beta", 3));
    MissionMessage a = newMessage();
    a.setText("1Alpha, attack!");
    a.setShortText("Attack");
    MissionMessage b = newMessage();
    b.setText("2Convoy arriving");
    appendMessage(m, a);
    appendMessage(m, b);
    window.document().reset(m);
    EXPECT_EQ(lines(ships()), (QStringList{QString::fromStdString(flightGroupLabel(m.FlightGroups[0], m)),
                                           QString::fromStdString(flightGroupLabel(m.FlightGroups[1], m))}));
    EXPECT_TRUE(testutil::lineText(ships(), 0).endsWith("Alpha*"));
    EXPECT_EQ(lines(messages()), (QStringList{"Attack", "Convoy arriving"}));
    EXPECT_EQ(child<QLabel>("NumFGs")->text(), "2");
    EXPECT_EQ(child<QLabel>("NumMsgs")->text(), "2");

    settings.MsgShortIDs = false;
    window.settingsChanged();
    EXPECT_EQ(lines(messages()), (QStringList{"Alpha, attack!", "Convoy arriving"}));
}

// The window draws its lines itself, from each line's text laid out once; they look exactly as
// the style draws them: plain and selected, in a list that is enabled or not, a line too long for
// the list, lines in a type taller than a line, and the current line with the focus frame.
TEST_F(MissionWindowTest, ListLinesLookAsTheStyleDrawsThem)
{
    testutil::arrangeMission(window.document(), [](MissionFile& m) {
        for (const char* text : {"1Attack", "2Convoy arriving", "Cover", "3Hold",
                                 "0Every flight group of the mission, to the convoy at the jump point"}) {
            MissionMessage message = newMessage();
            message.setText(text);
            appendMessage(m, message);
        }
    });
    window.showPage(MissionWindow::MessagesPage);
    window.resize(300, 300);   // as narrow as its buttons let it be: the last line does not fit
    QListView* list = messages();
    QAbstractItemDelegate* own = list->itemDelegate();
    // The style's own drawing at the window's line height.
    class StyleDrawn : public QStyledItemDelegate {
    public:
        explicit StyleDrawn(QAbstractItemDelegate* sized) : sized_(sized) {}
        QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override
        {
            return sized_->sizeHint(o, i);
        }

    private:
        QAbstractItemDelegate* sized_;
    } styleDrawn(own);
    auto drawnBy = [list](QAbstractItemDelegate* delegate) {
        list->setItemDelegate(delegate);
        list->grab();   // lays the list out, scroll bars and all
        return list->grab().toImage();
    };
    testutil::setCurrentLine(list, 1);
    testutil::selectLine(list, 3);
    const QFont normal = list->font();
    QFont large = normal;
    large.setPixelSize(40);
    for (const QFont& font : {normal, large}) {
        list->setFont(font);
        for (const bool enabled : {true, false}) {
            list->setEnabled(enabled);
            const QImage style = drawnBy(&styleDrawn);
            EXPECT_EQ(drawnBy(own), style) << font.pixelSize() << " " << enabled;
        }
    }
    list->setFont(normal);
    list->setEnabled(true);
    window.show();
    list->setFocus();
    QApplication::processEvents();
    const QImage style = drawnBy(&styleDrawn);
    EXPECT_EQ(drawnBy(own), style) << "with the focus frame";
    list->setItemDelegate(own);
}

TEST_F(MissionWindowTest, RefreshKeepsTheCurrentLineButNotTheSelection)
{
    addGroups(5);
    testutil::setCurrentLine(ships(), 3);
    testutil::selectLine(ships(), 1);
    window.RefreshLists();
    EXPECT_EQ(testutil::currentLine(ships()), 3);
    EXPECT_EQ(testutil::selectedLineCount(ships()), 1);
}

TEST_F(MissionWindowTest, CommandsActOnlyOnTheirOwnPage)
{
    window.showPage(MissionWindow::MessagesPage);
    child<QPushButton>("BitBtn3")->click();   // New ship while messages show
    menuItem("NewShip1")->trigger();
    EXPECT_EQ(window.mission().NumFGs(), 0);
    EXPECT_FALSE(window.isModified());
    menuItem("NewMessage1")->trigger();
    EXPECT_EQ(window.mission().NumMessages(), 1);
    EXPECT_TRUE(window.isModified());
    EXPECT_EQ(window.windowTitle(), "NONAME1*");
    EXPECT_EQ(lines(messages()), QStringList{"New Message"});

    window.showPage(MissionWindow::BriefingPage);
    menuItem("NewMessage1")->trigger();
    menuItem("DeleteMessage1")->trigger();
    EXPECT_EQ(window.mission().NumMessages(), 1);
}

TEST_F(MissionWindowTest, NewAndDuplicateRefusedAt255)
{
    addGroups(255);
    testutil::setCurrentLine(ships(), 0);
    child<QPushButton>("BitBtn3")->click();
    child<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(ui.texts(), QStringList(2, "Too many ships.  Delete one and try again."));
    EXPECT_EQ(ui.shown[0].caption, "Error");
    EXPECT_EQ(window.mission().NumFGs(), 255);
    EXPECT_FALSE(window.isModified());

    window.showPage(MissionWindow::MessagesPage);
    testutil::arrangeMission(window.document(), [](MissionFile& m) {
        for (int i = 0; i < 255; ++i)
            appendMessage(m, newMessage());
    });
    testutil::setCurrentLine(messages(), 0);
    child<QPushButton>("BitBtn6")->click();
    child<QPushButton>("BitBtn4")->click();
    EXPECT_EQ(ui.shown.size(), 4u);
    EXPECT_EQ(ui.shown[3].text, "Too many messages.  Delete one and try again.");
    EXPECT_EQ(window.mission().NumMessages(), 255);
}

TEST_F(MissionWindowTest, DuplicateAppendsACopyOfTheCurrentLine)
{
    testutil::arrangeMission(window.document(), [](MissionFile& m) { appendFlightGroup(m, group("Lead", 2, 1)); });
    addGroups(4);
    child<QPushButton>("BitBtn1")->click();   // no current line: nothing
    EXPECT_EQ(window.mission().NumFGs(), 5);
    testutil::setCurrentLine(ships(), 0);
    child<QPushButton>("BitBtn1")->click();
    ASSERT_EQ(window.mission().NumFGs(), 6);
    EXPECT_EQ(window.mission().FlightGroups[5], window.mission().FlightGroups[0]);
    EXPECT_EQ(testutil::currentLine(ships()), 0);   // the current line stays
    EXPECT_EQ(child<QLabel>("NumFGs")->text(), "6");
}

TEST_F(MissionWindowTest, DeleteRemovesOnlyTheCurrentLineAndNeedsASelection)
{
    addGroups(5);
    testutil::setCurrentLine(ships(), 2);
    testutil::selectLine(ships(), 0);
    testutil::selectLine(ships(), 4);
    ASSERT_EQ(testutil::selectedLineCount(ships()), 3);
    child<QPushButton>("BitBtn2")->click();
    EXPECT_EQ(lines(ships()).size(), 4);
    EXPECT_EQ(window.mission().FlightGroups[2].Name(), "G3");
    EXPECT_EQ(window.mission().FlightGroups[0].Name(), "G0");
    EXPECT_TRUE(ui.shown.empty());   // no question

    ships()->clearSelection();
    ASSERT_GE(testutil::currentLine(ships()), 0);
    child<QPushButton>("BitBtn2")->click();
    EXPECT_EQ(window.mission().NumFGs(), 4);
}

TEST_F(MissionWindowTest, DeleteAndCutLeaveTheCurrentLineUnselectedSoASecondPressDoesNothing)
{
    MissionClipboard clipboard;
    struct Case {
        const char* name;
        MissionWindow::Page page;
        std::function<void(MissionWindow&, MissionClipboard&)> command;
    } cases[] = {
        {"Delete Ship", MissionWindow::ShipsPage, [](auto& w, auto&) { w.DeleteShipClick(); }},
        {"Delete Message", MissionWindow::MessagesPage, [](auto& w, auto&) { w.DeleteMessageClick(); }},
        {"Cut ships", MissionWindow::ShipsPage, [](auto& w, auto& c) { w.CutLines(c); }},
        {"Cut messages", MissionWindow::MessagesPage, [](auto& w, auto& c) { w.CutLines(c); }},
    };
    addGroups(5);
    testutil::arrangeMission(window.document(), [](MissionFile& m) {
        for (int i = 0; i < 5; ++i)
            appendMessage(m, newMessage());
    });
    for (const Case& c : cases) {
        window.showPage(c.page);
        QListView* list = c.page == MissionWindow::ShipsPage ? ships() : messages();
        const int before = testutil::lineCount(list);
        testutil::setCurrentLine(list, 1);
        c.command(window, clipboard);
        EXPECT_EQ(testutil::lineCount(list), before - 1) << c.name;
        EXPECT_EQ(testutil::currentLine(list), 1) << c.name;
        EXPECT_EQ(testutil::selectedLineCount(list), 0) << c.name;
        const int held = clipboard.count();
        c.command(window, clipboard);
        EXPECT_EQ(testutil::lineCount(list), before - 1) << c.name;
        EXPECT_EQ(clipboard.count(), held) << c.name;
    }
}

TEST_F(MissionWindowTest, GlobalGoalsOkLeavesTheListsAsTheyAre)
{
    addGroups(4);
    testutil::setCurrentLine(ships(), 1);
    testutil::selectLine(ships(), 3);
    ui.onDialog = [](QDialog& d) {
        auto* action = d.findChild<QComboBox*>("Action1");
        EXPECT_NE(action, nullptr);
        if (action)
            action->setCurrentIndex(2);
        d.accept();
        return int(QDialog::Accepted);
    };
    menuItem("GlobalGoals1")->trigger();
    EXPECT_EQ(ui.dialogsRun, 1);
    EXPECT_NE(window.mission().GlobalGoals.Set(0).Trigger1().bytes[0], 0);
    EXPECT_TRUE(window.isModified());
    EXPECT_EQ(testutil::currentLine(ships()), 1);
    EXPECT_EQ(testutil::selectedLineCount(ships()), 2);
}

TEST_F(MissionWindowTest, InsEnterAndDelAreOneBindingEach)
{
    window.show();
    QApplication::setActiveWindow(&window);
    ships()->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), ships());

    EXPECT_TRUE(press(ships(), Qt::Key_Insert));
    EXPECT_EQ(window.mission().NumFGs(), 1);
    testutil::setCurrentLine(ships(), 0);
    EXPECT_TRUE(press(ships(), Qt::Key_Delete));
    EXPECT_EQ(window.mission().NumFGs(), 0);

    window.showPage(MissionWindow::MessagesPage);
    messages()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(press(messages(), Qt::Key_Insert));
    EXPECT_TRUE(press(messages(), Qt::Key_Insert));
    EXPECT_EQ(window.mission().NumMessages(), 2);
    EXPECT_EQ(window.mission().NumFGs(), 0);

    // Enter edits the current line; the editor's item decides whether anything opens.
    int edits = 0;
    QAction* edit = menuItem("EditMessage1");
    QObject::connect(edit, &QAction::triggered, [&edits] { ++edits; });
    testutil::setCurrentLine(messages(), 1);
    EXPECT_TRUE(press(messages(), Qt::Key_Return));
    EXPECT_EQ(edits, 1);
    EXPECT_TRUE(ui.shown.empty());
    window.hide();
}

// One set of menus serves every mission window; its commands act on the window that asked for
// them last, as the main window asks when it merges the active window's menus.
TEST_F(MissionWindowTest, TheSharedMenusActOnTheWindowThatAskedLast)
{
    const auto newShipIn = [](MissionWindow& w) {
        if (QAction* a = menuItemOf(w, "NewShip1"))
            a->trigger();
    };
    QPointer<QMenu> firstMenu;
    {
        MissionWindow other(settings);
        other.newDocument();
        EXPECT_EQ(other.documentMenus(), window.documentMenus());
        firstMenu = window.documentMenus().value(0);
        newShipIn(other);
        EXPECT_EQ(other.mission().NumFGs(), 1);
        EXPECT_EQ(window.mission().NumFGs(), 0);
        newShipIn(window);
        newShipIn(window);
        EXPECT_EQ(window.mission().NumFGs(), 2);
        EXPECT_EQ(other.mission().NumFGs(), 1);
        other.documentMenus();
    }
    // The menus outlive a window that goes while another is open; the one left asks for them.
    ASSERT_FALSE(firstMenu.isNull());
    newShipIn(window);
    EXPECT_EQ(window.mission().NumFGs(), 3);
}

TEST_F(MissionWindowTest, BriefingBarIsTheWindowWidthLess26)
{
    window.briefingPage();   // built before its tab is first shown
    auto* bar = child<QScrollBar>("BrfTracker");
    EXPECT_EQ(bar->width(), window.width() - 26);
    window.resize(700, 500);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(bar->width(), 700 - 26);
    EXPECT_EQ(bar->maximum(), window.mission().BriefingEvents.ResetTime);
    // The bar never holds the window wide: it shrinks for tiling like any window.
    window.resize(450, 400);
    QApplication::processEvents();
    EXPECT_EQ(window.width(), 450);
    EXPECT_EQ(bar->width(), 450 - 26);
    window.hide();
}

// The briefing page is built when first needed, from the mission as it stands then: its tab
// shown, or a command of the Briefing menu.
TEST_F(MissionWindowTest, BriefingPageIsBuiltWhenFirstShownOrCommanded)
{
    MissionFile m = window.mission();
    m.BriefingEvents.ResetTime = 345;
    window.document().reset(m);
    EXPECT_EQ(window.findChild<QWidget*>("BriefingPage"), nullptr);
    EXPECT_EQ(window.findChild<QScrollBar*>("BrfTracker"), nullptr);
    window.show();
    window.showPage(MissionWindow::BriefingPage);
    QApplication::processEvents();
    auto* bar = child<QScrollBar>("BrfTracker");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->maximum(), 345);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->width(), window.width() - 26);
    window.hide();

    MissionWindow other(settings);
    other.newDocument();
    EXPECT_EQ(other.findChild<QWidget*>("BriefingPage"), nullptr);
    // The menus are shared: asked for by the other window, they act on it.
    QAction* copyEvents = menuItemOf(other, "CopyEvents1");
    ASSERT_NE(copyEvents, nullptr);
    copyEvents->trigger();
    EXPECT_EQ(other.currentPage(), MissionWindow::BriefingPage);
    EXPECT_NE(other.findChild<QWidget*>("BrfTimeline"), nullptr);
}

TEST_F(MissionWindowTest, SaveRunsTheCheckOnlyWhenItFindsSomething)
{
    testutil::ScratchDir dir;
    QStringList report;
    ui.onDialog = [&report](QDialog& d) {
        auto* r = qobject_cast<MissionCheckReportDialog*>(&d);
        EXPECT_NE(r, nullptr);
        if (r) {
            EXPECT_EQ(r->windowTitle(), "Save Mission Results");
            EXPECT_NE(r->findChild<QPushButton*>("CloseBtn"), nullptr);
            report = r->lines();
        }
        return int(QDialog::Accepted);
    };
    const QString file = q(dir / "m.tie");

    // A new mission has no player.
    EXPECT_EQ(window.saveDocument(file), "");
    EXPECT_EQ(ui.dialogsRun, 1);
    EXPECT_EQ(report, QStringList{"ERROR:  No flight group/position is specified for the player."});
    EXPECT_TRUE(window.hasFile());
    EXPECT_EQ(window.fileName(), file);

    // A group of ten craft and the player: the two-line warning, with its ten-space continuation.
    FlightGroupRecord big = group("Alpha", 10, 1);
    big.setShipType(1);
    big.setArrivalMinutes(1);
    testutil::arrangeMission(window.document(), [&big](MissionFile& m) { appendFlightGroup(m, big); });
    report.clear();
    EXPECT_EQ(window.saveDocument(file), "");
    EXPECT_EQ(report, (QStringList{"WARNING:  The flight group X-Wing \"Alpha\" has more than 9 ships.  The additional ships",
                                   "          will not be numbered properly in the CMD."}));

    // A mission that passes shows nothing; neither does any mission with the check off.
    testutil::arrangeMission(window.document(), [](MissionFile& m) { m.FlightGroups[0].setNumShips(9); });
    EXPECT_EQ(window.saveDocument(file), "");
    EXPECT_EQ(ui.dialogsRun, 2);
    testutil::arrangeMission(window.document(), [](MissionFile& m) { m.FlightGroups[0].setPlayerPosition(0); });
    settings.CheckMission = false;
    EXPECT_EQ(window.saveDocument(file), "");
    EXPECT_EQ(ui.dialogsRun, 2);
}

TEST_F(MissionWindowTest, FailedSaveReportsAndSkipsTheCheck)
{
    testutil::ScratchDir dir;
    window.document().markUnsaved();
    const QString file = q(dir / "missing-folder" / "m.tie");
    EXPECT_FALSE(window.saveDocument(file).isEmpty());
    EXPECT_EQ(ui.dialogsRun, 0);
    EXPECT_TRUE(window.isModified());
    EXPECT_FALSE(window.hasFile());
    EXPECT_EQ(window.fileName(), "NONAME1");
}

TEST_F(MissionWindowTest, FailedLoadLeavesAnEmptyNeverSavedMission)
{
    testutil::ScratchDir dir;
    testutil::writeBytes(dir / "short.tie", std::vector<std::uint8_t>(100, 0));
    const QString file = q(dir / "short.tie");
    const QString error = window.loadDocument(file);
    EXPECT_EQ(error, "Read beyond end of file");
    EXPECT_FALSE(window.hasFile());
    MissionFile empty;
    makeNewMission(empty);
    EXPECT_EQ(window.mission(), empty);
    EXPECT_EQ(testutil::lineCount(ships()), 0);
    EXPECT_EQ(testutil::readBytes(dir / "short.tie").size(), 100u);
}

// The editors of the lists and of the "M&ission" menu work on the mission itself: Cancel changes
// nothing, OK with an edit rebuilds the lists and marks the document changed.
TEST_F(MissionWindowTest, EditorsChangeTheMissionOnlyOnOk)
{
    testutil::arrangeMission(window.document(), [](MissionFile& m) {
        m.FlightGroups.push_back(group("Alpha"));
        m.FlightGroups.push_back(group("Beta"));
    });

    // Without a selected line, Edit Ship opens nothing.
    testutil::setCurrentLine(ships(), 1, QItemSelectionModel::Clear);
    menuItem("EditShip1")->trigger();
    EXPECT_EQ(ui.dialogsRun, 0);

    testutil::setCurrentLine(ships(), 1);
    QString opened;
    ui.onDialog = [&opened](QDialog& d) {
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("FGName"));
        opened = name ? name->text() : QString();
        return int(QDialog::Rejected);
    };
    emit ships()->doubleClicked(ships()->model()->index(1, 0));
    EXPECT_EQ(opened, "Beta");
    EXPECT_FALSE(window.isModified());

    ui.onDialog = [](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("FGName"))->setText(QStringLiteral("Gamma"));
        return int(QDialog::Accepted);
    };
    menuItem("EditShip1")->trigger();
    EXPECT_EQ(window.mission().FlightGroups[1].Name(), "Gamma");
    EXPECT_TRUE(testutil::lineText(ships(), 1).contains("Gamma"));
    EXPECT_TRUE(window.isModified());

    // A hostile IFF name shows in the flight group lines at once.
    window.undoStack()->setClean();
    ui.onDialog = [](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("IFF3Name"))->setText(QStringLiteral("Pirates"));
        return int(QDialog::Accepted);
    };
    testutil::arrangeMission(window.document(), [](MissionFile& m) { m.FlightGroups[0].setIFF(2); });
    menuItem("IFFCodes1")->trigger();
    EXPECT_EQ(iffDisplayName(window.mission(), 2), "Pirates");
    EXPECT_TRUE(testutil::lineText(ships(), 0).contains("Pirates"));
    EXPECT_TRUE(window.isModified());

    // The goals view only shows.
    window.undoStack()->setClean();
    ui.onDialog = [](QDialog& d) { return int(d.objectName() == "MissionGoalsDlg" ? QDialog::Accepted : -1); };
    menuItem("ViewMissionGoals1")->trigger();
    EXPECT_FALSE(window.isModified());

    // Player's Flight Group on a mission without groups: only the error.
    window.newDocument();
    const int before = ui.dialogsRun;
    menuItem("PlayersFlightGroup1")->trigger();
    EXPECT_EQ(ui.dialogsRun, before);
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back().text, "There are no ships.");
}

// Every editor's OK is one step of the history, named after its command, whatever records it
// changed; Cancel adds none. Undo gives back the mission as it was and the lists follow.
TEST_F(MissionWindowTest, EachEditorOkIsOneStepOfTheHistory)
{
    addGroups(2);
    const MissionFile opened = window.mission();
    struct Case {
        const char* item;
        std::function<void(QDialog&)> fill;
        const char* undoText;
    };
    const std::vector<Case> cases{
        {"IFFCodes1", [](QDialog& d) { d.findChild<QLineEdit*>("IFF3Name")->setText("Pirates"); }, "IFF Codes"},
        {"EndofMissionMessages1", [](QDialog& d) { d.findChild<QLineEdit*>("PriSucc1")->setText("Done"); },
         "End of Mission Messages"},
        // The player into group 1, captured after ejection: a record and the header in one step.
        {"PlayersFlightGroup1",
         [](QDialog& d) {
             d.findChild<QComboBox*>("FlightGroup")->setCurrentIndex(1);
             d.findChild<QRadioButton*>("CaptBtn")->setChecked(true);
         },
         "Player's Flight Group"},
        {"EditShip1", [](QDialog& d) { d.findChild<QLineEdit*>("FGName")->setText("Gamma"); }, "Edit Ship"},
    };
    QUndoStack* history = window.document().undoStack();
    testutil::setCurrentLine(ships(), 1);
    for (const Case& c : cases) {
        ui.onDialog = [](QDialog&) { return int(QDialog::Rejected); };
        menuItem(c.item)->trigger();
        EXPECT_EQ(history->count(), 0) << c.item;

        ui.onDialog = [&c](QDialog& d) {
            c.fill(d);
            return int(QDialog::Accepted);
        };
        menuItem(c.item)->trigger();
        EXPECT_EQ(history->count(), 1) << c.item;
        EXPECT_EQ(history->undoText(), c.undoText);
        EXPECT_NE(window.mission(), opened) << c.item;
        history->undo();
        EXPECT_EQ(window.mission(), opened) << c.item;
        EXPECT_EQ(lines(ships()), (QStringList{QString::fromStdString(flightGroupLabel(opened.FlightGroups[0], opened)),
                                               QString::fromStdString(flightGroupLabel(opened.FlightGroups[1], opened))}));
        EXPECT_FALSE(window.isModified()) << c.item;
        history->clear();
    }
}

// No dialog runs inside a change of the document: each works on a copy and what it returns is
// applied after it closed, so nothing that happens to the document while it is open (a reload) is
// written over when it closes.
TEST_F(MissionWindowTest, NoDialogRunsInsideAChangeOfTheDocument)
{
    addGroups(2);
    testutil::arrangeMission(window.document(), [](MissionFile& m) { appendMessage(m, MissionMessage{}); });
    struct Case {
        const char* item;
        MissionWindow::Page page;
    };
    const std::vector<Case> cases{
        {"EndofMissionMessages1", MissionWindow::ShipsPage},
        {"IFFCodes1", MissionWindow::ShipsPage},
        {"GlobalGoals1", MissionWindow::ShipsPage},
        {"PlayersFlightGroup1", MissionWindow::ShipsPage},
        {"MissionMap1", MissionWindow::ShipsPage},
        {"Options1", MissionWindow::BriefingPage},
        {"BreifingQuestions1", MissionWindow::BriefingPage},
        {"EditTags1", MissionWindow::BriefingPage},
        {"EditStrings1", MissionWindow::BriefingPage},
        {"BreifingMap1", MissionWindow::BriefingPage},
        {"EventEditor1", MissionWindow::BriefingPage},
        {"EditShip1", MissionWindow::ShipsPage},
        {"EditMessage1", MissionWindow::MessagesPage},
    };
    testutil::setCurrentLine(ships(), 0);
    testutil::setCurrentLine(messages(), 0);
    for (const Case& c : cases) {
        window.showPage(c.page);
        int opened = 0;
        ui.onDialog = [&](QDialog&) {
            ++opened;
            EXPECT_FALSE(window.document().isChanging()) << c.item;
            return int(QDialog::Rejected);
        };
        menuItem(c.item)->trigger();
        EXPECT_GT(opened, 0) << c.item;
        EXPECT_EQ(window.document().undoStack()->count(), 0) << c.item;
    }
}

// Another program changes the file while a dialog is open, and the user reloads it. Where the
// reloaded file still holds, unchanged, what the dialog was opened on (its part of the mission,
// and the trigger lists' labels for the dialogs that show them), OK asks whether to apply the
// dialog's changes to the reloaded file: Yes makes them one step after the reload, keeping what
// the other program changed; No leaves the reloaded mission. Otherwise the user is told they were
// not applied. The event editor's events name tags, strings and groups by number, and are never
// taken over.
TEST_F(MissionWindowTest, ADialogClosedAfterAReloadOffersItsChangesOnlyWhereTheyStillFit)
{
    testutil::ScratchDir dir;
    const std::filesystem::path file = dir / "shared.tie";
    MissionFile held;
    makeNewMission(held);
    appendFlightGroup(held, group("Alpha"));
    appendFlightGroup(held, group("Beta"));
    appendMessage(held, newMessage());
    held.BriefingEvents.Events.insert(held.BriefingEvents.Events.end() - 1, BriefingEvent{0, BriefingEventType::TitleText, 0, 0, 0, 0});
    const auto elsewhere = [](MissionFile& m) { m.Strings[5].setText("Reloaded"); };
    struct Case {
        const char* item;
        MissionWindow::Page page;
        std::function<void(QDialog&)> fill;
        std::function<void(MissionFile&)> onDisk;   // what the other program changed
        std::optional<bool> answer;              // asked, and answered so; or told
        std::function<bool(const MissionFile&)> applied;
    };
    const auto shipNamed = [](const MissionFile& m) { return m.FlightGroups[0].Name() == "Gamma"; };
    const auto fillShip = [](QDialog& d) { d.findChild<QLineEdit*>("FGName")->setText("Gamma"); };
    const auto fillIff = [](QDialog& d) { d.findChild<QLineEdit*>("IFF3Name")->setText("Pirates"); };
    const auto iffNamed = [](const MissionFile& m) { return iffDisplayName(m, 2) == "Pirates"; };
    const auto fillString = [](QDialog& d) { d.findChild<QTableWidget*>("StringGrid1")->item(3, 0)->setText("Third"); };
    const auto stringSet = [](const MissionFile& m) { return m.Strings[3].Text() == "Third"; };
    const std::vector<Case> cases{
        {"EditShip1", MissionWindow::ShipsPage, fillShip, elsewhere, true, shipNamed},
        {"EditShip1", MissionWindow::ShipsPage, fillShip, elsewhere, false, shipNamed},
        // Another group renamed: the trigger lists named it otherwise.
        {"EditShip1", MissionWindow::ShipsPage, fillShip, [](MissionFile& m) { m.FlightGroups[1].setName("Delta"); },
         std::nullopt, shipNamed},
        {"EditShip1", MissionWindow::ShipsPage, fillShip, [](MissionFile& m) { m.FlightGroups[0].setNumShips(3); },
         std::nullopt, shipNamed},
        {"IFFCodes1", MissionWindow::ShipsPage, fillIff, elsewhere, true, iffNamed},
        {"IFFCodes1", MissionWindow::ShipsPage, fillIff, [](MissionFile& m) { m.Header.setEndMessage(0, "Won"); },
         std::nullopt, iffNamed},
        {"EditMessage1", MissionWindow::MessagesPage,
         [](QDialog& d) { d.findChild<QLineEdit*>("Msg")->setText("Hold"); }, elsewhere, true,
         [](const MissionFile& m) { return visibleMessageText(m.Messages[0]) == "Hold"; }},
        {"EditStrings1", MissionWindow::BriefingPage, fillString, [](MissionFile& m) { m.Tags[5].setText("Tag"); },
         true, stringSet},
        // Here the other program's change is in the table the dialog edits.
        {"EditStrings1", MissionWindow::BriefingPage, fillString, elsewhere, std::nullopt, stringSet},
        {"Options1", MissionWindow::BriefingPage,
         [](QDialog& d) { d.findChild<QLineEdit*>("MinutesEdit")->setText("2"); }, elsewhere, true,
         [&held](const MissionFile& m) { return m.BriefingEvents.ResetTime != held.BriefingEvents.ResetTime; }},
        {"EventEditor1", MissionWindow::BriefingPage,
         [](QDialog& d) {
             d.findChild<QListWidget*>("EventList")->setCurrentRow(0);
             d.findChild<QPushButton*>("DeleteBtn")->click();
         },
         elsewhere, std::nullopt, [](const MissionFile& m) { return m.BriefingEvents.Events.size() == 1; }},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.item) + " " + (c.answer ? (*c.answer ? "yes" : "no") : "told");
        ASSERT_EQ(saveMission(file, held).error, "");
        ASSERT_EQ(window.loadDocument(q(file)), "");
        MissionFile disk = held;
        c.onDisk(disk);
        ui.shown.clear();
        ui.onDialog = [&](QDialog& d) {
            c.fill(d);
            EXPECT_EQ(saveMission(file, disk).error, "");
            EXPECT_EQ(window.reloadDocument(q(file)), "") << name;
            return int(QDialog::Accepted);
        };
        if (c.answer)
            ui.yesNo = {*c.answer};
        window.showPage(c.page);
        testutil::setCurrentLine(ships(), 0);
        testutil::setCurrentLine(messages(), 0);
        menuItem(c.item)->trigger();

        ASSERT_EQ(ui.shown.size(), 1u) << name;
        EXPECT_EQ(ui.shown[0].text, c.answer ? kApplyToReloadedFile : kReloadedWhileDialogOpen) << name;
        QUndoStack* history = window.document().undoStack();
        EXPECT_EQ(history->text(0), "Reload") << name;
        const bool yes = c.answer.value_or(false);
        EXPECT_EQ(history->count(), yes ? 2 : 1) << name;
        EXPECT_EQ(c.applied(window.mission()), yes) << name;
        // What the other program changed stays, and is all there is to undo with the dialog's step.
        if (yes)
            history->undo();
        MissionFile read;
        ASSERT_TRUE(loadMission(file, read).ok());
        EXPECT_EQ(window.mission(), read) << name;
    }
}
