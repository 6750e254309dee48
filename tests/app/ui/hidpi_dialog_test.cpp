// SPDX-License-Identifier: MIT
// Every dialog and document window at 200 % (or at the scale VORNAK_TEST_SCALE names, which a
// second run sets to 100 %): each caption and button has at least the room its text needs, so
// none is clipped. With VORNAK_SHOT_DIR set, a picture of each window and each of its pages is
// saved there, to be looked at.
#include "app/ui/about_dialog.h"
#include "app/ui/new_object_dialog.h"
#include "app/ui/preferences_dialog.h"
#include "base/settings.h"
#include "battle/ui/battle_manager_dialog.h"
#include "battle/ui/battle_window.h"
#include "briefing/ui/briefing_event_dialog.h"
#include "briefing/ui/briefing_map_dialog.h"
#include "briefing/ui/briefing_options_dialog.h"
#include "briefing/ui/briefing_questions_dialog.h"
#include "briefing/ui/briefing_texts_dialog.h"
#include "briefing/ui/briefing_tool_dialogs.h"
#include "fgedit/ui/formation_picker_dialog.h"
#include "fgedit/ui/global_goals_dialog.h"
#include "fgedit/ui/message_edit_dialog.h"
#include "fgedit/ui/order_picker_dialog.h"
#include "fgedit/ui/ship_dialog.h"
#include "fgedit/ui/ship_picker_dialog.h"
#include "map/ui/copy_points_dialog.h"
#include "map/ui/map_dialog.h"
#include "map/ui/point_set_dialog.h"
#include "map/ui/points_to_use_dialog.h"
#include "mission/mission.h"
#include "mission/vocabulary.h"
#include "mission/ui/end_of_mission_dialog.h"
#include "mission/ui/iff_codes_dialog.h"
#include "mission/ui/mission_goals_dialog.h"
#include "mission/ui/mission_window.h"
#include "mission/ui/player_flight_group_dialog.h"
#include "mission/ui/mission_check_report_dialog.h"
#include "mission/ui/verify_mission_dialog.h"
#include "pilot/ui/pilot_window.h"
#include "widgets/help_window.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QScreen>
#include <QCheckBox>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QRadioButton>
#include <QStyle>
#include <QLabel>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <regex>

using namespace vornak;

namespace {

// The scale, and a screen of 1920 x 1080 pixels (the offscreen platform's own is 800 x 600,
// where a window is held to two thirds of it), are set before the application is made.
const bool kFullHd = qgetenv("QT_QPA_PLATFORM") == "offscreen"
    && qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VORNAK_TEST_DATA "/screens/full_hd.json");
// An unset or empty variable gives "2". The text is kept as it stands because it is used three
// ways: as the value handed to Qt, as the number the first test compares with, and as the end of
// each picture's file name. It has to be defined above kScaled, since globals of one source are
// initialised from top to bottom.
const QByteArray kScale = qEnvironmentVariableIsEmpty("VORNAK_TEST_SCALE") ? QByteArray("2")
                                                                            : qgetenv("VORNAK_TEST_SCALE");
// Qt reads QT_SCALE_FACTOR when the application object is constructed, so setting it in a test
// body would change nothing. The result is kept so that a test can assert that the variable was
// really set.
const bool kScaled = qputenv("QT_SCALE_FACTOR", kScale);

// Does nothing unless a folder is named; save does not create that folder. A slash in the name
// would point into a subfolder, so it becomes a dash: "a/b" at scale 2 is saved as "a-b-2.png".
void savePicture(QWidget& top, const QString& name)
{
    const QString dir = qEnvironmentVariable("VORNAK_SHOT_DIR");
    if (!dir.isEmpty())
        top.grab().save(QStringLiteral("%1/%2-%3.png").arg(dir, QString(name).replace(u'/', u'-'), QString::fromLatin1(kScale)));
}

// The room a caption's text needs: a label's own size hint; for a button the text itself, beside
// the box of a check box or radio button (a button's size hint adds the style's padding and
// least width, which a small button such as "..." does without).
QSize textRoom(QWidget& w)
{
    // The caller passes only labels and buttons, so what is not a button here is a label.
    auto* button = qobject_cast<QAbstractButton*>(&w);
    if (!button)
        return w.sizeHint();
    const QFontMetrics fm = w.fontMetrics();
    // The ampersand marks the shortcut letter and is not drawn, so "&Save" is measured as "Save".
    // The text is copied first because remove changes the string it is called on.
    int width = fm.horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')));
    if (qobject_cast<QCheckBox*>(&w) || qobject_cast<QRadioButton*>(&w))
        width += w.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &w)
                 + w.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &w);
    return {width, fm.height()};
}

