/*
 * Builds the four pages of a battle's window and carries user actions to the document object and
 * its answers back to the controls. Button handlers pass the current row and the memo's lines to
 * doc_, and when a view comes back they show it and mark the window modified. The names and titles
 * stay in their edits until a save hands them over. Filling controls from the document also fires
 * their change signals, so filling_ is set meanwhile to tell that apart from typing. The two
 * picture boxes paint straight from doc_ and need an update() after it changes.
 */
#include "battle/battle_window.h"

#include "app/dialogs_ui.h"
#include "app/qt_text.h"
#include "app/settings.h"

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
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace vornak {

namespace {

constexpr const char* kClearQuestion = "Are you sure you want to clear the bitmap?";
constexpr const char* kBitmapFilter = "All files (*);;Bitmap files (*.bmp)";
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
class TBattleTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Invalid, unlike Intermediate, makes the line edit refuse the change outright, so a character
    // above 0xFF never appears in the field, not even for a moment. The length is limited
    // separately, by setMaxLength in textEdit.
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
class TBattlePicBox : public QWidget {
public:
    TBattlePicBox(const TBattleDocument& doc, QWidget* parent) : QWidget(parent), doc_(doc)
    {
        setObjectName(QStringLiteral("BattlePic"));
        setFixedSize(kBattlePicWidth, kBattlePicHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        doc_.PaintBP(painter);
    }

private:
    // Refers to the window's own doc_ member. New and loaded battles are assigned into that
    // member, so the reference stays good and the next paint shows the new battle.
    const TBattleDocument& doc_;
};

} // namespace

// The galaxy picture of the game's "Tour of Duty Desk" room, carried by the program.
const QImage& GalaxyPicture()
{
    // Loaded on the first call and shared from then on, so callers get a reference that stays
    // valid while the program runs.
    static const QImage picture(QStringLiteral(":/pictures/galaxy.png"));
    return picture;
}

namespace {

// The galaxy picture at twice its size with the battle's square; the square is dragged by its
// corners, its edges or as a whole.
class TGalaxyBox : public QWidget {
public:
    TGalaxyBox(TBattleWindow& window, const TBattleDocument& doc, QWidget* parent)
        : QWidget(parent), window_(window), doc_(doc)
    {
        setObjectName(QStringLiteral("GalaxyBox"));
        setFixedSize(kGalaxyBoxWidth, kGalaxyBoxHeight);
        setMouseTracking(true);   // the cursor follows the square's corners and edges
        // Qt does not erase the background of such a widget before painting, so GBoxPaint has to
        // cover the whole box; an area left out would show stale pixels.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        doc_.GBoxPaint(painter, GalaxyPicture());
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            window_.GBoxMDown(e->position().toPoint().x(), e->position().toPoint().y());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // With mouse tracking on, moves arrive whether or not a button is down. They are passed on
        // without a test, and the window's GBoxMMove tells a drag from mere hovering.
        window_.GBoxMMove(e->position().toPoint().x(), e->position().toPoint().y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Letting go of another button during a drag must not end it, so this is limited to the
        // left button, as the press is.
        if (e->button() == Qt::LeftButton)
            window_.GBoxMUp();
    }

private:
    TBattleWindow& window_;
    const TBattleDocument& doc_;
};

QLineEdit* textEdit(const char* name)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(kMaxTextLength);
    // The edit owns its validator and deletes it. The edit itself has no parent yet; it gets one
    // when a page's layout takes it in.
    e->setValidator(new TBattleTextValidator(e));
    return e;
}

QPushButton* button(const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption));
    b->setObjectName(QString::fromLatin1(name));
    // In a dialog a push button would otherwise become the default one and react to Enter pressed
    // in a text field.
    b->setAutoDefault(false);
    return b;
}

QLabel* label(const char* caption, QWidget* buddy)
{
    auto* l = new QLabel(QString::fromLatin1(caption));
    l->setBuddy(buddy);
    return l;
}

} // namespace

