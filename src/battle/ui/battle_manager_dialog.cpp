// SPDX-License-Identifier: MIT
#include "battle/ui/battle_manager_dialog.h"

#include "widgets/controls.h"
#include "widgets/dialog_buttons.h"
#include "widgets/dialogs.h"
#include "widgets/help_window.h"
#include "widgets/note_memo.h"
#include "base/qt_text.h"
#include "base/settings.h"
#include "battle/archive_reader.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace vornak {

namespace {

// Qt separates the filters with two semicolons. The import and the export dialog share this
// string.
constexpr const char* kBattleFilter = "TIE Battles (*.lfd);;All files (*)";

constexpr const char* kWarning[] = {
    "WARNING:  Whatever actions you take in this ",
    "dialog box directly affect the battles and missions",
    "in the copy of TIE Fighter that resides in the",
    "directory specified in the File | Properties dialog ",
    "box.",
    "It is HIGHLY RECOMMENDED that you make a ",
    "backup copy of TIE Fighter and any battles/",
    "missions you want to save before changing ",
    "anything in this dialog box.",
};

// An empty name is how a cancelled file dialog reports back; it becomes nullopt, so the manager
// never receives an empty path as if it were a choice.
std::optional<std::filesystem::path> chosenPath(const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    return toFilePath(name);
}

// Makes one label of several lines by joining them with line breaks. The label has no parent yet;
// it gets one, and with it an owner, when the caller adds it to a layout.
QLabel* explanation(const char* name, std::initializer_list<const char*> lines)
{
    QStringList text;
    for (const char* line : lines)
        text << QString::fromLatin1(line);
    auto* l = new QLabel(text.join(u'\n'));
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

// Builds the widgets and their connections but reads no battles: the list stays empty until
// ListBattles is called. Most widgets are created without a parent and are taken over by the
// dialog when their layouts are installed.
BattleManagerDialog::BattleManagerDialog(AppSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings), manager_(settings)
{
    setObjectName(QStringLiteral("BattleDlg"));
    setWindowTitle(QStringLiteral("Battle Manager"));

    battleBox_ = new QListWidget;
    battleBox_->setObjectName(QStringLiteral("BattleBox"));
    battleBox_->setSelectionMode(QAbstractItemView::SingleSelection);
    battleBox_->setUniformItemSizes(true);
    // The width is measured in the list's own font, so it follows the user's font size: a
    // two-digit slot number and a title of wide letters fit, with 24 pixels to spare.
    battleBox_->setMinimumWidth(battleBox_->fontMetrics().horizontalAdvance(
                                    QStringLiteral("Battle 20 - MMMMMMMMMMMMMMMMMMMMMMMM"))
                                + 24);
    auto* battles = new QGroupBox(QStringLiteral("Battles"));
    battles->setObjectName(QStringLiteral("GroupBox1"));
    auto* battlesLayout = new QVBoxLayout(battles);
    battlesLayout->addWidget(battleBox_);

    QPlainTextEdit* memo = noteMemo(kWarning);
    memo->setObjectName(QStringLiteral("Memo1"));
    auto* info = new QGroupBox(QStringLiteral("InfoBox"));
    info->setObjectName(QStringLiteral("GroupBox2"));
    auto* infoLayout = new QVBoxLayout(info);
    infoLayout->addWidget(memo);

    auto* importBtn = newButton(nullptr, QStringLiteral("ImportBtn"), QStringLiteral("Import Battle"));
    auto* archiveBtn = newButton(nullptr, QStringLiteral("ImportArchiveBtn"), QStringLiteral("Import from Archive..."));
    auto* exportBtn = newButton(nullptr, QStringLiteral("ExportBtn"), QStringLiteral("Export Battle"));
    auto* del = newButton(nullptr, QStringLiteral("DelBtn"), QStringLiteral("Delete Battle"));
    // The four action buttons lead to handlers that hand the selected row and this dialog to the
    // manager, which reports and asks back through the BattleManagerUi methods.
    connect(importBtn, &QPushButton::clicked, this, &BattleManagerDialog::ImportBtnClick);
    connect(archiveBtn, &QPushButton::clicked, this, &BattleManagerDialog::ImportArchiveBtnClick);
    connect(exportBtn, &QPushButton::clicked, this, &BattleManagerDialog::ExportBtnClick);
    connect(del, &QPushButton::clicked, this, &BattleManagerDialog::DeleteBtnClick);
    auto* actions = new QGroupBox(QStringLiteral("Actions"));
    actions->setObjectName(QStringLiteral("GroupBox3"));
    auto* actionsGrid = new QGridLayout(actions);
    actionsGrid->addWidget(importBtn, 0, 0, Qt::AlignTop);
    actionsGrid->addWidget(explanation("Label1", {"Replace currently selected battle"}), 0, 1, Qt::AlignVCenter);
    actionsGrid->addWidget(archiveBtn, 1, 0, Qt::AlignTop);
    actionsGrid->addWidget(explanation("Label4", {"Install a battle and its missions", "from a downloaded archive"}), 1, 1);
    actionsGrid->addWidget(exportBtn, 2, 0, Qt::AlignTop);
    actionsGrid->addWidget(
        explanation("Label2", {"Copy the currently selected", " battle's files to another directory."}), 2, 1);
    actionsGrid->addWidget(del, 3, 0, Qt::AlignTop);
    actionsGrid->addWidget(
        explanation("Label3", {"Delete all of the currently", " selected battle's TIE and LFD", "files"}), 3, 1);
    actionsGrid->setColumnStretch(1, 1);

    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("OKBtn"));
    // As the default button, Close is what Enter normally presses, not one of the actions that
    // change the game's files.
    close->setDefault(true);
    auto* help = newButton(nullptr, QStringLiteral("HelpBtn"), QStringLiteral("&Help"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this, &BattleManagerDialog::HelpBtnClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->addWidget(help);

    auto* right = new QVBoxLayout;
    right->addWidget(info);
    right->addWidget(actions);
    right->addStretch(1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(battles, 1);
    layout->addLayout(right);

    bindHelpKey(this, kHelpContext);
    // This has to come after the layouts are filled, since the hint is computed from them. A hint
    // of 600 x 280 gives a dialog of 600 x 295: each direction takes the larger value.
    setFixedSize(sizeHint().expandedTo(QSize(558, 295)));
}

// The manager gets the dialog itself, so whatever it has to report while listing appears in the
// dialog's message boxes. The list is filled from the manager's lines afterwards.
void BattleManagerDialog::ListBattles()
{
    manager_.ListBattles(*this);
    fillList();
}

// The list shows the slots as last listed, the first line selected after every listing; an action
// that did not list them again keeps the selection.
void BattleManagerDialog::fillList()
{
    // Equal values mean that the list already shows the latest listing. As listed_ starts at 0,
    // the first fill happens only once Listings() has moved away from 0.
    if (manager_.Listings() == listed_)
        return;
    listed_ = manager_.Listings();
    QStringList lines;
    for (const std::string& line : manager_.Lines())
        lines << fromGameText(line);
    battleBox_->clear();
    battleBox_->addItems(lines);
    // Clearing the list dropped the current row, so it has to be set again after the lines are in.
    // With no lines there is nothing to select and currentRow stays -1.
    battleBox_->setCurrentRow(0);
}

// The row number is passed as the slot, which is why the lines must stay in the manager's order.
// With nothing selected the manager receives -1.
void BattleManagerDialog::ImportBtnClick()
{
    manager_.importBattle(battleBox_->currentRow(), *this);
    fillList();
}

// This is the one manager action without fillList after it: should the manager list the slots
// again here, the box would show it only after the next refill.
void BattleManagerDialog::ExportBtnClick()
{
    manager_.exportBattle(battleBox_->currentRow(), *this);
}

// The manager can call ChooseArchiveFile and ChooseBattle while importArchive runs; the list is
// refilled after it returns, whether or not the user went through with it.
void BattleManagerDialog::ImportArchiveBtnClick()
{
    manager_.importArchive(battleBox_->currentRow(), *this);
    fillList();
}

// Nothing is asked here before deleting. A confirmation can only come from the manager, through
// AskConfirmation.
void BattleManagerDialog::DeleteBtnClick()
{
    manager_.deleteBattle(battleBox_->currentRow(), *this);
    fillList();
}

void BattleManagerDialog::HelpBtnClick()
{
    ui().showHelp(this, kHelpContext);
}

// This and the next three methods pass the manager's texts on to questions_, which was created
// with this dialog, and return its answers unchanged.
void BattleManagerDialog::ShowError(const std::string& text)
{
    questions_.ShowError(text);
}

void BattleManagerDialog::ShowMessage(const std::string& text)
{
    questions_.ShowMessage(text);
}

bool BattleManagerDialog::AskConfirmation(const std::string& text)
{
    return questions_.AskConfirmation(text);
}

bool BattleManagerDialog::AskQuestion(const std::string& text)
{
    return questions_.AskQuestion(text);
}

// The starting directory is read from the settings at each call, through the reference, so a
// change made since the dialog was opened is followed.
std::optional<std::filesystem::path> BattleManagerDialog::ChooseImportFile()
{
    return chosenPath(ui().openFileName(this, QStringLiteral("Open"), settings_.TIEDir,
                                        QString::fromLatin1(kBattleFilter)));
}

std::optional<std::filesystem::path> BattleManagerDialog::ChooseExportFile()
{
    return chosenPath(ui().saveFileName(this, QStringLiteral("Save As"), settings_.TIEDir,
                                        QString::fromLatin1(kBattleFilter)));
}

// The archive filter comes from the archive reader and is not a constant here, so the dialog
// offers whatever that function names, followed by all files.
std::optional<std::filesystem::path> BattleManagerDialog::ChooseArchiveFile()
{
    return chosenPath(ui().openFileName(this, QStringLiteral("Import from Archive"), settings_.TIEDir,
                                        fileNameToQString(archiveFilter()) + QStringLiteral(";;All files (*)")));
}

// Returns the position in the given vector, so the third line gives 2. That holds because the
// lines are added in the vector's order and the list is not sorted.
std::optional<int> BattleManagerDialog::ChooseBattle(const std::vector<BattleChoice>& battles)
{
    QDialog chooser(this);
    chooser.setObjectName(QStringLiteral("ChooseBattleDlg"));
    chooser.setWindowTitle(QStringLiteral("Choose a Battle"));
    auto* list = new QListWidget;
    list->setObjectName(QStringLiteral("BattleList"));
    for (const BattleChoice& b : battles)
        list->addItem(fileNameToQString(b.File) + QStringLiteral(" - ") + fromGameText(b.Title));
    list->setCurrentRow(0);
    const DialogButtons buttons = addDialogButtons(&chooser, kHelpContext);
    // A double click on a line counts as choosing it and pressing OK.
    connect(list, &QListWidget::itemDoubleClicked, &chooser, &QDialog::accept);
    auto* layout = new QVBoxLayout(&chooser);
    layout->addWidget(new QLabel(QStringLiteral("The archive holds several battles.  Choose the one to install:")));
    layout->addWidget(list);
    layout->addLayout(buttonRow(buttons));
    // The row is tested as well as the answer: with an empty vector there is no current row, and
    // OK then counts as no choice instead of returning -1. The row must be read here, while the
    // list still exists.
    if (ui().exec(chooser) != QDialog::Accepted || list->currentRow() < 0)
        return std::nullopt;
    return list->currentRow();
}

void runBattleManager(QWidget* parent, AppSettings& settings)
{
    // The dialog lives on the stack, so the manager and its slots go when this function returns.
    BattleManagerDialog dialog(settings, parent);
    // Listing before exec means that the list is already filled when the dialog appears, and that
    // trouble in reading is reported before it. The answer of exec is not used, as the actions
    // have done their work by then.
    dialog.ListBattles();
    ui().exec(dialog);
}

} // namespace vornak
