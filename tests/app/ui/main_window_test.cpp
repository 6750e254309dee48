// SPDX-License-Identifier: MIT
// The main window: its menus and their enabling, New, Open by extension, Save and Save As with
// the document's own extension, the questions before changes are lost, the first run and help.
#include "app/ui/document_kinds.h"
#include "widgets/document_window.h"
#include "widgets/editor_style.h"
#include "widgets/help_window.h"
#include "app/ui/main_window.h"
#include "app/ui/new_object_dialog.h"
#include "app/ui/preferences_dialog.h"
#include "app/program_icon.h"
#include "app/program_picture.h"
#include "app/ui/splash_window.h"
#include "app/ui/startup_steps.h"
#include "mission/mission.h"
#include "mission/ui/mission_window.h"
#include "support/mission_arrange.h"
#include "support/list_lines.h"
#include "support/scripted_ui.h"
#include "support/testutil.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QUndoStack>
#include <gtest/gtest.h>

// Qt's own entry for a key press that goes through the shortcut map, as a real key does.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

// Qt's own entry for a key press that goes through the shortcut map, as a real key does.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

using namespace vornak;

namespace {

// Test files are built with std::filesystem paths, while the window and the scripted file dialogs
// deal in QString, so names cross over here before they are opened, queued as answers or compared.
QString q(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

// Starts from a new mission, which holds no flight groups, so the number asked for is what
// NumFGs() gives after loading. An ASSERT in a helper leaves just the helper: a failed save marks
// the test as failed, but the test's own body runs on.
void writeMission(const std::filesystem::path& file, int flightGroups = 0)
{
    MissionFile m;
    makeNewMission(m);
    for (int i = 0; i < flightGroups; ++i)
        appendFlightGroup(m, newFlightGroup());
    ASSERT_EQ(saveMission(file, m).error, "");
}

// A fresh settings folder for the life of the object.
class ConfigDir {
public:
    // The members are ready before the body runs, so old_ holds the previous value by the time the
    // variable is replaced. The variable belongs to the whole process: build this object before
    // the MainWindow that is to use the folder.
    ConfigDir() : old_(qgetenv("VORNAK_CONFIG_DIR")) { qputenv("VORNAK_CONFIG_DIR", dir_.path().string().c_str()); }
    // The body of a destructor runs before the members are destroyed, so the variable stops naming
    // the scratch folder while dir_ still exists.
    ~ConfigDir() { qputenv("VORNAK_CONFIG_DIR", old_); }
    QString ini() const { return q(dir_ / "vrk.ini"); }
    // Opening with WriteOnly truncates, so the settings file then holds this text and nothing from
    // before. The function returns void because ASSERT_TRUE needs that. The file is flushed and
    // closed as f goes out of scope.
    void write(const QByteArray& text) const
    {
        QFile f(ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // A settings file that cannot be opened reads as an empty string, so a missing file shows up
    // as a failed comparison in the calling test, not as an error here.
    QString read() const
    {
        QFile f(ini());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    testutil::ScratchDir dir_;
    QByteArray old_;
};

class MainWindowTest : public ::testing::Test {
protected:
    // The settings file must be written before readSettings() runs. With Version=24 in it the
    // start counts as a later one, so these tests do not meet the first run, which has tests of
    // its own further down.
    MainWindowTest()
    {
        config.write("[]\nVersion=24\n");
        window.readSettings();
        // The New dialog is accepted with its first choice unless a test says otherwise.
        ui.onDialog = [](QDialog&) { return int(QDialog::Accepted); };
    }
    // EXPECT_NE reports a missing action by its object name but does not stop, and the null
    // pointer is returned all the same. Most callers use the result at once, so a name passed here
    // has to exist in the window.
    QAction* item(const char* name)
    {
        QAction* a = window.findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    // Takes the titles in the order of the menu bar, so a comparison checks where merged menus are
    // put as well as which ones are there.
    QStringList menuTitles()
    {
        QStringList l;
        for (QAction* a : window.menuBar()->actions())
            l << a->text();
        return l;
    }
    // Relies on the fixture's handler accepting the New dialog with its first choice, a mission.
    // If a test has changed ui.onDialog so that another kind is chosen or the dialog is rejected,
    // the result is null.
    MissionWindow* newMission()
    {
        return qobject_cast<MissionWindow*>(window.NewClick());
    }

    // The order of these members matters. config comes first so that the environment variable
    // names the scratch folder before the window is built, and window comes last so that it is
    // destroyed first, while ui and both folders still exist.
    ConfigDir config;
    testutil::ScratchDir dir;
    testutil::ScriptedUi ui;
    MainWindow window;
};

} // namespace

TEST_F(MainWindowTest, MenusCarryTheirCaptionsAndShortcuts)
{
    EXPECT_EQ(window.windowTitle(), "Vornak 1.0 (16 bit)");
    EXPECT_EQ(menuTitles(), (QStringList{"&File", "&Edit", "&Window", "&Help"}));
    struct Item {
        const char* name;
        const char* text;
        QKeySequence key;
    };
    // An empty {} demands that the item has no shortcut. Rows with a standard key such as
    // QKeySequence::New follow the platform's own binding, while rows spelled with Qt::CTRL demand
    // exactly that combination.
    const std::vector<Item> items{
        {"New1", "&New...", QKeySequence(QKeySequence::New)},
        {"Open1", "&Open...", QKeySequence(QKeySequence::Open)},
        {"Save1", "&Save", QKeySequence(QKeySequence::Save)},
        {"SaveAs1", "Save &As...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"Close1", "&Close", QKeySequence(QKeySequence::Close)},
        {"BattleManager1", "&Battle Manager...", {}},
        {"RunTIEFighter1", "&Run TIE Fighter...", {}},
        {"Preferences1", "&Preferences...", {}},
        {"Exit1", "E&xit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"Cut1", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"Copy1", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"Paste1", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"SelectAll1", "&Select All", {}},
        {"Cascade1", "&Cascade", {}},
        {"Tile1", "&Tile", {}},
        {"ArrangeIcons1", "&Arrange Icons", {}},
        {"MinimizeAll1", "&Minimize All", {}},
        {"HelpContents1", "Help &Contents...", {}},
        {"LicenseInformation1", "&License Information...", {}},
        {"About1", "&About...", {}},
    };
    for (const auto& it : items) {
        QAction* a = item(it.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), it.text);
        EXPECT_EQ(a->shortcut(), it.key) << it.name;
    }
}

TEST_F(MainWindowTest, MenusPopUpLaidOutAfterTheWindowIsPictured)
{
    // The menus are laid out as they pop up, also after a picture of the window was taken
    // (which lays out nothing hidden).
    window.show();
    (void)window.grab();
    for (const char* name : {"File1", "Edit1", "Window1", "Help1"}) {
        QMenu* menu = window.findChild<QMenu*>(QString::fromLatin1(name));
        ASSERT_NE(menu, nullptr) << name;
        menu->popup(QPoint(10, 10));
        EXPECT_TRUE(menu->isVisible()) << name;
        // A menu popped up without a fresh layout would keep an old size or hold items with empty
        // rectangles. The size is therefore compared with the hint, and below each visible item
        // must have a rectangle inside the menu.
        EXPECT_EQ(menu->size(), menu->sizeHint()) << name;
        for (QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator()) {
                EXPECT_FALSE(menu->actionGeometry(a).isEmpty()) << name << " " << a->text().toStdString();
                EXPECT_TRUE(menu->rect().contains(menu->actionGeometry(a))) << name << " " << a->text().toStdString();
            }
        menu->close();
    }
}

TEST_F(MainWindowTest, DocumentItemsEnabledExactlyWhileADocumentIsOpen)
{
    // The same list is checked three times, before, during and after a document is open, so an
    // item that is merely enabled at the start or left enabled at the end is caught too.
    const char* items[] = {"Save1", "SaveAs1", "Close1", "Cut1", "Copy1", "Paste1", "SelectAll1"};
    for (const char* n : items)
        EXPECT_FALSE(item(n)->isEnabled()) << n;
    DocumentWindow* doc = newMission();
    ASSERT_NE(doc, nullptr);
    for (const char* n : items)
        EXPECT_TRUE(item(n)->isEnabled()) << n;
    window.CloseClick();
    // Lets events posted by the closing run, so the list of documents and the state of the items
    // are read once they have settled.
    QApplication::processEvents();
    EXPECT_TRUE(window.documents().isEmpty());
    for (const char* n : items)
        EXPECT_FALSE(item(n)->isEnabled()) << n;
}

// A window's menu of title bar commands opens laid out as a sub-window's own menu is, also when a
// picture of the main window was taken while it stood closed.
TEST_F(MainWindowTest, TheTitleBarMenuOpensLaidOutAfterAPicture)
{
    window.show();
    DocumentWindow* doc = newMission();
    ASSERT_NE(doc, nullptr);
    window.grab();
    QMenu* menu = qobject_cast<QMdiSubWindow*>(doc->parentWidget())->systemMenu();
    // A plain sub-window without any document serves as the reference: its system menu shows how
    // Qt itself lays the menu out, so the test needs no stored sizes or pictures.
    QMdiSubWindow plain;
    plain.setWindowIcon(doc->parentWidget()->windowIcon());
    QMenu* own = plain.systemMenu();
    // A shortcut is drawn beside its item's text, so one left on the reference alone would change
    // both the size and the picture compared below.
    for (QAction* a : own->actions())   // as the document's frame has it: Ctrl+W is File > Close's
        if (a->shortcuts() == QKeySequence::keyBindings(QKeySequence::Close))
            a->setShortcuts({});
    for (QMenu* m : {menu, own}) {
        m->popup(QPoint(10, 10));
        QApplication::processEvents();
    }
    EXPECT_EQ(menu->size(), own->size());
    EXPECT_EQ(menu->grab().toImage(), own->grab().toImage());
    menu->hide();
    own->hide();
}

TEST_F(MainWindowTest, MissionMenusMergeBetweenEditAndWindow)
{
    DocumentWindow* a = newMission();
    EXPECT_EQ(menuTitles(), (QStringList{"&File", "&Edit", "M&ission", "&Ships", "&Messages", "&Briefing", "&Window",
                                         "&Help"}));
    DocumentWindow* b = newMission();
    EXPECT_EQ(window.activeDocument(), b);
    // Four menus of the window and four of one mission. Merging without first taking out those of
    // the other mission would give twelve.
    EXPECT_EQ(menuTitles().size(), 8);
    // The merged menus are those of the active document.
    window.activateDocument(a);
    // The titles of both missions' menus are alike, so the menu objects are compared instead.
    // Position 3 in the bar is Ships, after File, Edit and Mission, and that is entry 1 of the
    // document's own four menus.
    EXPECT_EQ(window.menuBar()->actions()[3]->menu(), a->documentMenus()[1]);
    // Each call closes the active document. The second one therefore depends on the remaining
    // mission having become active after the first.
    window.CloseClick();
    window.CloseClick();
    QApplication::processEvents();
    EXPECT_EQ(menuTitles(), (QStringList{"&File", "&Edit", "&Window", "&Help"}));
}

TEST_F(MainWindowTest, KeysOfTheMergedMenusActOnceInTheActiveMission)
{
    window.show();
    MissionWindow* other = newMission();
    MissionWindow* doc = newMission();
    // A widget gets the keyboard focus only inside the active window, so the window is made active
    // before setFocus(). The ASSERT below stops the test if the focus did not arrive, since the
    // key presses would then prove nothing.
    QApplication::setActiveWindow(&window);
    auto* list = doc->findChild<QListView*>("ListBox1");
    list->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), list);
    // Both missions have menus with the same keys. If both sets were live, Qt would find the key
    // ambiguous and trigger neither action; if one key acted twice, NumFGs() would be 2. One group
    // here and none in the other mission rules out both.
    EXPECT_TRUE(qt_sendShortcutOverrideEvent(list, 0, Qt::Key_Insert, Qt::NoModifier, QString(), false, 1));
    EXPECT_EQ(doc->mission().NumFGs(), 1);
    EXPECT_EQ(other->mission().NumFGs(), 0);
    // Delete acts on the list's current line, so the new ship is made current first.
    testutil::setCurrentLine(list, 0);
    EXPECT_TRUE(qt_sendShortcutOverrideEvent(list, 0, Qt::Key_Delete, Qt::NoModifier, QString(), false, 1));
    EXPECT_EQ(doc->mission().NumFGs(), 0);
    window.hide();
}

TEST_F(MainWindowTest, NewOffersEveryKind)
{
    // The checks on the dialog sit inside the handler and would pass silently if no dialog ever
    // ran. This flag proves that it did.
    bool looked = false;
    ui.onDialog = [&looked](QDialog& d) {
        auto* dlg = qobject_cast<NewObjectDialog*>(&d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return int(QDialog::Rejected);
        looked = true;
        EXPECT_EQ(dlg->windowTitle(), "New TIE Object");
        const auto buttons = dlg->findChildren<QRadioButton*>();
        QStringList texts;
        for (auto* b : buttons)
            texts << b->text();
        EXPECT_EQ(texts, (QStringList{"TIE Mission", "TIE Battle", "TIE Fighter Pilot"}));
        // EXPECT_EQ above does not stop on a wrong list, so the count is tested again before the
        // buttons are reached by index.
        if (buttons.size() == 3) {
            EXPECT_TRUE(buttons[0]->isChecked());
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(buttons[i]->isEnabled()) << i;
        }
        return int(QDialog::Rejected);
    };
    EXPECT_EQ(window.NewClick(), nullptr);
    EXPECT_TRUE(looked);
    EXPECT_TRUE(window.documents().isEmpty());

    // From here on New is accepted again. The handler above rejects the dialog, which is why
    // NewClick() gave null and opened nothing.
    ui.onDialog = [](QDialog&) { return int(QDialog::Accepted); };
    DocumentWindow* one = window.NewClick();
    DocumentWindow* two = window.NewClick();
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->helpContext(), 121);
    EXPECT_TRUE(one->fileName().startsWith("NONAME"));
    // Two unsaved documents must not share a name, since the name is what the question on closing
    // shows to tell them apart.
    EXPECT_NE(one->fileName(), two->fileName());
    EXPECT_FALSE(one->hasFile());
    EXPECT_FALSE(one->isModified());
}

TEST_F(MainWindowTest, SaveAsAddsTheExtensionOfTheDocumentsOwnKind)
{
    for (const DocumentKind& kind : documentKinds()) {
        // This handler answers each dialog of the pass. The New dialog gets the kind under test,
        // and any other one, such as the report after a mission is saved, is simply accepted. It
        // is set anew in each pass because it refers to that pass's kind.
        ui.onDialog = [&kind](QDialog& d) {
            if (auto* dlg = qobject_cast<NewObjectDialog*>(&d)) {
                EXPECT_TRUE(dlg->choose(kind));
            }
            return int(QDialog::Accepted);
        };
        DocumentWindow* doc = window.NewClick();
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->helpContext(), kind.helpContext);
        const std::string base = "typed-" + std::to_string(kind.helpContext);
        ui.fileNames.push_back(q(dir / base));
        EXPECT_TRUE(window.SaveAsClick()) << base;
        // The name is typed without an extension. For the mission kind, whose help context is 121,
        // "typed-121" has to become "typed-121.tie" both in the document and on disk.
        EXPECT_EQ(doc->fileName(), q(dir / base) + kind.extension);
        EXPECT_TRUE(QFile::exists(q(dir / base) + kind.extension));
        // Compares addresses, not contents: documentKindForFile() must return the very entry that
        // documentKinds() lists, so neither may hand out copies.
        EXPECT_EQ(documentKindForFile(doc->fileName()), &kind);
    }
}

TEST_F(MainWindowTest, OpenChoosesTheKindByExtensionInAnyCase)
{
    for (const char* name : {"a.tie", "b.TIE", "c.Tie"}) {
        writeMission(dir / name, 2);
        // Queues the answer for the next file dialog. A dialog that finds the queue empty counts
        // as cancelled, which other tests here use on purpose.
        ui.fileNames.push_back(q(dir / name));
        window.OpenClick();
        DocumentWindow* doc = window.activeDocument();
        ASSERT_NE(doc, nullptr) << name;
        EXPECT_EQ(doc->helpContext(), 121);
        // The caption is the full path with its letters as given, so "b.TIE" keeps its capitals
        // although the kind is chosen without regard to case.
        EXPECT_EQ(doc->windowTitle(), q(dir / name));
        EXPECT_TRUE(doc->hasFile());
        EXPECT_EQ(qobject_cast<MissionWindow*>(doc)->mission().NumFGs(), 2);
    }
    EXPECT_EQ(window.documents().size(), 3);
    // No message was shown in any of the three openings.
    EXPECT_TRUE(ui.shown.empty());
    // The first dialog starts in the game's folder (empty here), the later ones where it ended.
    EXPECT_EQ(ui.fileDialogDirs, (QStringList{"", q(dir.path()), q(dir.path())}));
    EXPECT_EQ(window.openDialogDir(), q(dir.path()));
    ASSERT_FALSE(ui.fileDialogOptions.empty());
    EXPECT_TRUE(ui.fileDialogOptions[0].offerCreate);
    EXPECT_EQ(ui.fileDialogOptions[0].selectedFilter, "All TIE files (*.tie *.lfd *.tfr)");
}

TEST_F(MainWindowTest, OpeningAnOpenFileAgainBringsItsWindowForward)
{
    // By another spelling of its path, too: two windows on one file would lose one's edits.
    writeMission(dir / "a.tie", 2);
    writeMission(dir / "b.tie", 3);
    // The folder has to exist for "sub/../a.tie" to lead to a.tie on file systems that walk
    // through each part of a path.
    std::filesystem::create_directories(dir / "sub");
    DocumentWindow* a = window.openFile(q(dir / "a.tie"));
    DocumentWindow* b = window.openFile(q(dir / "b.tie"));
    ASSERT_TRUE(a && b && a != b);
    // Changes the name in memory while the file keeps the old one. Had the second opening read the
    // file again, the edit would be gone at the last check.
    testutil::arrangeMission(qobject_cast<MissionWindow*>(a)->document(),
                             [](MissionFile& m) { m.FlightGroups[0].setName("Edited"); });
    for (const QString& again : {q(dir / "a.tie"), q(dir / "sub" / ".." / "a.tie")}) {
        // The other window is made active first; otherwise a would already be in front and the
        // check on activeDocument() could not fail.
        window.activateDocument(b);
        EXPECT_EQ(window.openFile(again), a) << again.toStdString();
        EXPECT_EQ(window.activeDocument(), a);
    }
    EXPECT_EQ(window.documents().size(), 2);
    EXPECT_EQ(qobject_cast<MissionWindow*>(a)->mission().FlightGroups[0].Name(), "Edited")
        << "the open window keeps its edits";
}

TEST_F(MainWindowTest, UnknownExtensionsOpenNothing)
{
    // Here the dot belongs to the folder and the file "inside" has no extension. Looking for the
    // last dot in the whole path would wrongly find ".tie".
    std::filesystem::create_directories(dir / "folder.tie");
    // The files must exist, because a name without a file behind it takes another path: it makes a
    // new document, as the next test shows.
    for (const char* name : {"noext", "mission.bak", "folder.tie/inside"})
        testutil::writeBytes(dir / name, {1, 2, 3});
    for (const char* name : {"noext", "mission.bak", "folder.tie/inside"}) {
        // Cleared in each pass so that the count of one below means one message for this name, not
        // a sum over the names before it.
        ui.shown.clear();
        EXPECT_EQ(window.openFile(q(dir / name)), nullptr) << name;
        ASSERT_EQ(ui.shown.size(), 1u) << name;
        EXPECT_EQ(ui.shown[0].caption, "Error");
        EXPECT_EQ(ui.shown[0].text, "Unknown File Type!");
    }
    EXPECT_TRUE(window.documents().isEmpty());
}

TEST_F(MainWindowTest, OpeningANameThatDoesNotExistMakesANewDocumentThere)
{
    // "fresh" has neither a file nor an extension, so the New dialog asks for the kind. The
    // fixture accepts the first one, and the mission's extension is added to give fresh.tie.
    DocumentWindow* doc = window.openFile(q(dir / "fresh"));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(ui.dialogsRun, 1);   // the New dialog
    EXPECT_EQ(doc->fileName(), q(dir / "fresh.tie"));
    EXPECT_TRUE(window.SaveClick());
    EXPECT_TRUE(ui.fileDialogOptions.empty());   // written where it was chosen, no dialog
    // The exact size shows that a whole empty mission was written, not just an empty file created
    // under that name.
    EXPECT_EQ(testutil::readBytes(dir / "fresh.tie").size(), 1520u);
}

TEST_F(MainWindowTest, ANewDocumentAtTheNameOfAnExistingFileAsksBeforeItsFirstSaveReplacesIt)
{
    // "victim" typed while victim.tie exists: the Open dialog stands for victim.tie, and a new
    // document that takes that name anyway (a name given on the command line) never replaces it
    // unasked.
    window.OpenClick();
    // No file name was queued, so OpenClick() was cancelled, yet the options of its dialog are
    // still recorded. This one entry is also why the count is still 1 at the end of the test: none
    // of the saves opens a file dialog.
    ASSERT_EQ(ui.fileDialogOptions.size(), 1u);
    EXPECT_EQ(ui.fileDialogOptions[0].defaultSuffix, "tie");

    writeMission(dir / "victim.tie", 3);
    DocumentWindow* doc = window.openFile(q(dir / "victim"));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->fileName(), q(dir / "victim.tie"));
    // Loads the file from disk at each call. The existing mission has three flight groups and the
    // new document none, so the count tells which of the two the file holds.
    const auto fgsOnDisk = [this] {
        MissionFile m;
        EXPECT_TRUE(loadMission(dir / "victim.tie", m).ok());
        return m.NumFGs();
    };
    // The answers are used in order: No for the first Save, which must leave three groups on disk,
    // and Yes for the second, which leaves none. The third Save finds no answer queued and must
    // not need one.
    ui.yesNo = {false, true};
    EXPECT_FALSE(window.SaveClick());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, "Question");
    EXPECT_EQ(ui.shown[0].text, q(dir / "victim.tie") + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(fgsOnDisk(), 3);
    EXPECT_TRUE(window.SaveClick());
    EXPECT_EQ(fgsOnDisk(), 0);
    EXPECT_TRUE(window.SaveClick());   // once written, Save asks no more
    EXPECT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.fileDialogOptions.size(), 1u);
}

TEST_F(MainWindowTest, SaveOfANewDocumentAsksForANameAndAddsTheExtension)
{
    MissionWindow* doc = newMission();
    ASSERT_NE(doc, nullptr);
    // A fresh document already counts as unmodified. Marking it first is what gives the later
    // check on isModified() a meaning: saving has to clear the mark.
    doc->document().markUnsaved();
    ui.fileNames.push_back(q(dir / "first"));
    EXPECT_TRUE(window.SaveClick());
    ASSERT_EQ(ui.fileDialogOptions.size(), 1u);
    EXPECT_EQ(ui.fileDialogOptions[0].defaultSuffix, "tie");
    EXPECT_EQ(doc->fileName(), q(dir / "first.tie"));
    EXPECT_EQ(doc->windowTitle(), q(dir / "first.tie"));
    EXPECT_TRUE(doc->hasFile());
    EXPECT_FALSE(doc->isModified());
    EXPECT_TRUE(QFile::exists(q(dir / "first.tie")));
    // The extension must be added before anything is written, so that no second file is left under
    // the bare name.
    EXPECT_FALSE(QFile::exists(q(dir / "first")));

    // Now Save writes there without asking; Save As keeps an extension that was typed.
    EXPECT_TRUE(window.SaveClick());
    EXPECT_EQ(ui.fileDialogOptions.size(), 1u);
    // An extension typed in capitals counts as the document's own. The name must stay copy.TIE and
    // not become copy.TIE.tie.
    ui.fileNames.push_back(q(dir / "copy.TIE"));
    EXPECT_TRUE(window.SaveAsClick());
    EXPECT_EQ(doc->fileName(), q(dir / "copy.TIE"));
    EXPECT_EQ(window.saveDialogDir(), q(dir.path()));

    // A cancelled Save As changes nothing.
    EXPECT_FALSE(window.SaveAsClick());
    EXPECT_EQ(doc->fileName(), q(dir / "copy.TIE"));
}

TEST_F(MainWindowTest, SaveAsAsksBeforeReplacingWhenItAddedTheExtension)
{
    writeMission(dir / "taken.tie", 3);
    MissionWindow* doc = newMission();
    // The name is given without an extension and no file called "taken" exists. That taken.tie is
    // in the way comes out only once the extension has been added, so the window has to ask the
    // question itself.
    ui.fileNames.push_back(q(dir / "taken"));
    ui.yesNo.push_back(false);
    EXPECT_FALSE(window.SaveAsClick());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, "Question");
    EXPECT_FALSE(doc->hasFile());
    MissionFile back;
    EXPECT_TRUE(loadMission(dir / "taken.tie", back).ok());
    // The new mission has no flight groups, so three of them show that the file is still the old
    // one.
    EXPECT_EQ(back.NumFGs(), 3);
}

