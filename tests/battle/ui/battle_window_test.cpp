// SPDX-License-Identifier: MIT
// The battle window driven as a user drives it: through its controls, found by name, with the
// file dialogs and questions answered by the scripted Ui.
#include "battle/ui/battle_window.h"

#include "app/ui/document_kinds.h"
#include "app/ui/main_window.h"
#include "app/ui/new_object_dialog.h"
#include "base/settings.h"
#include "battle/battle_fixtures.h"
#include "battle/battle_texts.h"
#include "battle/delt_picture.h"
#include "battle/galaxy_square.h"
#include "battle/lfd_file.h"
#include "battle/palette_mapping.h"
#include "support/scripted_ui.h"
#include "support/typed_keys.h"
#include "support/testutil.h"

#include <QApplication>
#include <QUndoStack>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>

#include <gtest/gtest.h>
#include <stdexcept>

namespace vornak {
using testutil::typeText;

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

QString qs(const fs::path& p) { return QString::fromStdString(p.string()); }

template <class T>
T* control(const QWidget& window, const char* name)
{
    T* c = window.findChild<T*>(QString::fromLatin1(name));
    if (!c)
        throw std::runtime_error(std::string("no control ") + name);
    return c;
}

QLineEdit* edit(const QWidget& w, const char* name) { return control<QLineEdit>(w, name); }
QPushButton* button(const QWidget& w, const char* name) { return control<QPushButton>(w, name); }
QListWidget* msnBox(const QWidget& w) { return control<QListWidget>(w, "MsnBox"); }
QPlainTextEdit* msnDesc(const QWidget& w) { return control<QPlainTextEdit>(w, "MsnDesc"); }

QStringList items(const QListWidget* list)
{
    QStringList l;
    for (int i = 0; i < list->count(); ++i)
        l << list->item(i)->text();
    return l;
}

void mouse(QWidget* w, QEvent::Type type, int x, int y, Qt::MouseButtons buttons)
{
    const QPointF local(x, y);
    QMouseEvent e(type, local, w->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void pressBackspace(QWidget* w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

BattleFile readBack(const fs::path& file)
{
    BattleFile b;
    const BattleReadReport r = readBattleFile(file, b);
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.warnings.empty());
    return b;
}

class BattleWindowTest : public ::testing::Test {
protected:
    // battle9.lfd: three missions B9M1..B9M3, each described "About <name>", a compressed picture.
    fs::path writeBattle(const std::string& fileName = "battle9.lfd")
    {
        testutil::writeBytes(dir / fileName, original);
        return dir / fileName;
    }
    std::unique_ptr<BattleWindow> open(const fs::path& file)
    {
        auto w = std::make_unique<BattleWindow>(settings);
        w->DocumentWindow::document().setFile(qs(file));
        EXPECT_EQ(w->loadDocument(qs(file)), "");
        return w;
    }
    BattleFile save(BattleWindow& w, const char* name = "battle9.lfd")
    {
        EXPECT_EQ(w.saveDocument(qs(dir / name)), "");
        EXPECT_FALSE(w.isModified());
        return readBack(dir / name);
    }

    testutil::ScratchDir dir;
    AppSettings settings;
    testutil::ScriptedUi ui;
    const battlefix::Bytes original = battlefix::battleFile("battle9", "Tour Nine", {"B9M1", "B9M2", "B9M3"});
};

TEST_F(BattleWindowTest, OpensShowsAndSavesBackByteForByte)
{
    auto w = open(writeBattle());
    EXPECT_EQ(w->helpContext(), 477);
    EXPECT_EQ(w->defaultExtension(), ".lfd");
    EXPECT_TRUE(w->hasFile());
    EXPECT_FALSE(w->isModified());

    auto* notebook = control<QTabWidget>(*w, "TabbedNotebook1");
    QStringList pages;
    for (int i = 0; i < notebook->count(); ++i)
        pages << notebook->tabText(i);
    EXPECT_EQ(pages, (QStringList{"General", "Missions", "Battle Bitmap", "Galaxy Bitmap"}));

    const std::pair<const char*, const char*> shown[] = {
        {"Name", "Battle"}, {"CutName", "Cut"}, {"Title1", "Tour Nine"}, {"Title2", ""},
        {"Cut1", ""},       {"Cut2", ""},       {"System", "Sys"}};
    for (const auto& [name, text] : shown)
        EXPECT_EQ(edit(*w, name)->text(), text) << name;
    EXPECT_EQ(items(msnBox(*w)), (QStringList{"B9M1", "B9M2", "B9M3"}));
    EXPECT_EQ(msnBox(*w)->currentRow(), 0);
    EXPECT_EQ(msnDesc(*w)->toPlainText(), "About B9M1");

    QStringList captions;
    for (auto* l : w->findChildren<QLabel*>())
        captions << l->text();
    for (auto* g : w->findChildren<QGroupBox*>())
        captions << g->title();
    for (auto* b : w->findChildren<QPushButton*>())
        captions << b->objectName() + "=" + b->text();
    for (const char* c :
         {"Battle Name", "Cutscene Name", "Battle Titles", "Cutscene Titles", "System Name", "Description",
          "UpBtn=Move Up", "DnBtn=Move Down", "AddBtn=Add...", "DelBtn=Delete", "LoadBtn=Load...", "SaveBtn=Save...",
          "ClearBtn=Clear", "Decoding bitmap...",
          "This bitmap is on the Tour of Duty Desk screen when you enter the room.",
          "  The square that is selected grows into the \"Battle Bitmap\" when this tour is selected."})
        EXPECT_TRUE(captions.contains(QString::fromLatin1(c))) << c;
    auto* note = control<QPlainTextEdit>(*w, "Memo1");
    EXPECT_FALSE(note->isEnabled());
    EXPECT_EQ(note->toPlainText(), "This bitmap is shown when this tour is selected\n"
                                   "in the \"Tour of Duty Desk\" room.  To modify it,\n"
                                   "first click save to save it, then modify it, then\n"
                                   "reload it.  The bitmap must be 91x75x256 and\n"
                                   "use the palette that will be exported with it.");

    QFile help(":/help/477.html");
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    EXPECT_TRUE(help.readAll().contains("Galaxy Bitmap"));

    // Looking at every mission changes nothing either.
    for (int row : {1, 2, 0})
        msnBox(*w)->setCurrentRow(row);
    EXPECT_FALSE(w->isModified());
    save(*w);
    EXPECT_EQ(testutil::readBytes(dir / "battle9.lfd"), original);
}

TEST_F(BattleWindowTest, TypedTextsAreSavedAndMarkTheWindowChanged)
{
    auto w = open(writeBattle());
    bool told = false;
    QObject::connect(w.get(), &DocumentWindow::modifiedChanged, [&told](bool m) { told = told || m; });
    edit(*w, "Name")->setCursorPosition(6);
    typeText(edit(*w, "Name"), " of Endor");
    typeText(edit(*w, "Cut2"), "Second line");
    EXPECT_TRUE(w->isModified());
    EXPECT_TRUE(told);
    EXPECT_TRUE(w->windowTitle().endsWith("*"));
    // Characters the game's files cannot hold are not taken.
    typeText(edit(*w, "System"), QString::fromUtf8("\xe2\x82\xac"));
    EXPECT_EQ(edit(*w, "System")->text(), "Sys");

    const BattleFile b = save(*w, "endor.lfd");
    EXPECT_EQ(groupText(b, 0, 0), "Battle of Endor");
    EXPECT_EQ(groupText(b, 1, 3), "Second line");
    EXPECT_EQ(groupText(b, 2, 1), "Sys");
    EXPECT_EQ(w->windowTitle(), qs(dir / "endor.lfd"));
}

TEST_F(BattleWindowTest, MissionButtonsKeepDescriptionsWithTheirMissions)
{
    auto w = open(writeBattle());
    // A description typed for the first mission is kept when the second is chosen.
    msnDesc(*w)->moveCursor(QTextCursor::End);
    typeText(msnDesc(*w), "\nline two");
    EXPECT_TRUE(w->isModified());
    msnBox(*w)->setCurrentRow(1);
    EXPECT_EQ(msnDesc(*w)->toPlainText(), "About B9M2");

    button(*w, "UpBtn")->click();   // B9M2 moves to the top and stays selected
    EXPECT_EQ(items(msnBox(*w)), (QStringList{"B9M2", "B9M1", "B9M3"}));
    EXPECT_EQ(msnBox(*w)->currentRow(), 0);
    EXPECT_EQ(msnDesc(*w)->toPlainText(), "About B9M2");
    button(*w, "UpBtn")->click();   // the first does not move
    EXPECT_EQ(items(msnBox(*w)), (QStringList{"B9M2", "B9M1", "B9M3"}));

    msnBox(*w)->setCurrentRow(1);
    EXPECT_EQ(msnDesc(*w)->toPlainText(), "About B9M1\nline two");
    button(*w, "DnBtn")->click();
    EXPECT_EQ(items(msnBox(*w)), (QStringList{"B9M2", "B9M3", "B9M1"}));
    EXPECT_EQ(msnBox(*w)->currentRow(), 2);
    button(*w, "DnBtn")->click();   // the last does not move
    EXPECT_EQ(msnBox(*w)->currentRow(), 2);

    // Add takes the chosen file's name without folder and extension, keeping its case, and
    // selects the first mission.
    testutil::writeBytes(dir / "New_Msn.TIE", {0});
    ui.fileNames.push_back(qs(dir / "New_Msn.TIE"));
    button(*w, "AddBtn")->click();
    EXPECT_EQ(items(msnBox(*w)), (QStringList{"B9M2", "B9M3", "B9M1", "New_Msn"}));
    EXPECT_EQ(msnBox(*w)->currentRow(), 0);
    // Cancelling the dialog adds nothing.
    button(*w, "AddBtn")->click();
    EXPECT_EQ(msnBox(*w)->count(), 4);

    msnBox(*w)->setCurrentRow(3);
    EXPECT_EQ(msnDesc(*w)->toPlainText(), "");
    typeText(msnDesc(*w), "Brand new");
    msnBox(*w)->setCurrentRow(1);
    button(*w, "DelBtn")->click();   // B9M3 goes, without a question; the first is selected
    EXPECT_EQ(items(msnBox(*w)), (QStringList{"B9M2", "B9M1", "New_Msn"}));
    EXPECT_EQ(msnBox(*w)->currentRow(), 0);
    EXPECT_EQ(msnDesc(*w)->toPlainText(), "About B9M2");
    EXPECT_TRUE(ui.shown.empty());

    const BattleFile b = save(*w, "moved.lfd");
    EXPECT_EQ(missionNames(b), (Lines{"B9M2", "B9M1", "New_Msn"}));
    EXPECT_EQ(b.GroupCount(), 7);
    EXPECT_EQ(missionDescription(b, 0), (Lines{"About B9M2"}));
    EXPECT_EQ(missionDescription(b, 1), (Lines{"About B9M1", "line two"}));
    EXPECT_EQ(missionDescription(b, 2), (Lines{"Brand new"}));
}

TEST_F(BattleWindowTest, DescriptionTakesTypingOnlyWhileAMissionIsSelected)
{
    // Text typed with no mission to hold it would vanish without a word: the memo is closed then.
    auto w = std::make_unique<BattleWindow>(settings);
    w->newDocument();
    EXPECT_FALSE(msnDesc(*w)->isEnabled());

    testutil::writeBytes(dir / "ONLY.TIE", {0});
    ui.fileNames.push_back(qs(dir / "ONLY.TIE"));
    button(*w, "AddBtn")->click();
    ASSERT_EQ(msnBox(*w)->count(), 1);
    EXPECT_TRUE(msnDesc(*w)->isEnabled());

    button(*w, "DelBtn")->click();
    EXPECT_EQ(msnBox(*w)->count(), 0);
    EXPECT_FALSE(msnDesc(*w)->isEnabled());
    w->undoStack()->undo();   // the mission comes back, and with it the memo
    EXPECT_TRUE(msnDesc(*w)->isEnabled());
}

TEST_F(BattleWindowTest, PictureIsClearedLoadedAndSavedAsABitmap)
{
    auto w = open(writeBattle());
    w->showPage(BattleWindow::BattleBitmapPage);
    auto* pic = control<QWidget>(*w, "BattlePic");
    auto* panel = control<QWidget>(*w, "Panel1");
    const QImage before = panel->grab().toImage();
    ASSERT_EQ(pic->size(), QSize(182, 150));
    EXPECT_EQ(pic->grab().toImage().pixel(0, 0), galaxyColors()[7]);   // the file's picture is all index 7

    // Clear asks first; No keeps the picture.
    ui.yesNo = {false, true};
    button(*w, "ClearBtn")->click();
    EXPECT_EQ(w->document().battle().PictureData, readBack(dir / "battle9.lfd").PictureData);
    EXPECT_FALSE(w->isModified());
    button(*w, "ClearBtn")->click();
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[1].caption, "Confirmation");
    EXPECT_EQ(ui.shown[1].text, "Are you sure you want to clear the bitmap?");
    EXPECT_TRUE(w->isModified());
    EXPECT_EQ(w->document().battle().PictureData, encodePictureData(QImage()));
    // Nothing is drawn now: the panel's text shows through.
    const QImage cleared = panel->grab().toImage();
    EXPECT_NE(cleared.pixel(pic->x(), pic->y()), galaxyColors()[7]);
    EXPECT_NE(cleared, before);

    // A small bitmap of our own: its colours come back in the battle palette's colours.
    QImage made(91, 75, QImage::Format_RGB32);
    made.fill(QColor(255, 255, 255));
    for (int x = 0; x < 91; ++x)
        made.setPixel(x, 10, qRgb(200, 40, 40));
    made.setPixel(0, 0, qRgb(20, 60, 120));
    ASSERT_TRUE(made.save(qs(dir / "made.bmp"), "BMP"));
    ui.fileNames.push_back(qs(dir / "made.bmp"));
    button(*w, "LoadBtn")->click();
    EXPECT_EQ(ui.fileDialogOptions.back().selectedFilter, "Bitmap files (*.bmp)");
    const QImage loaded = pic->grab().toImage();
    EXPECT_EQ(loaded.pixel(0, 0), galaxyColors()[quantizeColor(20, 60, 120)]);
    EXPECT_EQ(loaded.pixel(1, 1), galaxyColors()[quantizeColor(20, 60, 120)]);
    EXPECT_EQ(loaded.pixel(50, 21), galaxyColors()[quantizeColor(200, 40, 40)]);
    EXPECT_EQ(loaded.pixel(100, 100), galaxyColors()[255]);

    // Save writes the picture shown as a bitmap, with the galaxy colour table.
    ui.fileNames.push_back(qs(dir / "out.bmp"));
    button(*w, "SaveBtn")->click();
    QImage written(qs(dir / "out.bmp"), "BMP");
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.size(), QSize(91, 75));
    EXPECT_EQ(written.pixel(5, 10), galaxyColors()[quantizeColor(200, 40, 40)]);
    if (written.format() == QImage::Format_Indexed8) {
        EXPECT_EQ(written.colorTable(), galaxyColors());
    }

    // A file that is no bitmap is refused and changes nothing.
    testutil::writeBytes(dir / "junk.bmp", {1, 2, 3, 4});
    const auto data = w->document().battle().PictureData;
    ui.fileNames.push_back(qs(dir / "junk.bmp"));
    button(*w, "LoadBtn")->click();
    EXPECT_EQ(ui.shown.back().caption, "Error");
    EXPECT_EQ(w->document().battle().PictureData, data);

    const BattleFile b = save(*w, "pictured.lfd");
    EXPECT_EQ(b.PictureData, encodePictureData(made));
}

// Load of a bitmap cut short shows the error and keeps the picture; Load of a picture drawn
// outside the palette asks whether to map it to the nearest colours.
TEST_F(BattleWindowTest, LoadRefusesCutBitmapsAndOffersTheNearestColours)
{
    auto w = open(writeBattle());
    const auto original = w->document().battle().PictureData;
    QImage rgb(91, 75, QImage::Format_RGB32);
    for (int y = 0; y < 75; ++y)
        for (int x = 0; x < 91; ++x)
            rgb.setPixel(x, y, qRgb(255 - y * 3, 0, y * 3));
    ASSERT_TRUE(rgb.save(qs(dir / "whole.bmp"), "BMP"));
    const battlefix::Bytes whole = testutil::readBytes(dir / "whole.bmp");
    testutil::writeBytes(dir / "cut.bmp", battlefix::Bytes(whole.begin(), whole.begin() + 100));

    ui.fileNames.push_back(qs(dir / "cut.bmp"));
    button(*w, "LoadBtn")->click();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, "Error");
    EXPECT_EQ(w->document().battle().PictureData, original);
    EXPECT_FALSE(w->isModified());