TBattleWindow::TBattleWindow(TAppSettings& settings, QWidget* parent) : TDocumentWindow(settings, parent)
{
    setObjectName(QStringLiteral("BattleWindow"));
    keepFixedFrame(QSize(452, 287));
    notebook_ = new QTabWidget(this);
    notebook_->setObjectName(QStringLiteral("TabbedNotebook1"));
    // The tabs are added in the order of the Page enum, because currentPage and showPage convert
    // between the tab index and that enum without a lookup.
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

    // Comes after the pages are built, since showTexts writes into controls that those functions
    // create.
    showTexts(doc_.NewBattle(captionName()));
}

// ---- pages

QWidget* TBattleWindow::buildGeneralPage()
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
    grid->addWidget(label("Battle Name", name_), 0, 0);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(label("Cutscene Name", cutName_), 1, 0);
    grid->addWidget(cutName_, 1, 1);
    grid->setRowMinimumHeight(2, 8);
    grid->addWidget(label("Battle Titles", title1_), 3, 0);
    grid->addWidget(title1_, 3, 1);
    grid->addWidget(title2_, 4, 1);
    grid->setRowMinimumHeight(5, 8);
    grid->addWidget(label("Cutscene Titles", cut1_), 6, 0);
    grid->addWidget(cut1_, 6, 1);
    grid->addWidget(cut2_, 7, 1);
    grid->setRowMinimumHeight(8, 8);
    grid->addWidget(label("System Name", system_), 9, 0);
    grid->addWidget(system_, 9, 1);
    grid->setRowStretch(10, 1);
    grid->setColumnStretch(1, 1);

    // textEdited fires for typing but not for setText, so these fields need no filling_ test,
    // unlike the mission list and the memo.
    for (QLineEdit* e : {name_, cutName_, title1_, title2_, cut1_, cut2_, system_})
        connect(e, &QLineEdit::textEdited, this, [this] { changed(); });
    return page;
}

QWidget* TBattleWindow::buildMissionsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("MissionsPage"));

    msnBox_ = new QListWidget;
    msnBox_->setObjectName(QStringLiteral("MsnBox"));
    msnBox_->setSelectionMode(QAbstractItemView::SingleSelection);
    msnBox_->setFixedWidth(msnBox_->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMMMM")) + 24);
    // A click, or a key going down or up, moves the list's selection; every move runs MsnChange.
    connect(msnBox_, &QListWidget::currentRowChanged, this, [this] {
        // Clearing and refilling the list moves the current row too. Without this test each such
        // move would hand the memo's text to the document under a row the user never chose.
        if (!filling_)
            MsnChange();
    });

    auto* up = button("UpBtn", "Move Up");
    auto* down = button("DnBtn", "Move Down");
    auto* add = button("AddBtn", "Add...");
    auto* del = button("DelBtn", "Delete");
    connect(up, &QPushButton::clicked, this, &TBattleWindow::UpBtnClick);
    connect(down, &QPushButton::clicked, this, &TBattleWindow::DnBtnClick);
    connect(add, &QPushButton::clicked, this, &TBattleWindow::AddBtnClick);
    connect(del, &QPushButton::clicked, this, &TBattleWindow::DelBtnClick);

    msnDesc_ = new QPlainTextEdit;
    msnDesc_->setObjectName(QStringLiteral("MsnDesc"));
    msnDesc_->setLineWrapMode(QPlainTextEdit::NoWrap);   // one stored string a line
    // Tab moves on to the next control instead of putting a tab character into the description.
    msnDesc_->setTabChangesFocus(true);
    connect(msnDesc_, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires for setPlainText, so without this test showing a mission would
        // count as editing its description.
        if (filling_)
            return;
        memoEdited_ = true;
        changed();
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

QWidget* TBattleWindow::buildBattleBitmapPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("BattleBitmapPage"));

    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    // The frame is 2 pixels wide on each side, hence the 4 extra pixels here and the offset of 2,
    // 2 for both children.
    panel->setFixedSize(kBattlePicWidth + 4, kBattlePicHeight + 4);
    auto* decoding = new QLabel(QStringLiteral("Decoding bitmap..."), panel);
    decoding->setObjectName(QStringLiteral("PanelText"));
    decoding->setAlignment(Qt::AlignCenter);
    decoding->setGeometry(2, 2, kBattlePicWidth, kBattlePicHeight);
    // Among siblings the widget created last lies on top, so the box has to be created after the
    // label.
    battlePic_ = new TBattlePicBox(doc_, panel);   // above the text
    battlePic_->move(2, 2);

    auto* load = button("LoadBtn", "Load...");
    auto* save = button("SaveBtn", "Save...");
    auto* clear = button("ClearBtn", "Clear");
    connect(load, &QPushButton::clicked, this, &TBattleWindow::LoadBtnClick);
    connect(save, &QPushButton::clicked, this, &TBattleWindow::SaveBtnClick);
    connect(clear, &QPushButton::clicked, this, &TBattleWindow::ClearBtnClick);

    QStringList lines;
    for (const char* line : kBitmapNote)
        lines << QString::fromLatin1(line);
    auto* note = new QPlainTextEdit(lines.join(u'\n'));
    note->setObjectName(QStringLiteral("Memo1"));
    note->setLineWrapMode(QPlainTextEdit::NoWrap);
    note->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    note->setReadOnly(true);
    note->setEnabled(false);
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, note->fontMetrics().horizontalAdvance(line));
    const QMargins m = note->contentsMargins();
    // Room that is not text: the document margin on both sides plus the frame on both sides. With
    // scroll bars switched off, a box smaller than its lines would cut them off with no way to
    // reach the rest.
    const int margin = int(2 * note->document()->documentMargin()) + 2 * note->frameWidth();
    note->setFixedSize(widest + margin + m.left() + m.right() + 4,
                       int(lines.size()) * note->fontMetrics().lineSpacing() + margin + m.top() + m.bottom() + 4);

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