TEST_F(MainWindowTest, AFileThatFailsToLoadStaysOpenEmptyAndIsNotOverwritten)
{
    // Ten bytes are too few for a mission, so loading runs past the end of the file. The fixed
    // content can be compared byte for byte afterwards.
    testutil::writeBytes(dir / "broken.tie", std::vector<std::uint8_t>(10, 7));
    ui.fileNames.push_back(q(dir / "broken.tie"));
    window.OpenClick();
    ASSERT_EQ(window.documents().size(), 1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, "Error");
    EXPECT_EQ(ui.shown[0].text, "Read beyond end of file");
    DocumentWindow* doc = window.activeDocument();
    EXPECT_EQ(doc->windowTitle(), q(dir / "broken.tie"));
    // The window carries the name of the file but does not count it as its own. That is what sends
    // the next Save to a file dialog instead of writing an empty mission over the file.
    EXPECT_FALSE(doc->hasFile());

    // Save asks for a name; cancelling it leaves the unreadable file as it was.
    EXPECT_FALSE(window.SaveClick());
    // One dialog from Open and one from Save. The second finds no name queued and so is cancelled.
    EXPECT_EQ(ui.fileDialogOptions.size(), 2u);
    EXPECT_EQ(testutil::readBytes(dir / "broken.tie"), std::vector<std::uint8_t>(10, 7));
}

