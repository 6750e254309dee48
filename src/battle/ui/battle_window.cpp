// SPDX-License-Identifier: MIT
#include "battle/ui/battle_window.h"

#include "widgets/controls.h"
#include "widgets/dialogs.h"
#include "widgets/note_memo.h"
#include "base/qt_text.h"
#include "base/settings.h"

#include <QScopedValueRollback>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace vornak {

namespace {

constexpr const char* kClearQuestion = "Are you sure you want to clear the bitmap?";
constexpr const char* kBitmapFilter = "All files (*);;Bitmap files (*.bmp)";
// This repeats the second filter of kBitmapFilter word for word, because Qt finds the preselected
// filter by its text. Change the two together.
constexpr const char* kBitmapsChosen = "Bitmap files (*.bmp)";
constexpr const char* kMissionFilter = "TIE missions (*.tie)";

constexpr const char* kBitmapNote[] = {
    "This bitmap is shown when this tour is selected",
    "in the \"Tour of Duty Desk\" room.  To modify it,",
    "first click save to save it, then modify it, then",
    "reload it.  The bitmap must be 91x75x256 and",
    "use the palette that will be exported with it.",
};
constexpr const char* kGalaxyNote1 = "This bitmap is on the Tour of Duty Desk screen when you enter the room.";
constexpr const char* kGalaxyNote2 =
    "  The square that is selected grows into the \"Battle Bitmap\" when this tour is selected.";

// A text field of the battle takes characters that are one byte each, never a NUL, at most 255.
class BattleTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Answering Invalid, not Intermediate, makes the line edit refuse the character at once. An é
    // (U+00E9) passes, the euro sign (U+20AC) does not. Empty text is acceptable. The length is
    // not tested here; it is limited by textEdit.
    State validate(QString& input, int&) const override
    {
        for (const QChar c : input)
            if (c.unicode() == 0 || c.unicode() > 0xFF)
                return Invalid;
        return Acceptable;
    }
};

// The battle picture in its lowered panel. The panel's own text "Decoding bitmap..." lies under
// the paint box and shows wherever the picture is not drawn.
class BattlePictureBox : public QWidget {
public:
    // The box keeps a reference to the document, which therefore has to exist before the pages are
    // built and must outlive the box.
    BattlePictureBox(const BattleDocument& doc, QWidget* parent) : QWidget(parent), doc_(doc)
    {
        setObjectName(QStringLiteral("BattlePic"));
        setFixedSize(kBattlePicWidth, kBattlePicHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The picture is taken from the document at each painting and not cached here, so calling
        // update() is enough to show a change.
        paintBattlePicture(painter, doc_.picture());
    }

private:
    const BattleDocument& doc_;
};

} // namespace

// The galaxy picture of the game's "Tour of Duty Desk" room, carried by the program.
const QImage& galaxyPicture()
{
    // Loaded at the first call and kept for the rest of the run, so repainting during a drag does
    // not read the resource again. If the resource were absent, this would be a null image.
    static const QImage picture(QStringLiteral(":/pictures/galaxy.png"));
    return picture;
}