QWidget* TBattleWindow::buildGalaxyBitmapPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("GalaxyBitmapPage"));
    galaxyBox_ = new TGalaxyBox(*this, doc_, page);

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

std::string TBattleWindow::captionName() const
{
    return ToGameText(fileName());
}

// Replaces the battle without asking about unsaved changes. The modified flag is cleared last,
// once the controls show the new battle.
void TBattleWindow::newDocument()
{
    doc_ = TBattleDocument{};
    showTexts(doc_.NewBattle(captionName()));
    setModified(false);
}

// Reads into a separate document, so the battle on show is not touched until the outcome is known.
// The result is an empty string on success and the error text otherwise; warnings are shown one by
// one in either case.
QString TBattleWindow::loadDocument(const QString& file)
{
    TBattleDocument read;
    TBattleShown shownTexts;
    const BattleReadReport report = read.Read(ToFilePath(file), shownTexts);
    for (const std::string& warning : report.warnings)
        ui().showError(this, FromFileName(warning));
    if (!report.ok()) {
        // What could be read is not kept: the window shows a new battle that was never saved.
        setFileName(file, false);
        doc_ = TBattleDocument{};
        showTexts(doc_.NewBattle(captionName()));
        setModified(false);
        return FromFileName(report.error);
    }
    doc_ = std::move(read);
    showTexts(shownTexts);
    setFileName(file, true);
    setModified(false);
    return QString();
}

// The selected mission's description may so far exist in the memo alone, so the row and the memo's
// lines go to Write along with the seven texts. If Write fails, the function returns before
// touching the file name, the modified flag or memoEdited_, and the user's edits still count as
// unsaved.
QString TBattleWindow::saveDocument(const QString& file)
{
    const std::string error = doc_.Write(ToFilePath(file), editedTexts(), msnBox_->currentRow(), memoLines());
    if (!error.empty())
        return FromFileName(error);
    // What was stored is what the memo shows now.
    shownMemo_ = MissionDescription(doc_.Battle, msnBox_->currentRow());
    // From here memoLines returns shownMemo_ again, which is why that was refreshed first; the
    // other way round the memo's old lines would come back.
    memoEdited_ = false;
    setFileName(file, true);
    setModified(false);
    return QString();
}

TBattleWindow::Page TBattleWindow::currentPage() const
{
    return Page(notebook_->currentIndex());
}

void TBattleWindow::showPage(Page page)
{
    notebook_->setCurrentIndex(int(page));
}

// Typing in these fields does no more than mark the window modified; their values reach the
// document when saveDocument passes this result to Write.
TBattleTexts TBattleWindow::editedTexts() const
{
    TBattleTexts t;
    t.Name = ToGameText(name_->text());
    t.CutName = ToGameText(cutName_->text());
    t.Title1 = ToGameText(title1_->text());
    t.Title2 = ToGameText(title2_->text());
    t.Cut1 = ToGameText(cut1_->text());
    t.Cut2 = ToGameText(cut2_->text());
    t.System = ToGameText(system_->text());
    return t;
}