TEST_F(MainWindowTest, ClosingAChangedDocumentAsksFirst)
{
    MissionWindow* doc = newMission();
    doc->NewShipClick();
    ASSERT_TRUE(doc->isModified());
    EXPECT_TRUE(doc->windowTitle().endsWith("*"));

    ui.saveAnswers.push_back(Ui::SaveAnswer::Cancel);
    window.CloseClick();
    QApplication::processEvents();
    EXPECT_EQ(window.documents().size(), 1);
    ASSERT_EQ(ui.shown.size(), 1u);
    // The question shows the bare name of the document, without the "*" that its caption carries
    // at this point.
    EXPECT_EQ(ui.shown[0].text, doc->fileName());

    // Save of a never-saved document runs Save As; cancelling that keeps the window.
    ui.saveAnswers.push_back(Ui::SaveAnswer::Save);
    window.CloseClick();
    QApplication::processEvents();
    EXPECT_EQ(window.documents().size(), 1);

    // Two answers are needed for one close: Save to the question, then a name for the file dialog
    // that follows, as the document has never been saved. The window closes only after both.
    ui.saveAnswers.push_back(Ui::SaveAnswer::Save);
    ui.fileNames.push_back(q(dir / "kept"));
    window.CloseClick();
    QApplication::processEvents();
    EXPECT_TRUE(window.documents().isEmpty());
    MissionFile back;
    ASSERT_TRUE(loadMission(dir / "kept.tie", back).ok());
    EXPECT_EQ(back.NumFGs(), 1);

    MissionWindow* other = newMission();
    other->NewShipClick();
    ui.saveAnswers.push_back(Ui::SaveAnswer::Discard);
    window.CloseClick();
    QApplication::processEvents();
    EXPECT_TRUE(window.documents().isEmpty());
    // An answer left in the queue would mean that one of the four closings had not asked.
    EXPECT_TRUE(ui.saveAnswers.empty());
}