namespace {

// The galaxy picture at twice its size with the battle's square; the square is dragged by its
// corners, its edges or as a whole. During a drag the box shows the square as dragged so far.
class GalaxyBox : public QWidget {
public:
    // The drag state belongs to the window. The box holds it as const and just draws it, while the
    // mouse events are handed to the window, which changes it.
    GalaxyBox(BattleWindow& window, const BattleDocument& doc, const SquareDrag& drag, QWidget* parent)
        : QWidget(parent), window_(window), doc_(doc), drag_(drag)
    {
        setObjectName(QStringLiteral("GalaxyBox"));
        setFixedSize(kGalaxyBoxWidth, kGalaxyBoxHeight);
        setMouseTracking(true);   // the cursor follows the square's corners and edges
        // Qt does not erase the background for such a widget, so the painting has to cover the
        // whole box; otherwise traces of the square's earlier positions would remain.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The document's square does not move until the button is released, so during a drag the
        // position has to come from the drag state.
        paintGalaxyBox(painter, galaxyPicture(), drag_.Dragging ? drag_.Square : doc_.galaxySquare());
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            window_.GBoxMDown(e->position().toPoint().x(), e->position().toPoint().y());
    }
    // With mouse tracking on, this runs with no button held too. GBoxMMove tells a drag from mere
    // hovering.
    void mouseMoveEvent(QMouseEvent* e) override
    {
        window_.GBoxMMove(e->position().toPoint().x(), e->position().toPoint().y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            window_.GBoxMUp();
    }

private:
    BattleWindow& window_;
    const BattleDocument& doc_;
    const SquareDrag& drag_;
};

// The edit owns its validator, so the two are deleted together. The edit itself has no parent
// until a page's grid takes it in.
QLineEdit* textEdit(const char* name)
{
    QLineEdit* e = newLineEdit(nullptr, QString::fromLatin1(name), kMaxTextLength);
    e->setValidator(new BattleTextValidator(e));
    return e;
}

} // namespace

BattleWindow::BattleWindow(AppSettings& settings, QWidget* parent) : DocumentWindow(settings, parent)
{
    setObjectName(QStringLiteral("BattleWindow"));
    // The document must be created before the pages, since building them dereferences doc_ for the
    // picture and galaxy boxes.
    doc_ = new BattleDocument(this);
    setDocument(doc_);
    keepFixedFrame(QSize(452, 287));
    notebook_ = new QTabWidget(this);
    notebook_->setObjectName(QStringLiteral("TabbedNotebook1"));
    // The order of the tabs has to match the values of Page, because currentPage and showPage
    // convert directly between the two.
    notebook_->addTab(buildGeneralPage(), QStringLiteral("General"));
    notebook_->addTab(buildMissionsPage(), QStringLiteral("Missions"));
    notebook_->addTab(buildBattleBitmapPage(), QStringLiteral("Battle Bitmap"));
    notebook_->addTab(buildGalaxyBitmapPage(), QStringLiteral("Galaxy Bitmap"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(notebook_);
    setMinimumSize(451, 263);
    // The window keeps the size its pages need; nothing on them would use more room.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The widgets are filled through this one connection: a change goes into the document, and
    // documentChanged then shows the parts that the signal names. It is made before newBattle, so
    // that what newBattle announces reaches the finished pages.
    connect(doc_, &BattleDocument::changed, this, &BattleWindow::documentChanged);
    doc_->newBattle(captionName());
}

// ---- pages

QWidget* BattleWindow::buildGeneralPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("GeneralPage"));
    name_ = textEdit("Name");
    cutName_ = textEdit("CutName");
    title1_ = textEdit("Title1");
    title2_ = textEdit("Title2");
    cut1_ = textEdit("Cut1");
    cut2_ = textEdit("Cut2");
    system_ = textEdit("System");

    auto* grid = new QGridLayout(page);
    grid->addWidget(newCaptionLabel(QStringLiteral("Battle Name"), name_), 0, 0);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(newCaptionLabel(QStringLiteral("Cutscene Name"), cutName_), 1, 0);
    grid->addWidget(cutName_, 1, 1);
    // Row 2 holds no widget, nor do rows 5 and 8; their minimum height of 8 pixels sets the groups
    // of fields apart. Row 10 takes the spare height.
    grid->setRowMinimumHeight(2, 8);
    grid->addWidget(newCaptionLabel(QStringLiteral("Battle Titles"), title1_), 3, 0);
    grid->addWidget(title1_, 3, 1);
    grid->addWidget(title2_, 4, 1);
    grid->setRowMinimumHeight(5, 8);
    grid->addWidget(newCaptionLabel(QStringLiteral("Cutscene Titles"), cut1_), 6, 0);
    grid->addWidget(cut1_, 6, 1);
    grid->addWidget(cut2_, 7, 1);
    grid->setRowMinimumHeight(8, 8);
    grid->addWidget(newCaptionLabel(QStringLiteral("System Name"), system_), 9, 0);
    grid->addWidget(system_, 9, 1);
    grid->setRowStretch(10, 1);
    grid->setColumnStretch(1, 1);

    // Each edit's typing is one step of the history, named after the edit.
    const std::pair<QLineEdit*, const char*> undoNames[] = {
        {name_, "Edit Battle Name"},        {cutName_, "Edit Cutscene Name"}, {title1_, "Edit Battle Title 1"},
        {title2_, "Edit Battle Title 2"},   {cut1_, "Edit Cutscene Title 1"}, {cut2_, "Edit Cutscene Title 2"},
        {system_, "Edit System Name"}};
    // The signal textEdited comes from the user's typing and not from setText, so showTexts can
    // fill the edits without sending the texts back to the document.
    for (const auto& [e, undoName] : undoNames)
        connect(e, &QLineEdit::textEdited, this, [this, text = QString::fromLatin1(undoName)] {
            // All seven texts are sent whichever edit was typed in; just the name of the step
            // tells which one it was.
            doc_->setTexts(editedTexts(), text);
        });
    return page;
}

QWidget* BattleWindow::buildMissionsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("MissionsPage"));

    msnBox_ = new QListWidget;
    msnBox_->setObjectName(QStringLiteral("MsnBox"));
    msnBox_->setSelectionMode(QAbstractItemView::SingleSelection);
    msnBox_->setFixedWidth(msnBox_->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMMMM")) + 24);
    // A click, or a key going down or up, moves the list's selection; every move runs MissionListChange.
    connect(msnBox_, &QListWidget::currentRowChanged, this, [this] {
        // Refilling the list also changes its current row: clear() moves it to -1. Without the
        // filling_ test that would reach the document as a selection made by the user.
        if (!filling_)
            MissionListChange();
    });

    auto* up = newButton(nullptr, QStringLiteral("UpBtn"), QStringLiteral("Move Up"));
    auto* down = newButton(nullptr, QStringLiteral("DnBtn"), QStringLiteral("Move Down"));
    auto* add = newButton(nullptr, QStringLiteral("AddBtn"), QStringLiteral("Add..."));
    auto* del = newButton(nullptr, QStringLiteral("DelBtn"), QStringLiteral("Delete"));
    connect(up, &QPushButton::clicked, this, &BattleWindow::UpBtnClick);
    connect(down, &QPushButton::clicked, this, &BattleWindow::DownBtnClick);
    connect(add, &QPushButton::clicked, this, &BattleWindow::AddBtnClick);
    connect(del, &QPushButton::clicked, this, &BattleWindow::DeleteBtnClick);

    msnDesc_ = new QPlainTextEdit;
    msnDesc_->setObjectName(QStringLiteral("MsnDesc"));
    msnDesc_->setLineWrapMode(QPlainTextEdit::NoWrap);   // one stored string a line
    // Tab moves to the next control instead of typing a tab character into the description.
    msnDesc_->setTabChangesFocus(true);
    // Unlike textEdited of a line edit, textChanged is sent for setPlainText too, so the filling_
    // test is needed to keep a memo filled by showMemo from being stored as an edit.
    connect(msnDesc_, &QPlainTextEdit::textChanged, this, [this] {
        if (!filling_)
            doc_->setDescription(memoLines());
    });
    auto* description = new QGroupBox(QStringLiteral("Description"));
    description->setObjectName(QStringLiteral("GroupBox1"));
    auto* descLayout = new QVBoxLayout(description);
    descLayout->addWidget(msnDesc_);

    auto* buttons = new QGridLayout;
    buttons->addWidget(up, 0, 0);
    buttons->addWidget(down, 0, 1);
    buttons->addWidget(add, 1, 0);
    buttons->addWidget(del, 1, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(msnBox_, 1);
    left->addLayout(buttons);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left);
    layout->addWidget(description, 1);
    return page;
}