    const std::string question =
        "The picture uses colours outside the battle palette.  Map them to the nearest battle colours?";
    for (const bool yes : {false, true}) {
        ui.shown.clear();
        ui.yesNo = {yes};
        ui.fileNames.push_back(qs(dir / "whole.bmp"));
        button(*w, "LoadBtn")->click();
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text.toStdString(), question);
        EXPECT_EQ(w->document().battle().PictureData,
                  yes ? encodePictureIndices(mapToNearestPalette(rgb)) : encodePictureData(rgb));
        EXPECT_TRUE(w->isModified());
    }
}

TEST_F(BattleWindowTest, DraggingTheGalaxySquareMovesItWithItsCursors)
{
    auto w = open(writeBattle());
    w->showPage(BattleWindow::GalaxyBitmapPage);
    auto* box = control<QWidget>(*w, "GalaxyBox");
    EXPECT_EQ(box->size(), QSize(372, 154));
    // "60 60 80 75": the box rectangle (120, 120) to (160, 150), outlined in red.
    EXPECT_EQ(w->document().galaxySquare(), (GalaxySquareCorners{120, 120, 160, 150}));
    EXPECT_EQ(box->grab().toImage().pixel(140, 120), qRgb(255, 0, 0));

    // Without a button the cursor tells what a press would drag.
    const std::pair<QPoint, Qt::CursorShape> cursors[] = {
        {{121, 121}, Qt::SizeFDiagCursor}, {{140, 150}, Qt::SizeVerCursor},
        {{160, 135}, Qt::SizeHorCursor},   {{10, 10}, Qt::ArrowCursor}};
    for (const auto& [p, shape] : cursors) {
        mouse(box, QEvent::MouseMove, p.x(), p.y(), Qt::NoButton);
        EXPECT_EQ(box->cursor().shape(), shape) << p.x() << "," << p.y();
    }
    EXPECT_FALSE(w->isModified());

    // The bottom edge dragged below the box stops at 154; the whole square follows the mouse.
    mouse(box, QEvent::MouseButtonPress, 140, 150, Qt::LeftButton);
    mouse(box, QEvent::MouseMove, 140, 200, Qt::LeftButton);
    mouse(box, QEvent::MouseButtonRelease, 140, 200, Qt::NoButton);
    EXPECT_EQ(w->document().galaxySquare(), (GalaxySquareCorners{120, 120, 160, 154}));
    EXPECT_TRUE(w->isModified());
    w->GBoxMDown(140, 137);
    w->GBoxMMove(60, 40);
    w->GBoxMUp();
    w->GBoxMMove(300, 100);   // after the release a move only sets the cursor
    EXPECT_EQ(w->document().galaxySquare(), (GalaxySquareCorners{40, 23, 80, 57}));
    EXPECT_EQ(box->grab().toImage().pixel(60, 23), qRgb(255, 0, 0));

    const BattleFile b = save(*w, "moved.lfd");
    EXPECT_EQ(galaxyText(b), "20 11 40 28");
}

