// SPDX-License-Identifier: MIT
// The help window opened from a modal dialog takes clicks while the dialog stays open, and stays
// usable after the dialog closes; its contents, index and search open their pages.
#include "widgets/dialogs.h"
#include "widgets/help_window.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QWindow>
#include <gtest/gtest.h>

// Qt's own entry for a mouse event from the window system: a window that a modal dialog blocks
// drops it, as it drops a real click.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

using namespace vornak;

namespace {

void click(QPushButton* button)
{
    QWidget* top = button->window();
    QWindow* window = top->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPointF at = button->mapTo(top, button->rect().center());
    const QPointF global = top->mapToGlobal(at);
    static int time = 0;
    qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, time += 10);
    qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, time += 10);
    QApplication::processEvents();
}

// Clicks the help window's Contents button after showing the page of `context`; whether it went
// to the contents page, as a click that reaches the window does.
bool contentsClickReachesHelp(int context)
{
    HelpWindow* help = HelpWindow::instance();
    if (!help || !help->isVisible())
        return false;
    help->showPage(helpPageUrl(context));
    click(help->findChild<QPushButton*>(QStringLiteral("ContentsBtn")));
    return help->currentPage() == helpPageUrl(0);
}

} // namespace

TEST(HelpWindow, HelpFromAModalDialogIsUsableWhileTheDialogIsOpenAndAfter)
{
    Ui system;   // the program's own help, not a test's
    for (const bool openBefore : {false, true}) {
        SCOPED_TRACE(openBefore ? "help already open" : "no help open");
        if (openBefore)
            system.showHelp(nullptr, 121);
        {
            QDialog dialog;
            dialog.setWindowModality(Qt::ApplicationModal);
            dialog.show();
            QApplication::processEvents();
            system.showHelp(&dialog, 100);
            ASSERT_NE(HelpWindow::instance(), nullptr);
            EXPECT_EQ(HelpWindow::instance()->currentPage(), helpPageUrl(100));
            EXPECT_TRUE(contentsClickReachesHelp(100));
            dialog.accept();
            QApplication::processEvents();
        }
        // The dialog is gone; its help stays open.
        EXPECT_TRUE(contentsClickReachesHelp(100));
        HelpWindow::closeInstance();
    }
}

TEST(HelpWindow, ContentsIndexAndSearchOpenTheirPages)
{
    HelpWindow help;
    auto* contents = help.findChild<QListWidget*>("HelpContents");
    auto* index = help.findChild<QListWidget*>("HelpIndex");
    auto* filter = help.findChild<QLineEdit*>("HelpIndexFilter");
    auto* search = help.findChild<QLineEdit*>("HelpSearch");
    auto* results = help.findChild<QListWidget*>("HelpSearchResults");
    ASSERT_TRUE(contents && index && filter && search && results);

    // Every page the program carries is in the contents, the contents page first.
    const QStringList pages = QDir(":/help").entryList({"*.html"}, QDir::Files);
    ASSERT_EQ(contents->count(), pages.size());
    EXPECT_EQ(contents->item(0)->text(), "Contents");
    for (int i = 0; i < contents->count(); ++i) {
        emit contents->itemClicked(contents->item(i));
        EXPECT_TRUE(pages.contains(help.currentPage().fileName())) << i;
        EXPECT_EQ(contents->currentRow(), i);
    }

    struct Case {
        QLineEdit* field;
        QListWidget* list;
        QString typed;
        QString page;   // the page its first entry opens
    };
    const std::vector<Case> cases{
        {filter, index, "preferences", "100.html"},
        {filter, index, "IFF", "102.html"},
        {search, results, "battle manager slots", "126.html"},
        {search, results, "formation", "124.html"},
    };
    for (const Case& c : cases) {
        c.field->setText(c.typed);
        ASSERT_GT(c.list->count(), 0) << c.typed.toStdString();
        emit c.field->returnPressed();
        EXPECT_EQ(help.currentPage(), helpPageUrl(c.page.section('.', 0, 0).toInt())) << c.typed.toStdString();
    }
    search->setText("nothing-is-called-this");
    EXPECT_EQ(results->count(), 0);
}

TEST(HelpWindow, ContentsAndIndexShowEveryEntryWhole)
{
    HelpWindow help;
    help.show();
    QApplication::processEvents();
    for (const char* name : {"HelpContents", "HelpIndex"}) {
        auto* list = help.findChild<QListWidget*>(name);
        ASSERT_NE(list, nullptr);
        auto* tabs = help.findChild<QTabWidget*>("HelpNavigation");
        tabs->setCurrentWidget(tabs->widget(std::string_view(name) == "HelpIndex" ? 1 : 0));
        QApplication::processEvents();
        ASSERT_GT(list->count(), 0);
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << name << ": an entry runs past the side";
    }
}