QWidget* BattleWindow::buildBattleBitmapPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("BattleBitmapPage"));

    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("Panel1"));
    // A sunken panel as the style draws one, whose edges show on the light page all round.
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The panel is 4 pixels larger than the picture each way, leaving 2 on every side for the
    // frame. The text and the picture box are therefore both placed at (2, 2).
    panel->setFixedSize(kBattlePicWidth + 4, kBattlePicHeight + 4);
    // The label has to be created before the picture box: of two sibling widgets the later one
    // lies on top, and the text is meant to be covered.
    auto* decoding = new QLabel(QStringLiteral("Decoding bitmap..."), panel);
    decoding->setObjectName(QStringLiteral("PanelText"));
    decoding->setAlignment(Qt::AlignCenter);
    decoding->setGeometry(2, 2, kBattlePicWidth, kBattlePicHeight);
    battlePic_ = new BattlePictureBox(*doc_, panel);   // above the text
    battlePic_->move(2, 2);

    auto* load = newButton(nullptr, QStringLiteral("LoadBtn"), QStringLiteral("Load..."));
    auto* save = newButton(nullptr, QStringLiteral("SaveBtn"), QStringLiteral("Save..."));
    auto* clear = newButton(nullptr, QStringLiteral("ClearBtn"), QStringLiteral("Clear"));
    connect(load, &QPushButton::clicked, this, &BattleWindow::LoadBtnClick);
    connect(save, &QPushButton::clicked, this, &BattleWindow::SaveBtnClick);
    connect(clear, &QPushButton::clicked, this, &BattleWindow::ClearBtnClick);

    QPlainTextEdit* note = noteMemo(kBitmapNote);
    note->setObjectName(QStringLiteral("Memo1"));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(load);
    buttons->addWidget(save);
    buttons->addWidget(clear);
    buttons->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(panel);
    top->addLayout(buttons);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(note);
    layout->addStretch(1);
    return page;
}