// The texts shown in less room than they need, on every page of the widget's notebooks.
QStringList clippedTexts(QWidget& top, const QString& name)
{
    // Gathers the findings of all the pages: the lambda below appends to it each time another page
    // is brought to the front.
    QStringList clipped;
    auto check = [&clipped, &top] {
        for (QWidget* w : top.findChildren<QWidget*>()) {
            auto* label = qobject_cast<QLabel*>(w);
            auto* button = qobject_cast<QAbstractButton*>(w);
            // isVisible is false for a widget on a notebook page that is not in front, as its
            // parent is hidden. That is why the check has to be repeated after each change of
            // page.
            if ((!label && !button) || !w->isVisible())
                continue;
            const QString text = label ? label->text() : button->text();
            if (text.isEmpty())
                continue;
            const QSize need = textRoom(*w);
            // A wrapped label trades width for height, so it is asked how high its text becomes at
            // the width it really has. Everything else must reach the needed size both ways: a
            // button 60 wide whose text takes 72 is reported even if it is high enough.
            const bool fits = label && label->wordWrap() ? w->height() >= w->heightForWidth(w->width())
                                                         : w->width() >= need.width() && w->height() >= need.height();
            if (!fits)
                clipped << QStringLiteral("%1 \"%2\" %3x%4 < %5x%6")
                               .arg(w->objectName(), text)
                               .arg(w->width()).arg(w->height()).arg(need.width()).arg(need.height());
        }
    };
    // Until the window is shown its children count as invisible and its layout has not settled, so
    // a check made earlier would find nothing. This first check also serves the windows that have
    // no notebook.
    top.show();
    QApplication::processEvents();
    check();
    savePicture(top, name);
    for (QTabWidget* tabs : top.findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            // Lets the page just brought to the front get its layout and sizes before it is
            // measured and pictured.
            QApplication::processEvents();
            check();
            // The page's caption is added to the name so that the pages do not overwrite each
            // other or the picture taken before the loop.
            savePicture(top, QStringLiteral("%1-%2").arg(name, tabs->tabText(i).remove(QLatin1Char('&'))));
        }
    }
    // A caption outside the notebook is seen again with every page: with three pages it is checked
    // 1 + 3 = 4 times, and should be reported once.
    clipped.removeDuplicates();
    return clipped;
}

// A new mission with one flight group added, so that the dialogs built from it have at least one
// to list.
MissionFile newMission()
{
    MissionFile m;
    makeNewMission(m);
    appendFlightGroup(m, newFlightGroup());
    return m;
}

} // namespace