// The program carries the galaxy picture in the game's galaxy colours; the box shows it behind
// the square.
TEST_F(BattleWindowTest, GalaxyBoxShowsTheCarriedGalaxyPicture)
{
    const QImage& g = galaxyPicture();
    EXPECT_EQ(g.size(), QSize(186, 77));
    EXPECT_EQ(g.format(), QImage::Format_Indexed8);
    EXPECT_EQ(g.colorTable(), galaxyColors());
    int dark = 0;
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x)
            dark += qGray(g.pixel(x, y)) < 40;
    EXPECT_GT(dark, g.width() * g.height() / 3);   // mostly dark space
    EXPECT_GT(qGray(g.pixel(96, 38)), 150);        // a bright core

    auto w = open(writeBattle());
    w->showPage(BattleWindow::GalaxyBitmapPage);
    const QImage shown = control<QWidget>(*w, "GalaxyBox")->grab().toImage();
    EXPECT_EQ(shown.pixel(2, 2), g.pixel(1, 1));
    EXPECT_EQ(shown.pixel(192, 76), g.pixel(96, 38));
}

TEST_F(BattleWindowTest, AFileThatCannotBeReadLeavesANewBattleNeverSaved)
{
    testutil::writeBytes(dir / "broken.lfd", battlefix::lfdFile({}));   // an empty directory
    BattleWindow w(settings);
    w.DocumentWindow::document().setFile(qs(dir / "broken.lfd"));
    EXPECT_EQ(w.loadDocument(qs(dir / "broken.lfd")), "Error reading LFD file!");
    EXPECT_FALSE(w.hasFile());
    EXPECT_EQ(w.document().battle().GroupCount(), 4);
    EXPECT_EQ(msnBox(w)->count(), 0);
    EXPECT_EQ(edit(w, "Name")->text(), "");

    // A TEXT header that disagrees with its directory entry is reported and the file still opens.
    auto bytes = original;
    bytes[48 + 4] = 'X';   // the TEXT header's name
    testutil::writeBytes(dir / "battle9.lfd", bytes);
    auto opened = open(dir / "battle9.lfd");
    EXPECT_EQ(ui.texts(), QStringList{"Error reading LFD file!"});
    EXPECT_EQ(items(msnBox(*opened)), (QStringList{"B9M1", "B9M2", "B9M3"}));
}