TEST_F(MainWindowTest, ExitAsksForEveryChangedDocumentAndCanBeCancelled)
{
    MissionWindow* clean = newMission();
    MissionWindow* changed = newMission();
    changed->NewShipClick();
    (void)clean;
    // Cancel stops the exit as a whole: the window stays visible and both documents stay open, the
    // unchanged one included.
    ui.saveAnswers.push_back(Ui::SaveAnswer::Cancel);
    window.show();
    window.ExitClick();
    QApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.documents().size(), 2);
    EXPECT_EQ(ui.shown.size(), 1u);   // only the changed one asks

    // The second attempt asks again about the changed document, which brings the number of
    // questions to two. Discard then lets the window close along with both documents.
    ui.saveAnswers.push_back(Ui::SaveAnswer::Discard);
    window.ExitClick();
    QApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.documents().isEmpty());
    EXPECT_EQ(ui.shown.size(), 2u);
}

TEST_F(MainWindowTest, SaveWithTheCheckOnShowsTheReport)
{
    MissionWindow* doc = newMission();
    QStringList seen;
    // Set after newMission() so that the New dialog is not recorded. The list must then hold just
    // the report that saving shows.
    ui.onDialog = [&seen](QDialog& d) {
        seen << d.windowTitle();
        return int(QDialog::Accepted);
    };
    ui.fileNames.push_back(q(dir / "checked.tie"));
    EXPECT_TRUE(window.SaveClick());
    EXPECT_EQ(seen, QStringList{"Save Mission Results"});
    (void)doc;
}