TEST(HiDpi, NoTextIsClippedAtTheScreensScale)
{
    ASSERT_TRUE(kScaled);
    // Proves that Qt took up the scale. Without this the test could pass at another scale and say
    // nothing about the one asked for.
    ASSERT_EQ(qApp->devicePixelRatio(), kScale.toDouble());
    // Qt gives the geometry in scaled units, so at scale 2 the width is 960 and 960 x 2 = 1920. On
    // a platform other than offscreen the screen is the machine's own, and its size is not
    // checked.
    if (kFullHd) {
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().width() * qApp->devicePixelRatio(), 1920);
    }
    // The settings and the mission are captured by reference in the list below, so they have to
    // outlive every window made from it.
    AppSettings settings;
    const MissionFile mission = newMission();
    // Each entry is a recipe and not a finished window, so that only one window exists at a time.
    // The name appears in the failure message and in the picture's file name, so it must differ
    // from the others. A new dialog is covered once it has an entry here.
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QWidget>()>>> windows{
        {"about", [] { return std::make_unique<LicenseDialog>(); }},
        {"new", [] { return std::make_unique<NewObjectDialog>(); }},
        {"preferences", [] { return std::make_unique<PreferencesDialog>(); }},
        {"battle manager", [&] { return std::make_unique<BattleManagerDialog>(settings); }},
        {"battle window", [&] { return std::make_unique<BattleWindow>(settings); }},
        {"pilot window", [&] { return std::make_unique<PilotWindow>(settings); }},
        {"mission window", [&] { return std::make_unique<MissionWindow>(settings); }},
        {"help", [] { return std::make_unique<HelpWindow>(); }},
        {"event", [] { return std::make_unique<EventPropertiesDialog>(EventFields{}); }},
        {"briefing events", [] { return std::make_unique<BriefingEventEditorDialog>(BriefingEvents{}); }},
        {"briefing ships", [] { return std::make_unique<BriefingFlightGroupsDialog>(std::vector<std::string>{"Alpha"}, std::vector<bool>{true}); }},
        {"briefing map", [&] { return std::make_unique<BriefingMapDialog>(mission); }},
        {"briefing options", [&] { return std::make_unique<BriefingOptionsDialog>(BriefingOptionsFields{}, mission); }},
        {"questions", [] { return std::make_unique<BriefingQuestionsDialog>(QuestionGroups{}); }},
        {"tags", [] { return std::make_unique<BriefingTextsDialog>(TextTableKind::Tags, TextRows{}); }},
        {"zoom", [] { return std::make_unique<ZoomMoveMapDialog>(ZoomMoveMapDialog::Form::Zoom, 1, 1); }},
        {"caption", [] { return std::make_unique<CaptionTitleDialog>(true, QStringList{"one"}, QString("one")); }},
        {"add text", [] { return std::make_unique<AddTextDialog>(QStringList{"tag"}, QStringList{"here"}); }},
        {"string properties", [] { return std::make_unique<TextTagPropertiesDialog>(QStringList{"tag"}, 0, 0); }},
        {"tag ship", [] { return std::make_unique<TagShipDialog>(QStringList{"Alpha"}, QStringList{"here"}); }},
        {"formation", [] { return std::make_unique<FormationPickerDialog>(); }},
        {"global goals", [] { return std::make_unique<GlobalGoalsDialog>(); }},
        {"message", [] { return std::make_unique<MessageEditDialog>(); }},
        {"order", [] { return std::make_unique<OrderPickerDialog>(); }},
        {"ship", [] { return std::make_unique<ShipDialog>(); }},
        {"ship picker", [] { return std::make_unique<ShipPickerDialog>(); }},
        {"copy points", [] { return std::make_unique<CopyPointsDialog>(QStringList{"Alpha"}); }},
        {"map", [&] { return std::make_unique<MapDialog>(mission, MapPointSets{}, true); }},
        {"point set", [] { return std::make_unique<PointSetDialog>(MapPointSet{}); }},
        {"points to use", [] { return std::make_unique<PointsToUseDialog>(PointsToUseForm{}); }},
        {"end of mission", [] { return std::make_unique<EndOfMissionDialog>(EndOfMissionTexts{}); }},
        {"iff codes", [] { return std::make_unique<IffCodesDialog>(IffCodes{}); }},
        {"mission goals", [&] { return std::make_unique<MissionGoalsDialog>(mission); }},
        {"player", [] { return std::make_unique<PlayerFlightGroupDialog>(std::vector<std::string>{"Alpha"}, PlayerFlightGroupChoice{}); }},
        {"check report", [] { return std::make_unique<MissionCheckReportDialog>(std::vector<std::string>{"A line of the report"}); }},
        {"verify", [] {
             return std::make_unique<VerifyMissionDialog>([] { return std::vector<Finding>{}; }, [](const Finding&) {});
         }},
    };
    for (const auto& [name, make] : windows) {
        std::unique_ptr<QWidget> w = make();
        // The clipped texts are compared as one string with the empty one, so a failure prints
        // them all, and the loop still goes on to the next window.
        EXPECT_EQ(clippedTexts(*w, QString::fromLatin1(name)).join("\n").toStdString(), "") << name;
    }
}