// Every control of every page lies inside its page, shows its whole text, and overlaps no other.
TEST_F(BattleWindowTest, PagesFitTheirControls)
{
    auto w = open(writeBattle());
    w->show();
    for (int page = 0; page < 4; ++page) {
        w->showPage(BattleWindow::Page(page));
        QApplication::processEvents();
        QWidget* shown = control<QTabWidget>(*w, "TabbedNotebook1")->currentWidget();
        std::vector<QWidget*> controls;
        for (QWidget* c : shown->findChildren<QWidget*>()) {
            if (!c->isVisible() || c->parentWidget()->objectName() == "Panel1" || !c->parentWidget()->isVisible())
                continue;
            if (c->inherits("QLineEdit") || c->inherits("QLabel") || c->inherits("QPushButton")
                || c->inherits("QAbstractScrollArea") || c->inherits("QGroupBox") || c->objectName() == "Panel1"
                || c->objectName() == "GalaxyBox")
                controls.push_back(c);
        }
        ASSERT_FALSE(controls.empty());
        for (QWidget* c : controls) {
            const QRect r(c->mapTo(shown, QPoint(0, 0)), c->size());
            EXPECT_TRUE(shown->rect().contains(r)) << page << " " << c->objectName().toStdString();
            if (auto* l = qobject_cast<QLabel*>(c)) {
                const QSize need = l->wordWrap() ? QSize(l->width(), l->heightForWidth(l->width())) : l->sizeHint();
                EXPECT_GE(l->width(), need.width()) << l->text().toStdString();
                EXPECT_GE(l->height(), need.height()) << l->text().toStdString();
            }
            if (auto* b = qobject_cast<QPushButton*>(c)) {
                EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            }
            for (QWidget* o : controls) {
                if (o == c || o->parentWidget() != c->parentWidget())
                    continue;
                EXPECT_FALSE(c->geometry().intersects(o->geometry()))
                    << page << " " << c->objectName().toStdString() << " / " << o->objectName().toStdString();
            }
        }
    }
    EXPECT_GE(w->width(), 451);
    EXPECT_GE(w->height(), 263);
}