TEST_F(MainWindowTest, WindowMenuListsDocumentsAndMinimizesAll)
{
    DocumentWindow* a = newMission();
    DocumentWindow* b = newMission();
    window.show();
    // Reaches the Window menu through one of its items: the first object that the Cascade action
    // was added to. If there is none, or it is not a menu, the result is null and the test stops
    // at the ASSERT.
    QMenu* menu = item("Cascade1")->associatedObjects().isEmpty()
                      ? nullptr
                      : qobject_cast<QMenu*>(item("Cascade1")->associatedObjects().first());
    ASSERT_NE(menu, nullptr);
    // Sent by hand because the menu is not popped up here. The signal gives the window its chance
    // to bring the list of documents up to date before the items are read.
    emit menu->aboutToShow();
    QStringList listed;
    for (QAction* act : menu->actions())
        if (act->objectName().startsWith("WindowItem"))
            listed << act->text() + (act->isChecked() ? " (active)" : "");
    // Documents are numbered from 1 in the order they were opened, the digit being the underlined
    // key, and the one opened last is active and thus checked.
    EXPECT_EQ(listed, (QStringList{"&1 " + a->windowTitle(), "&2 " + b->windowTitle() + " (active)"}));
    window.MinimizeAllClick();
    EXPECT_TRUE(window.subWindowOf(a)->isMinimized());
    EXPECT_TRUE(window.subWindowOf(b)->isMinimized());
    window.hide();
}

TEST_F(MainWindowTest, RunTIEFighterStartsTheSetProgram)
{
    const QString game = q(dir / "tie.sh");
    {
        QFile f(game);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
    }
    // The file must exist and be executable for the command to be accepted. The start itself is
    // scripted: ui records the program and its arguments.
    QFile(game).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    window.settings().TIEExe = game;
    window.RunTIEFighterClick();
    EXPECT_EQ(ui.startedPrograms, QStringList{game});
    EXPECT_TRUE(ui.shown.empty());

    // A program that cannot be started, or none set, is said.
    ui.programsStart = false;
    window.RunTIEFighterClick();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Unable to run " + game);
    window.settings().TIEExe.clear();
    ui.programsStart = true;
    window.RunTIEFighterClick();
    // Two, not three: the successful start and the one that was made to fail are both recorded,
    // while an empty setting is turned down before any start is tried.
    EXPECT_EQ(ui.startedPrograms.size(), 2);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_TRUE(ui.shown[1].text.startsWith("No TIE Fighter program is set."));

    // A command with arguments starts its first word with the rest; a missing program is said
    // and nothing starts.
    window.settings().TIEExe = "'" + game + "' -conf 'tie fighter.conf'";
    window.RunTIEFighterClick();
    ASSERT_EQ(ui.startedPrograms.size(), 3);
    EXPECT_EQ(ui.startedPrograms[2], game);
    EXPECT_EQ(ui.startedArguments[2], (QStringList{"-conf", "tie fighter.conf"}));
    window.settings().TIEExe = "/games/tie/tie.sh";
    window.RunTIEFighterClick();
    // Still three: the path is found to be missing before a start is tried, which is also why the
    // message can give the reason.
    EXPECT_EQ(ui.startedPrograms.size(), 3);
    ASSERT_EQ(ui.shown.size(), 3u);
    EXPECT_EQ(ui.shown[2].text, "Unable to run /games/tie/tie.sh: the program /games/tie/tie.sh does not exist");
}

TEST_F(MainWindowTest, HelpOpensThePageOfItsContext)
{
    // No document is open yet, so help opens at context 0. After a mission has been opened, the
    // help key gives that window's context, 121.
    window.HelpContentsClick();
    newMission();
    window.findChild<QAction*>("HelpKey")->trigger();
    EXPECT_EQ(ui.helpContexts, (std::vector<int>{0, 121}));

    PreferencesDialog prefs;
    prefs.findChild<QPushButton*>("HelpBtn")->click();
    EXPECT_EQ(ui.helpContexts.back(), 100);

    for (int context : {100, 121})
        EXPECT_EQ(helpPageUrl(context).toString(), QString("qrc:/help/%1.html").arg(context));
    EXPECT_EQ(helpPageUrl(0).toString(), "qrc:/help/index.html");
    // A context without a page of its own leads to the index, so asking for help does not end at a
    // missing page.
    EXPECT_EQ(helpPageUrl(99999).toString(), "qrc:/help/index.html");
    for (int context : {0, 100, 121}) {
        // Dropping the first three characters turns "qrc:/help/100.html" into ":/help/100.html",
        // the form in which QFile opens a resource. This checks that the pages are really built
        // into the program.
        QFile page(helpPageUrl(context).toString().mid(3));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << context;
        EXPECT_GT(page.size(), 500);
    }
}

TEST(MainWindowFirstRun, PreferencesOnceThenVersion24)
{
    ConfigDir config;
    testutil::ScriptedUi ui;
    {
        MainWindow window;
        // True means a first run: the fresh folder has no settings file yet. With Version=24
        // stored, the same call returns false, as the second window shows below.
        EXPECT_TRUE(window.readSettings());
        ui.onDialog = [](QDialog& d) {
            auto* prefs = qobject_cast<PreferencesDialog*>(&d);
            EXPECT_NE(prefs, nullptr);
            if (!prefs)
                return int(QDialog::Rejected);
            EXPECT_EQ(prefs->windowTitle(), "Preferences");
            // These two boxes show the defaults a user meets at the first run. The lines written
            // afterwards must agree with them, as in Message Short IDs=1.
            EXPECT_TRUE(prefs->findChild<QCheckBox*>("msgShortID")->isChecked());
            EXPECT_FALSE(prefs->findChild<QCheckBox*>("BrfShowType")->isChecked());
            prefs->findChild<QLineEdit*>("TIEDir")->setText("/games/tie");
            prefs->findChild<QCheckBox*>("CheckMsn")->setChecked(false);
            return int(QDialog::Accepted);
        };
        window.firstRunPreferences();
        EXPECT_EQ(ui.dialogsRun, 1);
        EXPECT_EQ(window.settings().TIEDir, "/games/tie");
        // The folder chosen in the dialog takes effect at once as the place where Open starts,
        // without a restart.
        EXPECT_EQ(window.openDialogDir(), "/games/tie");
        EXPECT_FALSE(window.settings().CheckMission);
    }
    const QString text = config.read();
    EXPECT_TRUE(text.startsWith("[]\n")) << text.toStdString();
    // Splitting into lines makes each entry match a whole line, so a value that merely begins like
    // the expected one fails. Settings that the handler did not touch have to be written as well.
    for (const char* line : {"Version=24", "Default TIE Directory=/games/tie", "Check Mission for Errors at Save=0",
                             "TIE Exe File=", "Show FG Names in Breifing=1", "Default to Message Short IDs=1"})
        EXPECT_TRUE(text.split('\n').contains(line)) << line;

    MainWindow again;
    EXPECT_FALSE(again.readSettings());
    EXPECT_EQ(again.settings().TIEDir, "/games/tie");
    EXPECT_EQ(again.openDialogDir(), "/games/tie");
}

TEST(MainWindowFirstRun, CancelledPreferencesStillWriteTheVersionOnly)
{
    ConfigDir config;
    testutil::ScriptedUi ui;   // rejects every dialog
    MainWindow window;
    EXPECT_TRUE(window.readSettings());
    window.firstRunPreferences();
    EXPECT_EQ(ui.dialogsRun, 1);
    // Compares the whole text: after a cancelled dialog no default may be written as if it had
    // been chosen. The version alone is enough to keep the next start from being a first run.
    EXPECT_EQ(config.read(), "[]\nVersion=24\n");
    EXPECT_FALSE(MainWindow().readSettings());
}