namespace {

// The snapshot whose lists hold the longest entries a mission can give: IFF names of all 12
// characters and a flight group label made of the largest count, such a name, the craft type
// with the longest name, a name of all 12 characters and the player's mark.
TriggerSnapshot longestSnapshot()
{
    // The letter w is among the widest in a proportional font, so twelve of them take more room
    // than an ordinary name of the same length.
    const std::string name12 = "Wwwwwwwwwwww";
    std::string_view craft;
    // Longest means most characters, not greatest drawn width; of equally long names the first is
    // kept. The view points into the vocabulary's own table and is copied when the label is put
    // together.
    for (const MissionVocabulary::CraftType& c : MissionVocabulary::CraftTypes)
        if (c.name.size() > craft.size())
            craft = c.name;
    TriggerSnapshot s;
    s.flightGroupLabels = {"(255) " + name12 + " " + std::string(craft) + " " + name12 + "*"};
    s.iffNames = {"Rebel", "Imperial", name12, name12, name12, name12};
    return s;
}

// The entries of the trigger and order target lists that their closed list shows cut off.
QStringList clippedEntries(QWidget& dialog)
{
    // The whole object name has to match: "ArrDepend1", "Percent" and "TargParam4" do,
    // "OrdDepend5" does not. A list whose name falls outside the pattern is not measured, so
    // renaming one or adding one means looking here too. It is static to be compiled once, as the
    // check runs very often.
    static const std::regex lists("(Arr|Depart)?(Depend|Percent|Param|Action)[12]?|OrdDepend[1-4]|TargParam[1-4]");
    QStringList clipped;
    const auto check = [&] {
        for (QComboBox* box : dialog.findChildren<QComboBox*>()) {
            if (!box->isVisible() || !std::regex_match(box->objectName().toStdString(), lists))
                continue;
            QStyleOptionComboBox option;
            option.initFrom(box);
            option.frame = box->hasFrame();
            // The style is asked for the part of the box that holds the text, without frame and
            // arrow, as the box's full width would let an entry running under the arrow pass.
            const int room = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width() - 2;
            // Every entry is measured, not just the chosen one, since the user may pick any of
            // them. One exactly as wide as the room still fits.
            for (int i = 0; i < box->count(); ++i)
                if (box->fontMetrics().horizontalAdvance(box->itemText(i)) > room)
                    clipped << QStringLiteral("%1 \"%2\" in %3").arg(box->objectName(), box->itemText(i)).arg(room);
        }
    };
    // Chooses each entry of each visible variable type list in turn and measures all the matching
    // lists after each choice, since the type chosen can change what the others offer. The
    // measuring is started only from here.
    const auto everyType = [&] {
        for (QComboBox* box : dialog.findChildren<QComboBox*>()) {
            if (!box->isVisible() || !box->objectName().contains(QStringLiteral("Depend")))
                continue;
            const int shown = box->currentIndex();
            for (int i = 0; i < box->count(); ++i) {
                box->setCurrentIndex(i);
                check();
            }
            // Puts the first choice back, so that the next type list is tried with the others as
            // the dialog was loaded.
            box->setCurrentIndex(shown);
        }
    };
    dialog.show();
    QApplication::processEvents();
    everyType();
    for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            everyType();
        }
    // The same list is measured once for each choice of type: two type lists of ten entries give
    // twenty rounds, which could repeat one finding twenty times.
    clipped.removeDuplicates();
    return clipped;
}

} // namespace

// The lists of the global goals dialog, the message editor and the flight group dialog show their
// longest entries whole, whichever variable type is chosen, and the dialogs still fit the screen.
TEST(HiDpi, TriggerAndTargetListsShowTheirLongestEntries)
{
    const TriggerSnapshot snapshot = longestSnapshot();
    // In scaled units like the dialogs' own sizes, so the two compare directly: a screen 1920
    // pixels wide offers at most 960 at scale 2.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QWidget>()>>> dialogs{
        {"global goals", [&] {
             auto d = std::make_unique<GlobalGoalsDialog>();
             // The long entries are loaded before the dialog is shown, so they are in place when
             // it is first laid out. The same holds for the two dialogs below.
             d->loadGoals(GlobalGoalsRecord{}, snapshot);
             return d;
         }},
        {"message", [&] {
             auto d = std::make_unique<MessageEditDialog>();
             d->loadMessage(MissionMessage{}, snapshot);
             return d;
         }},
        {"ship", [&] {
             auto d = std::make_unique<ShipDialog>();
             d->loadFlightGroup(newFlightGroup(), snapshot);
             return d;
         }},
    };
    for (const auto& [name, make] : dialogs) {
        std::unique_ptr<QWidget> d = make();
        EXPECT_EQ(clippedEntries(*d).join("\n").toStdString(), "") << name;
        // Has to follow clippedEntries, which shows the dialog and so gives it its real size. It
        // keeps the lists from being made wide enough at the cost of a dialog wider than the
        // screen.
        EXPECT_LE(d->frameGeometry().width(), screen.width()) << name;
    }
}

TEST(HiDpi, CopyPointsShowsTheLongestFlightGroupLabelWhole)
{
    // The longest label is the middle one, so a width taken from just the first or the last entry
    // would be too small.
    const QStringList labels{QStringLiteral("(1) Rebel TIE Fighter Alpha"),
                             QStringLiteral("(12) Imperial Assault Gunboat ABCDEFGHIJKL*"),
                             QStringLiteral("(2) Rebel X-wing Red")};
    CopyPointsDialog dialog(labels);
    dialog.show();
    QApplication::processEvents();
    for (const char* name : {"ToFlightGroups", "FromFlightGroup"}) {
        auto* w = dialog.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        const int need = w->fontMetrics().horizontalAdvance(labels[1]);
        auto* list = qobject_cast<QAbstractScrollArea*>(w);
        // In a scrolling list the text has only the viewport: 300 wide with a scroll bar of 16 and
        // a frame of 1 on each side leaves 282. A widget that does not scroll is taken at its full
        // width.
        EXPECT_GE(list ? list->viewport()->width() : w->width(), need) << name;
    }
}