// The main window's File New "TIE Battle" and Open of a ".lfd" file make battle windows.
TEST_F(BattleWindowTest, MainWindowMakesBattleWindows)
{
    testutil::ScratchDir config;
    const QByteArray oldConfig = qgetenv("VORNAK_CONFIG_DIR");
    qputenv("VORNAK_CONFIG_DIR", config.path().string().c_str());
    testutil::writeBytes(config / "vrk.ini", {'[', ']', '\n', 'V', 'e', 'r', 's', 'i', 'o', 'n', '=', '2', '4', '\n'});
    {
        MainWindow window;
        window.readSettings();
        const DocumentKind* kind = kindForHelpContext(477);
        ASSERT_NE(kind, nullptr);
        ui.onDialog = [kind](QDialog& d) {
            if (auto* dlg = qobject_cast<NewObjectDialog*>(&d)) {
                EXPECT_TRUE(dlg->choose(*kind));
            }
            return int(QDialog::Accepted);
        };
        auto* made = qobject_cast<BattleWindow*>(window.NewClick());
        ASSERT_NE(made, nullptr);
        EXPECT_FALSE(made->hasFile());
        EXPECT_EQ(made->document().battle().GroupCount(), 4);
        EXPECT_EQ(galaxyText(made->document().battle()), "60 60 80 75");
        // The frame keeps the window's size, at least 452 x 287.
        auto* frame = qobject_cast<QMdiSubWindow*>(made->parentWidget());
        ASSERT_NE(frame, nullptr);
        QApplication::processEvents();
        EXPECT_GE(frame->width(), 452);
        EXPECT_GE(frame->height(), 287);
        EXPECT_EQ(frame->minimumSize(), frame->maximumSize());

        const fs::path file = writeBattle("BATTLE9.LFD");
        auto* opened = qobject_cast<BattleWindow*>(window.openFile(qs(file)));
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opened->hasFile());
        EXPECT_EQ(items(msnBox(*opened)), (QStringList{"B9M1", "B9M2", "B9M3"}));
        EXPECT_TRUE(ui.shown.empty());
        EXPECT_TRUE(window.SaveClick());
        EXPECT_EQ(testutil::readBytes(file), original);
        window.close();
    }
    qputenv("VORNAK_CONFIG_DIR", oldConfig);
}