TEST(MainWindowFirstRun, PreferencesChangeShowsInOpenMissions)
{
    ConfigDir config;
    config.write("[]\nVersion=24\n");
    testutil::ScriptedUi ui;
    ui.onDialog = [](QDialog&) { return int(QDialog::Accepted); };
    MainWindow window;
    window.readSettings();
    auto* doc = qobject_cast<MissionWindow*>(window.NewClick());
    ASSERT_NE(doc, nullptr);
    MissionMessage m = newMessage();
    // The leading "1" is part of the stored text but not of what the list shows, which is "Full
    // text" further down.
    m.setText("1Full text");
    m.setShortText("Short");
    testutil::arrangeMission(doc->document(), [&m](MissionFile& mission) { appendMessage(mission, m); });
    // The messages list is read while its page is the one shown. It starts with the short text
    // because Message Short IDs is on by default.
    doc->showPage(MissionWindow::MessagesPage);
    auto* list = doc->findChild<QListView*>("ListBox2");
    EXPECT_EQ(testutil::lineText(list, 0), "Short");
    ui.onDialog = [](QDialog& d) {
        d.findChild<QCheckBox*>("msgShortID")->setChecked(false);
        return int(QDialog::Accepted);
    };
    window.PreferencesClick();
    // The same list is read again without reopening the mission, so accepting the preferences has
    // to refresh the windows that are already open.
    EXPECT_EQ(testutil::lineText(list, 0), "Full text");
    EXPECT_TRUE(config.read().contains("Default to Message Short IDs=0"));
}

TEST(StartUp, SplashGaugeFollowsTheLongLivedDialogSteps)
{
    SplashWindow splash;
    auto* bar = splash.findChild<QProgressBar*>("InitBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    QStringList texts;
    for (auto* l : splash.findChildren<QLabel*>())
        texts << l->text();
    EXPECT_TRUE(texts.contains("Program Initializing ..."));
    ASSERT_NE(splash.findChild<QGroupBox*>(), nullptr);
    EXPECT_EQ(splash.findChild<QGroupBox*>()->title(), "Please Wait...");

    std::vector<int> seen;
    // Connected after the starting value has been checked, so 0 is not in the list. QProgressBar
    // sends valueChanged only when the value really changes, so a step that repeated the last
    // value would not appear.
    QObject::connect(bar, &QProgressBar::valueChanged, [&seen](int v) { seen.push_back(v); });
    MainWindow window;
    window.createLongLivedDialogs(&splash);
    // The gauge has to rise through exactly these values. This call takes it to 76 and not to its
    // maximum of 100.
    EXPECT_EQ(seen, (std::vector<int>{4, 8, 32, 44, 52, 64, 68, 72, 76}));
}

TEST(StartUp, ProgramPictureKeepsItsShapesAtEveryPixelDensity)
{
    // The same share of the name's box is lettered at 100 % and 200 %, and at 200 % the edges
    // hold in-between shades rather than the 100 % pixels doubled.
    auto share = [](const QImage& image, const QRect& box, int* edges) {
        int bright = 0;
        *edges = 0;
        // QRect::bottom() and right() are the last row and column inside the box, hence the <=.
        // The loops visit width times height pixels, the number that the share is divided by.
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const int v = qGray(image.pixel(x, y));
                // Grey values above 200 count as lettering and those from 61 to 200 as edge
                // shades; anything darker is background.
                bright += v > 200;
                *edges += v > 60 && v <= 200;
            }
        return double(bright) / (box.width() * box.height());
    };
    const QImage one = programPictureImage(360, 150, 1);
    const QImage two = programPictureImage(360, 150, 2);
    ASSERT_EQ(one.size(), QSize(360, 150));
    ASSERT_EQ(two.size(), QSize(720, 300));
    EXPECT_EQ(two.devicePixelRatio(), 2);
    EXPECT_EQ(one, programPictureImage(360, 150, 1)) << "the same picture at every start";
    const QRect name(162, 40, 190, 36); // the name's letters, above the line under it
    int edgesOne = 0, edgesTwo = 0;
    const double litOne = share(one, name, &edgesOne);
    // The box is given in pixels at 100 %. At 200 % both its corner and its size double, to (324,
    // 80) and 380 by 72, so the same part of the picture is measured.
    const double litTwo = share(two, QRect(name.topLeft() * 2, name.size() * 2), &edgesTwo);
    // A lower bound on the lettering itself. Without it two blank pictures would have equal shares
    // and pass the comparison that follows.
    EXPECT_GT(litOne, 0.15);
    EXPECT_NEAR(litTwo, litOne, 0.03);
    EXPECT_GT(edgesTwo, edgesOne) << "the edges are drawn at 200 %, not scaled up";
}

TEST(StartUp, ProgramPictureShapesMatchTheirReference)
{
    // The sky, planet, fighter and lettering are computed pixel by pixel; every pixel outside
    // the line of type (which follows the machine's fonts) matches the picture as first drawn,
    // at a whole and at an in-between pixel density.
    for (const auto& [dpr, file] : {std::pair{1.0, "program_picture_1x.png"}, {1.5, "program_picture_1.5x.png"}}) {
        // In Format_RGB32 pixel() reports full alpha for each pixel, so an alpha channel in the
        // stored file cannot count as a difference.
        const QImage expected = QImage(QString::fromStdString((testutil::testData() / "pictures" / file).string()))
                                    .convertToFormat(QImage::Format_RGB32);
        const QImage image = programPictureImage(360, 150, dpr);
        ASSERT_EQ(image.size(), expected.size()) << file;
        // The area left out of the comparison. At density 1 it starts at (162, 84) and is about
        // 191 by 30 pixels. It is rounded outwards to whole pixels and widened by 2 on each side,
        // so soft edges of the letters stay inside it.
        const QRect line = QRectF(360 * 0.45 * dpr, 150 * 0.56 * dpr, 360 * 0.53 * dpr, 150 * 0.2 * dpr)
                               .toAlignedRect()
                               .adjusted(-2, -2, 2, 2);
        int differing = 0;
        QPoint first;
        // The counter stands last in the condition and so goes up only for a differing pixel
        // outside the line of type. Its old value is 0 just once, which keeps the first such
        // pixel, row by row, for the message.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!line.contains(x, y) && image.pixel(x, y) != expected.pixel(x, y) && differing++ == 0)
                    first = QPoint(x, y);
        EXPECT_EQ(differing, 0) << file << ", first at " << first.x() << "," << first.y();
    }
}

TEST(StartUp, BarExtensionArrowsAreDrawnAtEveryPixelDensity)
{
    // The style has to be in place before standardIcon() is called, because the icons come from
    // the application's current style.
    useEditorStyle();
    for (const auto which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon icon = QApplication::style()->standardIcon(which);
        for (const qreal dpr : {1.0, 2.0}) {
            const QImage arrow = icon.pixmap(QSize(16, 16), dpr).toImage();
            // The pixmap is asked for in logical pixels, so at density 2 a 16 by 16 icon must
            // arrive as 32 by 32 real ones.
            ASSERT_EQ(arrow.size(), QSize(16, 16) * dpr) << which;
            int drawn = 0;
            for (int y = 0; y < arrow.height(); ++y)
                for (int x = 0; x < arrow.width(); ++x)
                    drawn += qAlpha(arrow.pixel(x, y)) > 128;
            // The number of drawn pixels grows with the area, so the limit grows with the square
            // of the density: more than 8 at 1 and more than 32 at 2. An empty icon fails at both.
            EXPECT_GT(drawn, 8 * dpr * dpr) << which << " at " << dpr;
        }
    }
    // The menu bar's overflow button wears the arrow.
    QMainWindow window;
    auto* extension = window.menuBar()->findChild<QToolButton*>();
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(extension->icon().pixmap(16).toImage(),
              QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage());
}

