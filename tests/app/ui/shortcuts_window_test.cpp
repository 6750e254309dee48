// SPDX-License-Identifier: MIT
// The keys of the main window's file commands and of the help window, pressed as the keyboard
// presses them: through the shortcut map, with the focus where a user has it.
#include "app/ui/document_kinds.h"
#include "app/ui/main_window.h"
#include "app/ui/new_object_dialog.h"
#include "support/scripted_ui.h"
#include "support/testutil.h"
#include "widgets/document_window.h"
#include "widgets/help_window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTextBrowser>
#include <gtest/gtest.h>

// Qt's own entry for a key press that goes through the shortcut map, as a real key does.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

using namespace vornak;

namespace {

bool press(QObject* target, const QKeySequence& key)
{
    const QKeyCombination c = key[0];
    return qt_sendShortcutOverrideEvent(target, 0, c.key(), c.keyboardModifiers(), QString(), false, 1);
}

class ShortcutsTest : public ::testing::Test {
protected:
    ShortcutsTest()
    {
        qputenv("VORNAK_CONFIG_DIR", config.path().string().c_str());
        testutil::writeBytes(config / "vrk.ini", {'[', ']', '\n', 'V', 'e', 'r', 's', 'i', 'o', 'n', '=', '2', '4', '\n'});
        window.readSettings();
        window.show();
        QApplication::setActiveWindow(&window);
    }
    ~ShortcutsTest() override { window.hide(); }

    // A new battle: a document window with text fields.
    DocumentWindow* newBattle()
    {
        ui.onDialog = [](QDialog& d) {
            if (auto* dlg = qobject_cast<NewObjectDialog*>(&d))
                dlg->choose(*kindForHelpContext(477));
            return int(QDialog::Accepted);
        };
        DocumentWindow* doc = window.NewClick();
        ui.onDialog = nullptr;
        QApplication::processEvents();
        return doc;
    }

    testutil::ScratchDir config;
    testutil::ScriptedUi ui;   // rejects every dialog unless told otherwise
    MainWindow window;
};

} // namespace

TEST_F(ShortcutsTest, FileCommandsHaveThePlatformsKeys)
{
    const std::pair<const char*, QKeySequence::StandardKey> items[] = {
        {"New1", QKeySequence::New},     {"Open1", QKeySequence::Open},   {"Save1", QKeySequence::Save},
        {"SaveAs1", QKeySequence::SaveAs}, {"Close1", QKeySequence::Close}, {"Exit1", QKeySequence::Quit},
        {"HelpKey", QKeySequence::HelpContents}};
    for (const auto& [name, key] : items) {
        const QAction* a = window.findChild<QAction*>(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_FALSE(a->shortcuts().isEmpty()) << name;
        if (!QKeySequence::keyBindings(key).isEmpty()) {
            EXPECT_EQ(a->shortcuts(), QKeySequence::keyBindings(key)) << name;
        }
    }
}

// Ctrl+N makes a document; Ctrl+W closes it, also while a text field of it has the focus.
TEST_F(ShortcutsTest, NewAndCloseFromTheKeyboard)
{
    ui.onDialog = [](QDialog& d) {
        if (auto* dlg = qobject_cast<NewObjectDialog*>(&d))
            dlg->choose(*kindForHelpContext(477));
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(press(&window, QKeySequence(QKeySequence::New)));
    QApplication::processEvents();
    ASSERT_EQ(window.documents().size(), 1);
    ui.onDialog = nullptr;

    DocumentWindow* doc = window.documents().front();
    auto* field = doc->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), field);
    EXPECT_TRUE(press(field, QKeySequence(QKeySequence::Close)));
    QApplication::processEvents();
    EXPECT_TRUE(window.documents().isEmpty());

    // The same with Ctrl+W itself, whatever the platform's Close key.
    doc = newBattle();
    ASSERT_NE(doc, nullptr);
    field = doc->findChild<QLineEdit*>();
    field->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(press(field, QKeySequence(Qt::CTRL | Qt::Key_W)));
    QApplication::processEvents();
    EXPECT_TRUE(window.documents().isEmpty());
}

// Ctrl+Shift+S asks for a name and saves there; Ctrl+S saves under that name again.
TEST_F(ShortcutsTest, SaveAsAndSaveFromATextField)
{
    DocumentWindow* doc = newBattle();
    ASSERT_NE(doc, nullptr);
    auto* field = doc->findChild<QLineEdit*>();
    field->setFocus();
    QApplication::processEvents();
    testutil::ScratchDir dir;
    ui.fileNames.push_back(QString::fromStdString((dir / "battle1.lfd").string()));
    EXPECT_TRUE(press(field, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
    EXPECT_EQ(ui.fileDialogOptions.size(), 1u);
    ASSERT_TRUE(std::filesystem::exists(dir / "battle1.lfd"));
    std::filesystem::remove(dir / "battle1.lfd");
    EXPECT_TRUE(press(field, QKeySequence(Qt::CTRL | Qt::Key_S)));
    EXPECT_TRUE(std::filesystem::exists(dir / "battle1.lfd"));
    EXPECT_EQ(ui.fileDialogOptions.size(), 1u);
}

TEST_F(ShortcutsTest, HelpWindowClosesWithEscAndCtrlW)
{
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        HelpWindow::showContext(121);
        HelpWindow* help = HelpWindow::instance();
        ASSERT_NE(help, nullptr);
        QApplication::setActiveWindow(help);
        auto* text = help->findChild<QTextBrowser*>("HelpText");
        text->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(press(text, key)) << key.toString().toStdString();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(HelpWindow::instance(), nullptr) << key.toString().toStdString();
        HelpWindow::closeInstance();
    }
}