QWidget* BattleWindow::buildGalaxyBitmapPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("GalaxyBitmapPage"));
    // The box gets references to the window's document and drag state, so it sees each change to
    // them without being handed anything; it needs only an update().
    galaxyBox_ = new GalaxyBox(*this, *doc_, squareDrag_, page);

    auto* note1 = new QLabel(QString::fromLatin1(kGalaxyNote1));
    note1->setObjectName(QStringLiteral("Label1"));
    auto* note2 = new QLabel(QString::fromLatin1(kGalaxyNote2));
    note2->setObjectName(QStringLiteral("Label2"));
    for (QLabel* l : {note1, note2}) {
        l->setWordWrap(true);
        // A wrapped label in a fixed-size window is given the height of its wrapped lines.
        l->setFixedSize(kGalaxyBoxWidth, l->heightForWidth(kGalaxyBoxWidth));
    }

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(galaxyBox_, 0, Qt::AlignHCenter);
    layout->addSpacing(4);
    layout->addWidget(note1, 0, Qt::AlignHCenter);
    layout->addWidget(note2, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return page;
}

// ---- document

std::string BattleWindow::captionName() const
{
    // The name a new battle is given comes from the window's file name, converted to the game's
    // text encoding. The constructor and newDocument both use it.
    return toGameText(fileName());
}

void BattleWindow::newDocument()
{
    doc_->newBattle(captionName());
}

// Returns the text of the error. The warnings are shown first, whether or not the load succeeded,
// so the user sees them before the caller gets to deal with the error.
QString BattleWindow::loadDocument(const QString& file)
{
    const Result report = doc_->load(toFilePath(file), toGameText(file));
    showReadWarnings(report.warnings);
    // What could be read is not kept: the window shows a new battle that was never saved.
    return fileNameToQString(report.error);
}

// Every warning gets its own message box, in the order in which the document reported them.
void BattleWindow::showReadWarnings(const std::vector<std::string>& warnings)
{
    for (const std::string& warning : warnings)
        ui().showError(this, fileNameToQString(warning));
}

// An empty string tells the caller that the file was saved; any other text is the reason it was
// not.
QString BattleWindow::saveDocument(const QString& file)
{
    const Result r = doc_->save(toFilePath(file));
    if (!r.ok())
        return fileNameToQString(r.error);
    return QString();
}

QString BattleWindow::writeCopy(const QString& file) const
{
    return fileNameToQString(doc_->writeCopy(toFilePath(file)).error);
}

// The tab's index is the page's value, from 0 for "General" to 3 for "Galaxy Bitmap".
BattleWindow::Page BattleWindow::currentPage() const
{
    return Page(notebook_->currentIndex());
}

void BattleWindow::showPage(Page page)
{
    notebook_->setCurrentIndex(int(page));
}

// The counterpart of showTexts: it gathers all seven edits in the game's encoding. A field added
// to one of the two methods has to be added to the other, or typing in any edit would store that
// field without its text.
BattleTexts BattleWindow::editedTexts() const
{
    BattleTexts t;
    t.Name = toGameText(name_->text());
    t.CutName = toGameText(cutName_->text());
    t.Title1 = toGameText(title1_->text());
    t.Title2 = toGameText(title2_->text());
    t.Cut1 = toGameText(cut1_->text());
    t.Cut2 = toGameText(cut2_->text());
    t.System = toGameText(system_->text());
    return t;
}

std::vector<std::string> BattleWindow::memoLines() const
{
    // Each paragraph's own characters (the memo's plain text would turn a no-break space into a
    // space); a line break typed within a paragraph starts a line too.
    std::vector<std::string> lines;
    const QTextDocument* text = msnDesc_->document();
    // Even an empty text document has one block, which would come out as one empty line. Returning
    // none keeps an empty memo equal to a description without lines, which matters for the
    // comparison in showMemo.
    if (text->isEmpty())
        return lines;
    // Empty lines count: a memo with "a", a blank line and "b" gives three strings, the middle one
    // made from an empty text.
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next())
        for (const QString& line : block.text().split(QChar::LineSeparator))
            lines.push_back(storedDescriptionLine(line));
    return lines;
}