TEST(StartUp, CaptionsAreTheWindowsOwnTexts)
{
    // A display name set for the application would be added to every caption by the platform
    // ("Vornak 1.0 (16 bit) — Vornak"); with none, the display name follows the plain name.
    const QString oldName = QCoreApplication::applicationName();
    setApplicationTitle();
    EXPECT_EQ(QCoreApplication::applicationName(), "Vornak");
    // Renaming the application shows whether a display name was set: one that had been set would
    // stay as it was, while an unset one follows the new name.
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "probe");
    // The application's name is shared by the whole process, so the name found at the start is put
    // back for the tests that run later.
    QCoreApplication::setApplicationName(oldName);
}

TEST(StartUp, WindowsWearTheInstalledIcon)
{
    // The installed icon set is programIconImage at each size; the windows' icon is that drawing,
    // at the screen's pixel density.
    setApplicationTitle();
    const QIcon icon = QGuiApplication::windowIcon();
    struct Case {
        int logical;
        qreal dpr;
    };
    // The last case stands for a screen of double density: 32 logical pixels at a ratio of 2 must
    // equal the drawing made for 64 pixels, not a smaller one scaled up.
    for (const Case c : {Case{16, 1}, Case{48, 1}, Case{32, 2}}) {
        const QImage drawn = icon.pixmap(QSize(c.logical, c.logical), c.dpr).toImage();
        const int pixels = int(c.logical * c.dpr);
        // Two QImages of different formats are never equal, so the icon's picture is brought to
        // one fixed format before the comparison.
        EXPECT_EQ(drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  programIconImage(pixels)) << c.logical << "@" << c.dpr;
        EXPECT_EQ(drawn.devicePixelRatio(), c.dpr);
    }
}

TEST_F(MainWindowTest, NoMenuGivesOneLetterToTwoItems)
{
    // Two items with one underlined letter in a menu: the letter would only move between them.
    // "&Run TIE Fighter..." and "Open &Recent" are both names the program must use as given.
    const QStringList givenPair{"&Run TIE Fighter...", "Open &Recent"};
    // With a mission open its menus are merged into the bar, so they are checked along with the
    // window's own. The ASSERT on the number of menus below guards that.
    writeMission(dir / "a.tie", 1);
    ASSERT_NE(window.openFile(q(dir / "a.tie")), nullptr);
    std::vector<QMenu*> menus;
    for (QAction* top : window.menuBar()->actions())
        if (top->menu())
            menus.push_back(top->menu());
    ASSERT_GE(menus.size(), 6u);
    for (QMenu* menu : menus) {
        QMap<QChar, QString> taken;
        for (QAction* a : menu->actions()) {
            const QString text = a->text();
            const qsizetype amp = text.indexOf(u'&');
            if (a->isSeparator() || amp < 0 || amp + 1 >= text.size())
                continue;
            // Qt matches an underlined letter without regard to case, so "&R" and "&r" would clash
            // and are treated as one here.
            const QChar key = text[amp + 1].toLower();
            // The exception holds just when both items belong to the given pair. The first one
            // stays recorded, so a third item in that menu using the same letter is still
            // reported.
            if (taken.contains(key) && givenPair.contains(text) && givenPair.contains(taken.value(key)))
                continue;
            EXPECT_FALSE(taken.contains(key)) << menu->title().toStdString() << ": \"" << text.toStdString()
                                              << "\" and \"" << taken.value(key).toStdString() << "\"";
            taken[key] = text;
        }
    }
}

TEST_F(MainWindowTest, EditMenuMovesFlightGroupsBetweenMissions)
{
    writeMission(dir / "a.tie", 4);
    writeMission(dir / "b.tie", 5);
    auto* a = qobject_cast<MissionWindow*>(window.openFile(q(dir / "a.tie")));
    auto* b = qobject_cast<MissionWindow*>(window.openFile(q(dir / "b.tie")));
    ASSERT_TRUE(a && b);
    testutil::arrangeMission(a->document(), [](MissionFile& m) {
        m.FlightGroups[1].setName("One");
        m.FlightGroups[3].setName("Three");
    });

    window.activateDocument(a);
    auto* list = a->findChild<QListView*>(QStringLiteral("ListBox1"));
    list->clearSelection();
    testutil::selectLine(list, 1);
    testutil::selectLine(list, 3);
    item("Copy1")->trigger();
    EXPECT_EQ(window.clipboard().count(), 2);
    EXPECT_FALSE(a->isModified()) << "copy changes nothing";

    window.activateDocument(b);
    // The clipboard already holds two groups at this point. The unchanged count of 5 thus comes
    // from the page shown and not from having nothing to paste.
    b->showPage(MissionWindow::BriefingPage);
    item("Paste1")->trigger();
    EXPECT_EQ(b->mission().NumFGs(), 5) << "nothing pastes on the Briefing page";
    b->showPage(MissionWindow::ShipsPage);
    item("Paste1")->trigger();
    ASSERT_EQ(b->mission().NumFGs(), 7);
    // Pasted groups go after the five already there and keep their order, so the new ones have
    // indexes 5 and 6.
    EXPECT_EQ(b->mission().FlightGroups[5].Name(), "One");
    EXPECT_EQ(b->mission().FlightGroups[6].Name(), "Three");
    EXPECT_TRUE(b->isModified());
    EXPECT_EQ(testutil::lineCount(b->findChild<QListView*>(QStringLiteral("ListBox1"))), 7);

    // Select All and Cut empty a list; the clipboard outlives the mission it came from.
    window.activateDocument(a);
    item("SelectAll1")->trigger();
    item("Cut1")->trigger();
    EXPECT_EQ(a->mission().NumFGs(), 0);
    // The cut replaces the two groups copied earlier with all four of this mission; nothing is
    // added up.
    EXPECT_EQ(window.clipboard().count(), 4);
    EXPECT_TRUE(a->isModified());
    // Marks the emptied mission as saved, so that closing it asks no question, for which no answer
    // is queued.
    a->undoStack()->setClean();
    window.CloseClick();
    window.activateDocument(b);
    item("Paste1")->trigger();
    // Seven groups and the four from the clipboard, although the mission they were cut from has
    // been closed.
    EXPECT_EQ(b->mission().NumFGs(), 11);
}