// The window is a view of its document: what is undone shows in the controls at once, and a
// battle undone to where it was opened is no longer changed and saves as it was read.
TEST_F(BattleWindowTest, UndoShowsInTheControlsAndClearsTheChangedMark)
{
    auto w = open(writeBattle());
    QUndoStack* history = w->undoStack();
    ASSERT_NE(history, nullptr);
    typeText(edit(*w, "Name"), "X");
    typeText(edit(*w, "Name"), "Y");
    msnDesc(*w)->moveCursor(QTextCursor::End);
    typeText(msnDesc(*w), "!");
    msnBox(*w)->setCurrentRow(1);
    button(*w, "UpBtn")->click();
    EXPECT_EQ(history->count(), 3);   // the name's typing, the description's typing, the move
    EXPECT_TRUE(w->windowTitle().endsWith("*"));

    history->undo();
    EXPECT_EQ(items(msnBox(*w)), (QStringList{"B9M1", "B9M2", "B9M3"}));
    EXPECT_EQ(msnBox(*w)->currentRow(), 1);
    history->undo();
    msnBox(*w)->setCurrentRow(0);
    EXPECT_EQ(msnDesc(*w)->toPlainText(), "About B9M1");
    history->undo();
    EXPECT_EQ(edit(*w, "Name")->text(), "Battle");
    EXPECT_FALSE(w->isModified());
    EXPECT_FALSE(w->windowTitle().endsWith("*"));
    save(*w);
    EXPECT_EQ(testutil::readBytes(dir / "battle9.lfd"), original);

    history->redo();
    EXPECT_EQ(edit(*w, "Name")->text(), "XYBattle");
    EXPECT_TRUE(w->isModified());
}