std::vector<std::string> TBattleWindow::memoLines() const
{
    // An untouched memo gives back the lines it was given, even those an edit box cannot tell
    // apart (no lines, or one empty line).
    if (!memoEdited_)
        return shownMemo_;
    const QString text = msnDesc_->toPlainText();
    std::vector<std::string> lines;
    // Splitting an empty text would give one empty line, so a memo the user has emptied is
    // returned as no lines here. Otherwise each newline separates two lines: "a", a newline and
    // "b" give two, and a trailing newline adds an empty one.
    if (text.isEmpty())
        return lines;
    for (const QString& line : text.split(u'\n'))
        lines.push_back(ToGameText(line));
    return lines;
}

void TBattleWindow::showTexts(const TBattleShown& s)
{
    // The rollback restores the earlier value rather than plain false. showMissions and showMemo
    // set the flag again inside this call, and it stays true until the outermost of them returns.
    const QScopedValueRollback<bool> filling(filling_, true);
    name_->setText(FromGameText(s.Texts.Name));
    cutName_->setText(FromGameText(s.Texts.CutName));
    title1_->setText(FromGameText(s.Texts.Title1));
    title2_->setText(FromGameText(s.Texts.Title2));
    cut1_->setText(FromGameText(s.Texts.Cut1));
    cut2_->setText(FromGameText(s.Texts.Cut2));
    system_->setText(FromGameText(s.Texts.System));
    // setText leaves the cursor at the end, which would scroll a long text so that its beginning
    // is hidden.
    for (QLineEdit* e : {name_, cutName_, title1_, title2_, cut1_, cut2_, system_})
        e->setCursorPosition(0);
    showMissions(s.Missions);
    repaintPictures();
}

void TBattleWindow::showMissions(const TMissionListView& view)
{
    // Covers clear, addItem and setCurrentRow, each of which can move the current row. The memo is
    // filled from the view afterwards instead of through MsnChange.
    const QScopedValueRollback<bool> filling(filling_, true);
    msnBox_->clear();
    for (const std::string& item : view.Items)
        msnBox_->addItem(FromGameText(item));
    msnBox_->setCurrentRow(view.ItemIndex);
    showMemo(view.Memo);
}

void TBattleWindow::showMemo(const std::vector<std::string>& lines)
{
    const QScopedValueRollback<bool> filling(filling_, true);
    QStringList text;
    for (const std::string& line : lines)
        text << FromGameText(line);
    msnDesc_->setPlainText(text.join(u'\n'));
    // Keeps the lines as given, not as joined: no lines and one empty line both put an empty text
    // in the memo, and only this copy can tell them apart.
    shownMemo_ = lines;
    // Set after setPlainText, so that the memo counts as untouched from this point.
    memoEdited_ = false;
}

void TBattleWindow::repaintPictures()
{
    battlePic_->update();
    galaxyBox_->update();
}

// ---- "Missions" page

void TBattleWindow::MsnChange()
{
    if (auto memo = doc_.MsnChange(msnBox_->currentRow(), memoLines()))
        showMemo(*memo);
}

// An empty result means nothing moved: the list stays as it is and the window is not marked
// modified. The other list buttons follow the same pattern.
void TBattleWindow::UpBtnClick()
{
    if (auto view = doc_.UpBtnClick(msnBox_->currentRow(), memoLines())) {
        showMissions(*view);
        changed();
    }
}

void TBattleWindow::DnBtnClick()
{
    if (auto view = doc_.DnBtnClick(msnBox_->currentRow(), memoLines())) {
        showMissions(*view);
        changed();
    }
}