// The parts are flags and are tested independently, so one signal can refresh several pages. The
// two pictures need a repaint only, as their boxes read the document when painting.
void BattleWindow::documentChanged(BattleParts parts)
{
    if (parts & BattlePart::Texts)
        showTexts();
    if (parts & BattlePart::Missions)
        showMissions();
    if (parts & BattlePart::Picture)
        battlePic_->update();
    if (parts & BattlePart::GalaxySquare)
        galaxyBox_->update();
}

void BattleWindow::showTexts()
{
    // An edit that already shows its text (the one being typed in) keeps its cursor.
    const QScopedValueRollback<bool> filling(filling_, true);
    const BattleTexts t = getBattleTexts(doc_->battle());
    const std::pair<QLineEdit*, const std::string*> edits[] = {
        {name_, &t.Name}, {cutName_, &t.CutName}, {title1_, &t.Title1}, {title2_, &t.Title2},
        {cut1_, &t.Cut1}, {cut2_, &t.Cut2},       {system_, &t.System}};
    for (const auto& [e, text] : edits) {
        const QString shown = fromGameText(*text);
        // Calling setText on an edit that already has the text would move the cursor to the end
        // and lose the edit's own undo steps, so unchanged edits are left alone.
        if (e->text() != shown) {
            e->setText(shown);
            // After setText the cursor is at the end, and a long text would show its tail;
            // position 0 shows its beginning.
            e->setCursorPosition(0);
        }
    }
}

// Brings the list, its selection and the memo into line with the document. The list comes first,
// then the row, then the memo, because each step relies on the one before it.
void BattleWindow::showMissions()
{
    // The rollback restores the earlier value and not simply false, so the nested guard in
    // showMemo does not end this one too soon.
    const QScopedValueRollback<bool> filling(filling_, true);
    QStringList items;
    for (const std::string& item : missionNames(doc_->battle()))
        items << fromGameText(item);
    QStringList shown;
    for (int i = 0; i < msnBox_->count(); ++i)
        shown << msnBox_->item(i)->text();
    // The lines are rebuilt only if a name or the order differs. A mere change of selection or
    // description leaves the items in place.
    if (shown != items) {
        msnBox_->clear();
        msnBox_->addItems(items);
    }
    const int selected = doc_->selectedMission();
    // The document's selection need not name a mission, for instance in a battle without any. The
    // row is then -1, which means no selection in a QListWidget.
    const bool hasMission = isMissionIndex(doc_->battle(), selected);
    msnBox_->setCurrentRow(hasMission ? selected : -1);
    // With no mission to hold it, text typed in the memo would be dropped without a word.
    msnDesc_->setEnabled(hasMission);
    // This must follow setCurrentRow, since showMemo takes the mission from the list's current
    // row.
    showMemo();
}

void BattleWindow::showMemo()
{
    // The memo being typed in keeps its text and cursor.
    const std::vector<std::string> lines = missionDescription(doc_->battle(), msnBox_->currentRow());
    // Both sides are compared in their stored form, so a difference that exists only in how a line
    // is displayed does not cause a refill.
    if (lines == memoLines())
        return;
    const QScopedValueRollback<bool> filling(filling_, true);
    QStringList text;
    for (const std::string& line : lines)
        text << shownDescriptionLine(line);
    // Replacing the text puts the cursor at the start and drops the memo's own undo steps, which
    // is why it is done only when the lines differ.
    msnDesc_->setPlainText(text.join(u'\n'));
}

// ---- "Missions" page

void BattleWindow::MissionListChange()
{
    doc_->selectMission(msnBox_->currentRow());   // the memo follows (documentChanged)
}

// The target is not checked here: on the first line the call is a move from 0 to -1, and without a
// selection from -1 to -2. The refusal is left to moveMission. The list follows by way of
// documentChanged.
void BattleWindow::UpBtnClick()
{
    const int row = msnBox_->currentRow();
    doc_->moveMission(row, row - 1);
}

// As with moving up, the limits are left to moveMission: on the last of four missions the call is
// from 3 to 4, and without a selection from -1 to 0.
void BattleWindow::DownBtnClick()
{
    const int row = msnBox_->currentRow();
    doc_->moveMission(row, row + 1);
}