// Cut, Copy, Paste and Select All reach the active window through its own edit actions: each of
// a mission window's once. A battle or pilot window has none: there they change nothing, neither
// that window, nor the clipboard, nor the mission behind it.
TEST_F(MainWindowTest, EditCommandsReachTheActiveWindowsOwnActions)
{
    using Command = DocumentWindow::EditCommand;
    writeMission(dir / "a.tie", 3);
    auto* a = qobject_cast<MissionWindow*>(window.openFile(q(dir / "a.tie")));
    ASSERT_NE(a, nullptr);
    // The order carries the test: selecting everything gives Copy and Cut something to act on, and
    // Paste puts back what Cut removed.
    const std::vector<std::pair<const char*, Command>> commands{
        {"SelectAll1", Command::SelectAll},
        {"Copy1", Command::Copy},
        {"Cut1", Command::Cut},
        {"Paste1", Command::Paste}};
    std::vector<int> reached(commands.size(), 0);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        QAction* own = a->editAction(commands[i].second);
        ASSERT_NE(own, nullptr) << commands[i].first;
        // Counts at the window's own action, not at the menu item. A command that reached the
        // window twice, or by a way around this action, would not leave the count at 1.
        QObject::connect(own, &QAction::triggered, [&reached, i] { ++reached[i]; });
    }
    window.activateDocument(a);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        item(commands[i].first)->trigger();
        EXPECT_EQ(reached[i], 1) << commands[i].first;
    }
    // All three flight groups copied, cut and pasted back.
    EXPECT_EQ(window.clipboard().count(), 3);
    EXPECT_EQ(a->mission().NumFGs(), 3);
    // Cut and Paste are one step each; selecting and copying leave nothing to undo.
    EXPECT_EQ(a->undoStack()->count(), 2);
    a->undoStack()->setClean();
    // The mission as bytes, taken after marking it saved. Any later change to it, however small,
    // shows up against this copy.
    const auto mission = serializeMission(a->mission());

    for (const DocumentKind& kind : documentKinds()) {
        // Missions do have edit actions and were covered above; the loop is for the other kinds.
        if (kind.helpContext == MissionWindow::kHelpContext)
            continue;
        ui.onDialog = [&kind](QDialog& d) {
            if (auto* dlg = qobject_cast<NewObjectDialog*>(&d)) {
                EXPECT_TRUE(dlg->choose(kind));
            }
            return int(QDialog::Accepted);
        };
        DocumentWindow* other = window.NewClick();
        ASSERT_NE(other, nullptr);
        ASSERT_EQ(window.activeDocument(), other);
        for (Command c : {Command::Cut, Command::Copy, Command::Paste, Command::SelectAll})
            EXPECT_EQ(other->editAction(c), nullptr) << kind.helpContext;
        for (const auto& c : commands)
            item(c.first)->trigger();
        EXPECT_EQ(other->undoStack()->count(), 0) << kind.helpContext;
        EXPECT_FALSE(other->isModified()) << kind.helpContext;
        EXPECT_EQ(window.clipboard().count(), 3) << kind.helpContext;
        EXPECT_EQ(serializeMission(a->mission()), mission) << kind.helpContext;
        EXPECT_FALSE(a->isModified()) << kind.helpContext;
        // The counts must still be 1 each: none of the menu items triggered with the other window
        // in front found its way to the mission behind it.
        EXPECT_EQ(reached, std::vector<int>(commands.size(), 1)) << kind.helpContext;
    }
}

// Undo and Redo head the Edit menu, carry the name of the command, follow the active document,
// and the caption's "*" and the question on closing follow the document's saved state.
TEST_F(MainWindowTest, UndoAndRedoFollowTheActiveDocumentAndItsSavedState)
{
    auto* menu = window.findChild<QMenu*>(QStringLiteral("Edit1"));
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> edit = menu->actions();
    ASSERT_GE(edit.size(), 2);
    EXPECT_EQ(edit[0], item("Undo1"));
    EXPECT_EQ(edit[1], item("Redo1"));
    EXPECT_EQ(item("Undo1")->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z)});
    EXPECT_EQ(item("Redo1")->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    EXPECT_FALSE(item("Undo1")->isEnabled());

    writeMission(dir / "a.tie", 2);
    auto* a = qobject_cast<MissionWindow*>(window.openFile(q(dir / "a.tie")));
    ASSERT_NE(a, nullptr);
    auto* ships = a->findChild<QListView*>(QStringLiteral("ListBox1"));
    testutil::setCurrentLine(ships, 0);
    // Deletes the ship on the current line, which gives the mission one undo step and takes it
    // from two groups to one.
    a->findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
    EXPECT_EQ(a->mission().NumFGs(), 1);
    EXPECT_EQ(item("Undo1")->text(), "&Undo Delete Ship");
    EXPECT_EQ(a->windowTitle(), q(dir / "a.tie") + "*");

    // Another document has a history of its own.
    MissionWindow* b = newMission();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(item("Undo1")->isEnabled());
    // The history of the first mission must come back with its window, so the menu items are tied
    // to the active document and not to the last change made.
    window.activateDocument(a);
    EXPECT_TRUE(item("Undo1")->isEnabled());

    item("Undo1")->trigger();
    EXPECT_EQ(a->mission().NumFGs(), 2);
    EXPECT_EQ(testutil::lineCount(ships), 2);
    EXPECT_EQ(a->windowTitle(), q(dir / "a.tie"));
    EXPECT_EQ(item("Redo1")->text(), "&Redo Delete Ship");
    EXPECT_TRUE(window.confirmClose(a));   // back as the file holds it: nothing to ask
    EXPECT_TRUE(ui.shown.empty());

    item("Redo1")->trigger();
    EXPECT_EQ(a->mission().NumFGs(), 1);
    EXPECT_EQ(a->windowTitle(), q(dir / "a.tie") + "*");
    ui.saveAnswers.push_back(Ui::SaveAnswer::Cancel);
    EXPECT_FALSE(window.confirmClose(a));
    // Confirms that the question was really asked: a refusal without a question would have left
    // the answer in the queue.
    EXPECT_TRUE(ui.saveAnswers.empty());

    // Saved, then undone: different from the file again.
    EXPECT_TRUE(window.SaveClick());
    EXPECT_EQ(a->windowTitle(), q(dir / "a.tie"));
    item("Undo1")->trigger();
    EXPECT_EQ(a->windowTitle(), q(dir / "a.tie") + "*");
}

// Ctrl+Z and Ctrl+Y in a text field of a document take back or do again the document's steps,
// as the Edit menu's items do, not the field's own typing.
TEST_F(MainWindowTest, UndoKeysInATextFieldActOnTheDocument)
{
    ui.onDialog = [](QDialog& d) {
        if (auto* dlg = qobject_cast<NewObjectDialog*>(&d))
            dlg->choose(*kindForHelpContext(477));
        return int(QDialog::Accepted);
    };
    window.show();
    QApplication::setActiveWindow(&window);
    DocumentWindow* doc = window.NewClick();
    ASSERT_NE(doc, nullptr);
    auto* name = doc->findChild<QLineEdit*>(QStringLiteral("Name"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), name);
    name->setText("Endor");
    // setText() does not send textEdited, which Qt keeps for input by the user. Sending it by hand
    // makes the document take the text as typed and record one step.
    emit name->textEdited(name->text());
    ASSERT_EQ(doc->undoStack()->count(), 1);

    // Each key is paired with the undo stack's index expected after it: 0 when the step is taken
    // back, 1 when it is done again.
    const std::pair<QKeyCombination, int> keys[] = {{Qt::CTRL | Qt::Key_Z, 0},
                                                    {Qt::CTRL | Qt::Key_Y, 1},
                                                    {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, 1}};
    for (const auto& [key, index] : keys) {
        // A redo needs an undone step in front of it. The index is set back to 0 before each redo
        // key, since otherwise the second one would start with nothing left to redo.
        if (index == 1)
            doc->undoStack()->setIndex(0);
        EXPECT_TRUE(qt_sendShortcutOverrideEvent(name, 0, key.key(), key.keyboardModifiers(), QString(), false, 1));
        EXPECT_EQ(doc->undoStack()->index(), index) << QKeySequence(key).toString().toStdString();
        // The field must show the document's state after each key: empty when the step is undone
        // and "Endor" when it is redone.
        EXPECT_EQ(name->text(), index == 1 ? "Endor" : "");
    }
    window.hide();
}