void TBattleWindow::AddBtnClick()
{
    // Asked before the file dialog opens, so that the user does not pick a file for a battle that
    // cannot take another mission.
    if (const std::string refusal = CheckAddMission(doc_.Battle); !refusal.empty()) {
        ui().showError(this, FromFileName(refusal));
        return;
    }
    // The dialog starts in the battle's own folder once it has a file, and in the TIEDir setting
    // before that. The bitmap dialogs do the same.
    const QString dir = hasFile() ? QFileInfo(fileName()).absolutePath() : settings().TIEDir;
    const QString chosen = ui().openFileName(this, QStringLiteral("Open"), dir, QString::fromLatin1(kMissionFilter));
    if (chosen.isEmpty())
        return;
    // The name is kept as the file system spells it, so the battle manager finds the file.
    const std::string file = QFile::encodeName(chosen).toStdString();
    if (auto view = doc_.AddBtnClick(msnBox_->currentRow(), memoLines(), file)) {
        showMissions(*view);
        changed();
    }
}

void TBattleWindow::DelBtnClick()
{
    // Takes no memo lines, unlike the other list buttons: the current row is the one being
    // deleted.
    if (auto view = doc_.DelBtnClick(msnBox_->currentRow())) {
        showMissions(*view);
        changed();
    }
}

// ---- "Battle Bitmap" page

void TBattleWindow::LoadBtnClick()
{
    FileDialogOptions options;
    // Preselects the second entry of kBitmapFilter, so the text must match that entry exactly;
    // "All files" comes first in the list but is not the starting choice.
    options.selectedFilter = QString::fromLatin1(kBitmapsChosen);
    const QString dir = hasFile() ? QFileInfo(fileName()).absolutePath() : settings().TIEDir;
    const QString chosen = ui().openFileName(this, QStringLiteral("Open Bitmap File..."), dir,
                                             QString::fromLatin1(kBitmapFilter), options);
    // Cancelling leaves the picture as it is: encoding it again could change its stored colours.
    if (chosen.isEmpty())
        return;
    // Passed as a callback so that the document can put the question in the middle of loading, if
    // it comes up at all.
    const auto askNearest = [this] {
        return ui().askYesNo(this, QStringLiteral("Confirmation"), QString::fromLatin1(kNearestColorsQuestion));
    };
    if (const std::string error = doc_.LoadBtnClick(ToFilePath(chosen), askNearest); !error.empty()) {
        ui().showError(this, FromFileName(error));
        return;
    }
    battlePic_->update();
    changed();
}

// Writes a copy of the picture to a file of its own, so the window is not marked modified.
// Cancelling returns before anything is written.
void TBattleWindow::SaveBtnClick()
{
    FileDialogOptions options;
    options.selectedFilter = QString::fromLatin1(kBitmapsChosen);
    const QString dir = hasFile() ? QFileInfo(fileName()).absolutePath() : settings().TIEDir;
    const QString chosen = ui().saveFileName(this, QStringLiteral("Save Bitmap As..."), dir,
                                             QString::fromLatin1(kBitmapFilter), options);
    if (chosen.isEmpty())
        return;
    if (const std::string error = doc_.SaveBtnClick(ToFilePath(chosen)); !error.empty())
        ui().showError(this, FromFileName(error));
    battlePic_->update();
}

void TBattleWindow::ClearBtnClick()
{
    if (!ui().askYesNo(this, QStringLiteral("Confirmation"), QString::fromLatin1(kClearQuestion)))
        return;
    doc_.ClearBtnClick();
    battlePic_->update();
    changed();
}

// ---- "Galaxy Bitmap" page

void TBattleWindow::GBoxMDown(int x, int y)
{
    // A press does not mark the window modified; that waits until a move really changes the
    // square.
    doc_.GBoxMDown(x, y);
}

// When the document returns true the move belonged to a drag, so the box is repainted and its
// cursor left alone. When it returns false the pointer is only hovering and gets the cursor shape
// the document chose.
void TBattleWindow::GBoxMMove(int x, int y)
{
    const TGalaxySquare before = doc_.GalaxySquare;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    if (doc_.GBoxMMove(x, y, cursor)) {
        galaxyBox_->update();
        // Compared with the copy taken before the call, so a drag step that leaves the square
        // where it was does not make the battle count as modified.
        if (doc_.GalaxySquare != before)
            changed();
        return;
    }
    // Mouse moves come in quick succession, so the cursor is set only when its shape really
    // changes.
    if (galaxyBox_->cursor().shape() != cursor)
        galaxyBox_->setCursor(cursor);
}

void TBattleWindow::GBoxMUp()
{
    doc_.GBoxMUp();
}

} // namespace vornak