void BattleWindow::AddBtnClick()
{
    // Asked before the file dialog opens, so the user does not pick a file only to learn that the
    // battle can take no further mission. An empty text means that there is no objection.
    if (const std::string refusal = checkAddMission(doc_->battle()); !refusal.empty()) {
        ui().showError(this, fileNameToQString(refusal));
        return;
    }
    // The dialog starts beside the battle's own file; a battle that has no file yet starts in the
    // game's directory from the settings.
    const QString dir = hasFile() ? QFileInfo(fileName()).absolutePath() : settings().TIEDir;
    const QString chosen = ui().openFileName(this, QStringLiteral("Open"), dir, QString::fromLatin1(kMissionFilter));
    if (chosen.isEmpty())
        return;
    // The name is kept as the file system spells it, so the battle manager finds the file.
    if (const Result r = doc_->addMission(QFile::encodeName(chosen).toStdString()); !r.ok())
        ui().showError(this, fileNameToQString(r.error));
}

// The mission goes without a question being asked. With no line selected the document receives -1.
void BattleWindow::DeleteBtnClick()
{
    doc_->deleteMission(msnBox_->currentRow());
}

// ---- "Battle Bitmap" page

void BattleWindow::LoadBtnClick()
{
    FileDialogOptions options;
    // The filter list begins with all files, so the bitmap filter has to be named here to be the
    // one in effect when the dialog opens.
    options.selectedFilter = QString::fromLatin1(kBitmapsChosen);
    const QString dir = hasFile() ? QFileInfo(fileName()).absolutePath() : settings().TIEDir;
    const QString chosen = ui().openFileName(this, QStringLiteral("Open Bitmap File..."), dir,
                                             QString::fromLatin1(kBitmapFilter), options);
    // Cancelling leaves the picture as it is: encoding it again could change its stored colours.
    if (chosen.isEmpty())
        return;
    // The question is passed as a function so that loadPicture can put it in the middle of its
    // work, once it has seen the picture's colours. The function uses this window as the parent
    // and is needed only during that call.
    const auto askNearest = [this] {
        return ui().askYesNo(this, QStringLiteral("Confirmation"), QString::fromLatin1(kNearestColorsQuestion));
    };
    if (const Result r = doc_->loadPicture(toFilePath(chosen), askNearest); !r.ok())
        ui().showError(this, fileNameToQString(r.error));
}

void BattleWindow::SaveBtnClick()
{
    FileDialogOptions options;
    options.selectedFilter = QString::fromLatin1(kBitmapsChosen);
    const QString dir = hasFile() ? QFileInfo(fileName()).absolutePath() : settings().TIEDir;
    // The dialog's result is used as it stands: no extension is added here to a name typed without
    // one.
    const QString chosen = ui().saveFileName(this, QStringLiteral("Save Bitmap As..."), dir,
                                             QString::fromLatin1(kBitmapFilter), options);
    if (chosen.isEmpty())
        return;
    if (const Result r = doc_->savePicture(toFilePath(chosen)); !r.ok())
        ui().showError(this, fileNameToQString(r.error));
    battlePic_->update();
}

// A "no" leaves everything as it was. After a "yes" nothing is repainted from here; that is left
// to documentChanged.
void BattleWindow::ClearBtnClick()
{
    if (ui().askYesNo(this, QStringLiteral("Confirmation"), QString::fromLatin1(kClearQuestion)))
        doc_->clearPicture();
}

// ---- "Galaxy Bitmap" page

void BattleWindow::GBoxMDown(int x, int y)
{
    // The drag starts from the document's square. Presses are passed on wherever they fall in the
    // box, so it is Press that has to decide whether one takes hold of the square.
    squareDrag_.Press(doc_->galaxySquare(), x, y);
}

void BattleWindow::GBoxMMove(int x, int y)
{
    // When Move reports a drag, the box is repainted and the cursor is left alone, so it keeps the
    // shape it had when the square was taken hold of.
    if (squareDrag_.Move(x, y)) {
        galaxyBox_->update();
        return;
    }
    // Without a drag the position is compared with the document's square, which is the one on
    // display at that moment.
    const Qt::CursorShape cursor = squareCursor(doc_->galaxySquare(), x, y);
    // Mouse moves come in great numbers, so the cursor is set only when its shape really changes.
    if (galaxyBox_->cursor().shape() != cursor)
        galaxyBox_->setCursor(cursor);
}

void BattleWindow::GBoxMUp()
{
    // The drag showed the square on its way; the history holds it as one step from where it was.
    if (squareDrag_.Release())
        doc_->moveSquare(squareDrag_.Square);
}

} // namespace vornak