// Other tools write shorter groups: two battle titles, no description group for the last
// mission, and a picture placed away from (0, 0). Saved unedited, the file comes back byte for
// byte; an edit fills out only the group it edits.
TEST_F(BattleWindowTest, ShortGroupsAreWrittenAsReadUntilTheirGroupIsEdited)
{
    battlefix::Bytes picture = battlefix::runPicture(7);
    const std::uint8_t placedHeader[] = {114, 0, 62, 0, 204, 0, 136, 0};
    std::copy(std::begin(placedHeader), std::end(placedHeader), picture.begin());
    const std::vector<std::vector<std::string>> groups = {
        {"Battle", "Cut"}, {"Tour", "Two"}, {"batlbmp", "Sys", "60  60 80 75"}, {"M1", "M2", ""}, {"About M1", ""}};
    const battlefix::Bytes file = battlefix::lfdFile(
        {{"TEXT", "battle9", battlefix::textData(groups)}, {"DELT", "batlbmp", picture}});
    testutil::writeBytes(dir / "battle9.lfd", file);
    auto w = open(dir / "battle9.lfd");
    EXPECT_EQ(w->document().picture().pixelIndex(90, 74), 7);   // the whole picture decodes
    for (int row : {1, 0})
        msnBox(*w)->setCurrentRow(row);
    EXPECT_FALSE(w->isModified());
    save(*w);
    EXPECT_EQ(testutil::readBytes(dir / "battle9.lfd"), file);

    typeText(edit(*w, "Name"), "X");
    BattleFile b = save(*w);
    EXPECT_EQ(b.TextGroups[0].Items, (Lines{"XBattle", "Cut"}));
    EXPECT_EQ(b.TextGroups[1].Items, (Lines{"Tour", "Two"}));
    EXPECT_EQ(galaxyText(b), "60  60 80 75");
    EXPECT_EQ(b.GroupCount(), 5);
    EXPECT_EQ(b.PictureData, picture);
    typeText(edit(*w, "Cut1"), "C");
    b = save(*w);
    EXPECT_EQ(b.TextGroups[1].Items, (Lines{"Tour", "Two", "C", ""}));
}

// A description line holding a line feed (or another control character) shows as one line,
// the character as its symbol; editing another line writes it back with its own bytes.
TEST_F(BattleWindowTest, DescriptionLinesWithControlCharactersKeepTheirBytes)
{
    const std::vector<std::vector<std::string>> groups = {
        {"Battle", "Cut"}, {"T", "", "", ""}, {"batlbmp", "Sys", "60 60 80 75"}, {"M1", ""},
        {"First\nhalf", "tab\there", "no\xA0" "break", "bell\a\r", "last", ""}};
    testutil::writeBytes(dir / "battle9.lfd",
                         battlefix::lfdFile({{"TEXT", "battle9", battlefix::textData(groups)},
                                             {"DELT", "batlbmp", battlefix::runPicture(7)}}));
    auto w = open(dir / "battle9.lfd");
    // (The memo's plain text would show the no-break space as a space; its raw text does not.)
    const QStringList shown = msnDesc(*w)->document()->toRawText().split(QChar::ParagraphSeparator);
    EXPECT_EQ(shown, (QStringList{QString::fromUtf8("First\u21B5half"), QString::fromUtf8("tab\u21E5here"),
                                  QString::fromLatin1("no\xA0" "break"), QString::fromUtf8("bell\u2407\u240D"), "last"}));
    EXPECT_EQ(w->memoLines(), (Lines{"First\nhalf", "tab\there", "no\xA0" "break", "bell\a\r", "last"}));

    msnDesc(*w)->moveCursor(QTextCursor::End);
    typeText(msnDesc(*w), "!");
    EXPECT_EQ(save(*w).TextGroups[4].Items, (Lines{"First\nhalf", "tab\there", "no\xA0" "break", "bell\a\r", "last!", ""}));
}

// Typing that ends where it started leaves no step, no mark and nothing to save.
TEST_F(BattleWindowTest, TypingUndoneByBackspaceIsNoChange)
{
    auto w = open(writeBattle());
    edit(*w, "Title2")->setFocus();
    typeText(edit(*w, "Title2"), "x");   // a title the file holds as an empty string
    ASSERT_TRUE(w->isModified());
    pressBackspace(edit(*w, "Title2"));
    EXPECT_EQ(edit(*w, "Title2")->text(), "");
    EXPECT_EQ(w->undoStack()->count(), 0);
    EXPECT_FALSE(w->isModified());
    EXPECT_FALSE(w->windowTitle().endsWith("*"));

    msnDesc(*w)->moveCursor(QTextCursor::End);
    typeText(msnDesc(*w), "ab");
    pressBackspace(msnDesc(*w));
    pressBackspace(msnDesc(*w));
    EXPECT_EQ(msnDesc(*w)->toPlainText(), "About B9M1");
    EXPECT_EQ(w->undoStack()->count(), 0);
    EXPECT_FALSE(w->isModified());

    // Typing on after such a return is a step of its own again.
    typeText(edit(*w, "Name"), "Q");
    EXPECT_EQ(w->undoStack()->count(), 1);
    EXPECT_TRUE(w->isModified());
}

} // namespace
} // namespace vornak
