// SPDX-License-Identifier: MIT
#include "mission/ui/mission_window.h"

#include "widgets/dialogs.h"
#include "widgets/glyphs.h"
#include "base/qt_text.h"
#include "base/settings.h"
#include "briefing/ui/briefing_event_dialog.h"
#include "briefing/ui/briefing_map_dialog.h"
#include "briefing/ui/briefing_options_dialog.h"
#include "briefing/ui/briefing_page.h"
#include "briefing/ui/briefing_questions_dialog.h"
#include "briefing/ui/briefing_texts_dialog.h"
#include "fgedit/trigger_selector_values.h"
#include "fgedit/ui/editors.h"
#include "map/ui/map_dialog.h"
#include "map/point_tools.h"
#include "mission/ui/end_of_mission_dialog.h"
#include "mission/ui/iff_codes_dialog.h"
#include "mission/mission_check.h"
#include "mission/ui/mission_goals_dialog.h"
#include "mission/mission_lists.h"
#include "mission/mission_verify.h"
#include "mission/ui/player_flight_group_dialog.h"
#include "mission/ui/mission_check_report_dialog.h"
#include "mission/ui/verify_mission_dialog.h"

#include <QAbstractListModel>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHash>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTextOption>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace vornak {

namespace {

// The lines of one of the window's lists, read from the mission when the view asks for them: no
// line is held until it is shown, and a change of the mission costs nothing until the view paints.
class MissionLinesModel : public QAbstractListModel {
public:
    MissionLinesModel(std::function<int()> count, std::function<QString(int)> line, QObject* parent)
        : QAbstractListModel(parent), count_(std::move(count)), line_(std::move(line))
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= std::min(rows_, count_()))
            return {};
        return line_(index.row());
    }

    // The mission's lines anew, keeping the list's current line (the last when the list has
    // become shorter), as a list filled again does; that line alone is selected.
    void refill(QListView* list)
    {
        const int current = list->currentIndex().row();
        beginResetModel();
        rows_ = count_();
        endResetModel();
        if (current >= 0 && rows_ > 0)
            list->selectionModel()->setCurrentIndex(index(std::min(current, rows_ - 1)),
                                                    QItemSelectionModel::SelectCurrent);
    }

private:
    std::function<int()> count_;
    std::function<QString(int)> line_;
    int rows_ = 0;
};

MissionLinesModel* linesOf(QListView* list)
{
    return static_cast<MissionLinesModel*>(list->model());
}

// After Delete and Cut the list keeps its current line with nothing selected, so that pressing
// the key again does nothing until a line is selected.
void keepCurrentLineOnly(QListView* list)
{
    list->clearSelection();
}

// Lines of 16 pixels, or as tall as the font needs when it is larger.
//
// A line that fits is drawn as the style draws it, but from its text laid out once and kept: the
// style lays each line out twice on every paint (once to see whether it must be shortened, once
// to draw it), which is most of what painting a list costs. A line that does not fit, or that
// has the focus frame, is drawn by the style itself.
class LineHeightDelegate : public QStyledItemDelegate {
public:
    LineHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(height_);
        return s;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget* widget = opt.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        const bool plain = !(opt.state & (QStyle::State_HasFocus | QStyle::State_Editing))
                           && !(opt.features & (QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasCheckIndicator
                                                | QStyleOptionViewItem::HasDecoration))
                           && opt.direction == Qt::LeftToRight && !opt.text.contains(QChar::LineSeparator)
                           && !opt.text.contains(u'\n');
        const QStaticText* text = plain ? laidOut(opt) : nullptr;
        const QRect textRect = plain ? placeOfText(opt, style) : QRect();
        if (!text || text->size().width() > textRect.width()) {
            QStyledItemDelegate::paint(painter, option, index);   // or shortened with "..."
            return;
        }
        painter->save();
        painter->setClipRect(opt.rect);
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
        if (!opt.text.isEmpty()) {
            QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
            if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
                group = QPalette::Inactive;
            painter->setPen(opt.palette.color(
                group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
            const QRect placed =
                QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment,
                                    QSizeF(text->size().width(), lineHeight_).toSize(), textRect);
            painter->drawStaticText(QPointF(textRect.x(), placed.top()), *text);
        }
        painter->restore();
    }

private:
    QRect styleTextRect(const QStyleOptionViewItem& opt, const QStyle* style) const
    {
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
        return style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget).adjusted(margin, 0, -margin, 0);
    }

    // Where a plain line's text goes. The style's answer measures the text each time, yet for a
    // line without a picture or a check box it depends only on the line's size and on whether it
    // has any text: the place found for the last line drawn serves every line of that size.
    QRect placeOfText(const QStyleOptionViewItem& opt, const QStyle* style) const
    {
        if (opt.font != placeFont_ || style != placeStyle_ || opt.rect.size() != placeSize_
            || opt.text.isEmpty() != placeForEmpty_ || opt.features != placeFeatures_) {
            placeFont_ = opt.font;
            placeStyle_ = style;
            placeSize_ = opt.rect.size();
            placeForEmpty_ = opt.text.isEmpty();
            placeFeatures_ = opt.features;
            place_ = styleTextRect(opt, style).translated(-opt.rect.topLeft());
        }
        return place_.translated(opt.rect.topLeft());
    }

    // The line's text laid out in the list's font; the lines drawn last are kept.
    const QStaticText* laidOut(const QStyleOptionViewItem& opt) const
    {
        if (lineHeight_ <= 0 || opt.font != font_) {
            texts_.clear();
            font_ = opt.font;
            const QFontMetricsF metrics(font_);
            lineHeight_ = metrics.ascent() + metrics.descent();
        }
        auto it = texts_.find(opt.text);
        if (it == texts_.end()) {
            if (texts_.size() >= kKeptLines)
                texts_.clear();
            QStaticText text(opt.text);
            text.setTextFormat(Qt::PlainText);
            QTextOption textOption;
            textOption.setWrapMode(QTextOption::ManualWrap);
            textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
            text.setTextOption(textOption);
            text.prepare(QTransform(), opt.font);
            it = texts_.insert(opt.text, text);
        }
        return &*it;
    }

    static constexpr qsizetype kKeptLines = 128;   // more than a list shows at once
    int height_;
    mutable QFont font_;
    mutable qreal lineHeight_ = 0;
    mutable QHash<QString, QStaticText> texts_;
    mutable QFont placeFont_;
    mutable const QStyle* placeStyle_ = nullptr;
    mutable QSize placeSize_;
    mutable bool placeForEmpty_ = false;
    mutable QStyleOptionViewItem::ViewItemFeatures placeFeatures_;
    mutable QRect place_;
};

QAction* menuItem(QMenu* menu, const char* name, const QString& text, bool enabled = false)
{
    QAction* a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    a->setEnabled(enabled);
    return a;
}

// The menus of every mission window: one set, built with the first window and gone with the
// last; each command acts on the window whose menus were last asked for (documentMenus()).
struct SharedMissionMenus {
    QList<QMenu*> menus;
    QPointer<MissionWindow> target;
    int windows = 0;
};
SharedMissionMenus& sharedMenus()
{
    static SharedMissionMenus shared;
    return shared;
}

// `run` on the window the menus act on, when there is one.
template <class Run> auto onTarget(Run run)
{
    return [run] {
        if (MissionWindow* window = sharedMenus().target)
            run(*window);
    };
}

} // namespace

MissionWindow::MissionWindow(AppSettings& settings, QWidget* parent) : DocumentWindow(settings, parent)
{
    setObjectName(QStringLiteral("TIEMissionWindow"));
    document_ = new MissionDocument(this);
    setDocument(document_);
    connect(document_, &MissionDocument::changed, this, &MissionWindow::documentChanged);
    notebook_ = new QTabWidget(this);
    notebook_->setObjectName(QStringLiteral("TabbedNotebook1"));
    notebook_->setDocumentMode(false);

    QPushButton* newShip;
    QPushButton* deleteShip;
    QPushButton* duplicateShip;
    QWidget* shipsPage = buildListPage(QStringLiteral("Flight Groups:"), numFGs_, ships_, QStringLiteral("BitBtn3"),
                                       QStringLiteral("BitBtn2"), QStringLiteral("BitBtn1"));
    numFGs_->setObjectName(QStringLiteral("NumFGs"));
    ships_->setObjectName(QStringLiteral("ListBox1"));
    ships_->setModel(new MissionLinesModel(
        [this] { return int(mission().FlightGroups.size()); },
        [this](int row) { return fromGameText(flightGroupLabel(mission().FlightGroups[std::size_t(row)], mission())); },
        ships_));
    newShip = shipsPage->findChild<QPushButton*>(QStringLiteral("BitBtn3"));
    deleteShip = shipsPage->findChild<QPushButton*>(QStringLiteral("BitBtn2"));
    duplicateShip = shipsPage->findChild<QPushButton*>(QStringLiteral("BitBtn1"));

    // The messages and briefing pages are built when their tabs are first shown (messagesList(),
    // briefingPage()).
    messagesTab_ = new QWidget;
    auto* messagesLayout = new QVBoxLayout(messagesTab_);
    messagesLayout->setContentsMargins(0, 0, 0, 0);
    briefingTab_ = new QWidget;
    auto* briefingLayout = new QVBoxLayout(briefingTab_);
    briefingLayout->setContentsMargins(0, 0, 0, 0);

    notebook_->addTab(shipsPage, QStringLiteral("Ships"));
    notebook_->addTab(messagesTab_, QStringLiteral("Messages"));
    notebook_->addTab(briefingTab_, QStringLiteral("Briefing"));
    connect(notebook_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == MessagesPage)
            messagesList();
        if (index == BriefingPage)
            briefingPage();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(notebook_);

    SharedMissionMenus& shared = sharedMenus();
    if (shared.windows++ == 0)
        shared.menus = buildMenus();
    buildKeys();
    buildEditActions();

    connect(newShip, &QPushButton::clicked, this, &MissionWindow::NewShipClick);
    connect(deleteShip, &QPushButton::clicked, this, &MissionWindow::DeleteShipClick);
    connect(duplicateShip, &QPushButton::clicked, this, &MissionWindow::DuplicateShipClick);
    // A double-click edits the line, as Enter and the Edit items do.
    connect(ships_, &QListView::doubleClicked, this, [this] { triggerMenuItem("EditShip1"); });

    // F1 in the window is the main window's, which opens the page of the active document.
    resize(sizeHint());
}

MissionWindow::~MissionWindow()
{
    SharedMissionMenus& shared = sharedMenus();
    if (--shared.windows == 0) {
        qDeleteAll(shared.menus);
        shared.menus.clear();
    }
}

QListView* MissionWindow::messagesList()
{
    if (messages_)
        return messages_;
    QWidget* page = buildListPage(QStringLiteral("Messages:"), numMsgs_, messages_, QStringLiteral("BitBtn6"),
                                  QStringLiteral("BitBtn5"), QStringLiteral("BitBtn4"));
    numMsgs_->setObjectName(QStringLiteral("NumMsgs"));
    messages_->setObjectName(QStringLiteral("ListBox2"));
    messages_->setModel(new MissionLinesModel(
        [this] { return int(mission().Messages.size()); },
        [this](int row) {
            return fromGameText(messageListLine(mission().Messages[std::size_t(row)], this->settings().MsgShortIDs));
        },
        messages_));
    QPushButton* newMsg = page->findChild<QPushButton*>(QStringLiteral("BitBtn6"));
    QPushButton* deleteMsg = page->findChild<QPushButton*>(QStringLiteral("BitBtn5"));
    QPushButton* duplicateMsg = page->findChild<QPushButton*>(QStringLiteral("BitBtn4"));

    connect(newMsg, &QPushButton::clicked, this, &MissionWindow::NewMessageClick);
    connect(deleteMsg, &QPushButton::clicked, this, &MissionWindow::DeleteMessageClick);
    connect(duplicateMsg, &QPushButton::clicked, this, &MissionWindow::DuplicateMessageClick);
    connect(messages_, &QListView::doubleClicked, this, [this] { triggerMenuItem("EditMessage1"); });
    linesOf(messages_)->refill(messages_);
    numMsgs_->setText(QString::number(mission().NumMessages()));
    messagesTab_->layout()->addWidget(page);
    page->show();   // at once, when the tab is already showing
    return messages_;
}

BriefingPageWidget& MissionWindow::briefingPage()
{
    if (briefing_)
        return *briefing_;
    // The briefing page changes the mission through one edit of its briefing content.
    briefing_ = new BriefingPageWidget(
        settings(), [this]() -> const MissionFile& { return mission(); }, [this] { return document_->revision(); },
        [this](const BriefingContent& after, const QString& what) { editBriefing(after, what); }, briefingTab_);
    briefingTab_->layout()->addWidget(briefing_);
    briefing_->show();   // at once, when the tab is already showing
    connect(briefing_, &BriefingPageWidget::optionsRequested, this, [this] { triggerMenuItem("Options1"); });
    // As a page built with the window would stand now: the mission's briefing at time 0.
    briefing_->missionReplaced();
    placeBrfTracker();
    return *briefing_;
}

QWidget* MissionWindow::buildListPage(const QString& countCaption, QLabel*& count, QListView*& list,
                                          const QString& newName, const QString& deleteName,
                                          const QString& duplicateName)
{
    auto* page = new QWidget;
    auto* caption = new QLabel(countCaption, page);
    count = new QLabel(QStringLiteral("0"), page);
    count->setMinimumWidth(count->fontMetrics().horizontalAdvance(QStringLiteral("0000")));

    auto makeButton = [page](const QString& name, const QString& text, Glyph glyph) {
        auto* b = new QPushButton(glyphIcon(glyph), text, page);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    QPushButton* n = makeButton(newName, QStringLiteral("New"), Glyph::New);
    QPushButton* d = makeButton(deleteName, QStringLiteral("Delete"), Glyph::Delete);
    QPushButton* u = makeButton(duplicateName, QStringLiteral("Duplicate"), Glyph::Duplicate);
    n->setToolTip(QStringLiteral("Add a new one at the end of the list"));
    d->setToolTip(QStringLiteral("Delete the current line"));
    u->setToolTip(QStringLiteral("Copy the current line to the end of the list"));

    list = new QListView(page);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setUniformItemSizes(true);
    list->setItemDelegate(new LineHeightDelegate(std::max(16, list->fontMetrics().height() + 2), list));

    auto* top = new QHBoxLayout;
    top->addWidget(caption);
    top->addWidget(count);
    top->addStretch(1);
    top->addWidget(n);
    top->addWidget(d);
    top->addWidget(u);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top);
    layout->addWidget(list, 1);
    return page;
}

QList<QMenu*> MissionWindow::documentMenus()
{
    sharedMenus().target = this;
    return sharedMenus().menus;
}

void MissionWindow::triggerMenuItem(const char* name)
{
    for (QMenu* menu : documentMenus())
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String(name)) {
                a->trigger();
                return;
            }
}

QList<QMenu*> MissionWindow::buildMenus()
{
    auto* mission = new QMenu(QStringLiteral("M&ission"));
    mission->setObjectName(QStringLiteral("Mission1"));
    // Each mission-wide editor runs on the mission as it stands (runDialog); its OK is one change,
    // named after the menu item ("Undo IFF Codes"), when it changed a byte.
    auto missionCommand = [mission](const char* name, const QString& text, auto place, OnReload onReload, auto edit) {
        const QString undoText = QString(text).remove(u'&').remove(QStringLiteral("..."));
        connect(menuItem(mission, name, text, true), &QAction::triggered, mission,
                onTarget([undoText, place, onReload, edit](MissionWindow& w) {
                    w.runDialog(undoText, place, onReload, [&w, edit](const MissionFile& m) { return edit(&w, m); });
                }));
    };
    missionCommand("EndofMissionMessages1", QStringLiteral("&End of Mission Messages..."), headerPlace(),
                   OnReload::OfferedForSamePart, editEndOfMission);
    missionCommand("IFFCodes1", QStringLiteral("&IFF Codes..."), headerPlace(), OnReload::OfferedForSamePart,
                   editIffCodes);
    // The global goals show in neither list: the lists, and their selection, stay as they are
    // (documentChanged rebuilds them only for the parts they show).
    missionCommand("GlobalGoals1", QStringLiteral("&Global Goals..."), globalGoalsPlace(),
                   OnReload::OfferedForSamePartAndLabels, editGlobalGoals);
    // The dialog lists every group by its label, which the groups and the header make.
    missionCommand("PlayersFlightGroup1", QStringLiteral("&Player's Flight Group..."), headerAndFlightGroupsPlace(),
                   OnReload::OfferedForSamePart, editPlayerFlightGroup);
    connect(menuItem(mission, "ViewMissionGoals1", QStringLiteral("&View Mission Goals..."), true),
            &QAction::triggered, mission, onTarget([](MissionWindow& w) { showMissionGoals(&w, w.mission()); }));
    connect(menuItem(mission, "VerifyMission1", QStringLiteral("Ve&rify Mission..."), true), &QAction::triggered,
            mission, onTarget([](MissionWindow& w) { w.VerifyMissionClick(); }));
    // The map's steps stay steps of their own here, each undone by itself.
    connect(menuItem(mission, "MissionMap1", QStringLiteral("Mission &Map..."), true), &QAction::triggered, mission,
            onTarget([](MissionWindow& w) {
                const quint64 revision = w.document_->revision();
                const MissionFile shown = w.mission();
                const auto steps = editMissionMap(&w, shown);
                if (steps.empty() || !w.stillCurrent(revision))
                    return;
                for (const auto& step : steps)
                    w.document_->change(step.first, [&step](MissionFile& m) { return applyMapEdit(m, step.second); });
            }));

    // The shortcuts shown in these menus (Ins, Enter, Del) are carried out by the window's own key
    // bindings (buildKeys), which pick the command of the page that is showing; the items bind
    // their keys only while their menu itself is open, so one key press is always one command.
    // Like the buttons, each command acts only while its own page is showing.
    const auto listCommand = [](QMenu* menu, const char* name, const QString& text, QKeySequence key,
                                void (MissionWindow::*handler)()) {
        QAction* a = menuItem(menu, name, text, true);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetShortcut);
        connect(a, &QAction::triggered, menu, onTarget([handler](MissionWindow& w) { (w.*handler)(); }));
    };
    auto* ships = new QMenu(QStringLiteral("&Ships"));
    ships->setObjectName(QStringLiteral("Ships1"));
    listCommand(ships, "NewShip1", QStringLiteral("&New Ship"), QKeySequence(Qt::Key_Insert), &MissionWindow::NewShipClick);
    listCommand(ships, "EditShip1", QStringLiteral("&Edit Ship..."), QKeySequence(Qt::Key_Return),
                &MissionWindow::EditShipClick);
    listCommand(ships, "DeleteShip1", QStringLiteral("&Delete Ship"), QKeySequence(Qt::Key_Delete),
                &MissionWindow::DeleteShipClick);

    auto* messages = new QMenu(QStringLiteral("&Messages"));
    messages->setObjectName(QStringLiteral("Messages1"));
    listCommand(messages, "NewMessage1", QStringLiteral("&New Message"), QKeySequence(Qt::Key_Insert),
                &MissionWindow::NewMessageClick);
    listCommand(messages, "EditMessage1", QStringLiteral("&Edit Message..."), QKeySequence(Qt::Key_Return),
                &MissionWindow::EditMessageClick);
    listCommand(messages, "DeleteMessage1", QStringLiteral("&Delete Message"), QKeySequence(Qt::Key_Delete),
                &MissionWindow::DeleteMessageClick);

    auto* briefing = new QMenu(QStringLiteral("&Briefing"));
    briefing->setObjectName(QStringLiteral("Briefing1"));
    // Each briefing dialog runs on the mission as it stands; its OK is one change, named after what
    // it edits, when it changed a byte. The page follows the change as it follows Undo and Redo.
    auto briefingCommand = [briefing](const char* name, const QString& text, const QString& what, auto place,
                                      OnReload onReload, auto edit) {
        QAction* a = menuItem(briefing, name, text, true);
        connect(a, &QAction::triggered, briefing, onTarget([what, place, onReload, edit](MissionWindow& w) {
                    w.runDialog(what, place, onReload, [&w, edit](const MissionFile& m) { return edit(&w, m); });
                }));
    };
    briefingCommand("Options1", QStringLiteral("&Options..."), QStringLiteral("Briefing Options"),
                    headerAndEventTablePlace(), OnReload::OfferedForSamePart, editBriefingOptions);
    briefing->addSeparator();
    briefingCommand("BreifingQuestions1", QStringLiteral("Briefing &Questions..."),
                    QStringLiteral("Briefing Questions"), questionsPlace(), OnReload::OfferedForSamePart,
                    editBriefingQuestions);
    briefing->addSeparator();
    briefingCommand("EditTags1", QStringLiteral("Edit &Tags..."), QStringLiteral("Briefing Tags"),
                    textTablePlace(TextTableKind::Tags), OnReload::OfferedForSamePart,
                    [](QWidget* p, const MissionFile& m) { return editBriefingTexts(p, m, TextTableKind::Tags); });
    briefingCommand("EditStrings1", QStringLiteral("Edit &Strings..."), QStringLiteral("Briefing Strings"),
                    textTablePlace(TextTableKind::Strings), OnReload::OfferedForSamePart,
                    [](QWidget* p, const MissionFile& m) { return editBriefingTexts(p, m, TextTableKind::Strings); });
    briefing->addSeparator();
    // The map's result is every flight group's briefing points, made from what the map showed of
    // the whole mission: it is not taken over to a reloaded one.
    briefingCommand("BreifingMap1", QStringLiteral("Briefing &Map..."), QStringLiteral("Briefing Map"),
                    flightGroupsPlace(), OnReload::NotApplied, editBriefingMap);
    briefing->addSeparator();
    // The event editor opens on the events selected on the timeline. Its events name tags,
    // strings and flight groups by their numbers: a table made on one mission is not taken over
    // to a reloaded one.
    briefingCommand("EventEditor1", QStringLiteral("&Event Editor..."), QStringLiteral("Briefing Events"),
                    eventTablePlace(), OnReload::NotApplied, [](QWidget* p, const MissionFile& m) {
                        auto* w = static_cast<MissionWindow*>(p);
                        return editBriefingEvents(p, m, w->briefingPage().selectedEvents());
                    });
    // The timeline's commands in time, at the play head.
    briefing->addSeparator();
    auto pageCommand = [briefing](const char* name, const QString& text, void (BriefingPageWidget::*handler)()) {
        QAction* a = menuItem(briefing, name, text, true);
        connect(a, &QAction::triggered, briefing, onTarget([handler](MissionWindow& w) {
                    w.showPage(BriefingPage);
                    (w.briefingPage().*handler)();
                }));
    };
    pageCommand("ShiftLater1", QStringLiteral("Shift &Later..."), &BriefingPageWidget::ShiftLaterClick);
    pageCommand("ShiftEarlier1", QStringLiteral("Shift Ea&rlier..."), &BriefingPageWidget::ShiftEarlierClick);
    pageCommand("CopyEvents1", QStringLiteral("&Copy Events"), &BriefingPageWidget::copySelectedEvents);
    pageCommand("PasteEvents1", QStringLiteral("&Paste Events"), &BriefingPageWidget::pasteEvents);
    briefing->addSeparator();
    connect(menuItem(briefing, "ExportAnimation1", QStringLiteral("Export &Animation..."), true), &QAction::triggered,
            briefing, onTarget([](MissionWindow& w) {
                w.briefingPage().ExportAnimationClick(w.hasFile() ? QFileInfo(w.fileName()).absolutePath()
                                                                  : w.settings().MissionDir);
            }));

    return {mission, ships, messages, briefing};
}

void MissionWindow::buildEditActions()
{
    // Triggered by the main window's Edit menu, which holds the keys; the actions hold none.
    const auto action = [this](const char* name, auto run) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, run);
        editActions_.append(a);
    };
    action("CutLines", [this] { CutLines(*clipboard_); });
    action("CopyLines", [this] { CopyLines(*clipboard_); });
    action("PasteLines", [this] { PasteLines(*clipboard_); });
    action("SelectAllLines", [this] { SelectAllLines(); });
}

QAction* MissionWindow::editAction(EditCommand command) const
{
    return editActions_.value(int(command));
}

void MissionWindow::buildKeys()
{
    // Ins, Enter and Del anywhere in the window: the command of the list page that is showing.
    // Del on the "Briefing" page removes the events selected on the timeline.
    auto bind = [this](const char* name, QList<QKeySequence> keys, const char* onShips, const char* onMessages,
                       void (BriefingPageWidget::*onBriefing)() = nullptr) {
        auto* key = new QAction(this);
        key->setObjectName(QString::fromLatin1(name));
        key->setShortcuts(keys);
        key->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(key, &QAction::triggered, this, [this, onShips, onMessages, onBriefing] {
            if (currentPage() == ShipsPage)
                triggerMenuItem(onShips);
            else if (currentPage() == MessagesPage)
                triggerMenuItem(onMessages);
            else if (onBriefing)
                (briefingPage().*onBriefing)();
        });
        addAction(key);
    };
    bind("InsKey", {QKeySequence(Qt::Key_Insert)}, "NewShip1", "NewMessage1");
    bind("EnterKey", {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}, "EditShip1", "EditMessage1");
    bind("DelKey", {QKeySequence(Qt::Key_Delete)}, "DeleteShip1", "DeleteMessage1",
         &BriefingPageWidget::deleteSelectedEvents);
}

MissionWindow::Page MissionWindow::currentPage() const
{
    return Page(notebook_->currentIndex());
}

void MissionWindow::showPage(Page page)
{
    notebook_->setCurrentIndex(int(page));
}

void MissionWindow::newDocument()
{
    document_->newMission();
}

QString MissionWindow::loadDocument(const QString& file)
{
    const Result r = document_->load(toFilePath(file));
    // What could not be read is not kept: the window holds an empty mission, never saved.
    if (!r.ok())
        return QString::fromLocal8Bit(r.error.c_str());
    showReadWarnings(r.warnings);
    return QString();
}

void MissionWindow::documentChanged(MissionParts parts)
{
    // The lines show the flight groups, the messages and the header's IFF names; the briefing
    // page shows the flight groups too.
    if (parts & (MissionPart::FlightGroups | MissionPart::Messages | MissionPart::Header))
        RefreshLists();
    // A page not yet built reads the mission when it is.
    if (!briefing_)
        return;
    if (parts == kWholeMission)
        briefing_->missionReplaced();
    else if (!editingBriefing_ && (parts & (MissionPart::Briefing | MissionPart::FlightGroups | MissionPart::Header)))
        briefing_->briefingChanged();
}

template <class Part, class Dialog>
void MissionWindow::runDialog(const QString& text, const MissionPlace<Part>& place, OnReload onReload,
                                  Dialog dialog)
{
    const quint64 revision = document_->revision();
    // The dialog reads the mission as it opened on it: a reload while it is open replaces the
    // document's mission, never the one the dialog shows and makes its result from.
    const MissionFile shown = mission();
    // What the result is made from, for a reload while the dialog is open.
    std::optional<Part> opened;
    std::optional<TriggerSnapshot> labels;
    if (onReload != OnReload::NotApplied)
        opened = place.read(shown);
    if (onReload == OnReload::OfferedForSamePartAndLabels)
        labels = takeTriggerSnapshot(shown);
    const std::optional<Part> result = dialog(shown);
    if (!result)
        return;
    if (document_->revision() != revision) {
        // The file was reloaded meanwhile: the result applies to the reloaded mission as it would
        // have to the old one only where the dialog would have opened the same on it.
        const bool opensTheSame = opened && place.read(mission()) == opened
            && (!labels || takeTriggerSnapshot(mission()) == *labels);
        if (!opensTheSame) {
            stillCurrent(revision);
            return;
        }
        if (!ui().askYesNo(this, QStringLiteral("Confirmation"), QString::fromLatin1(kApplyToReloadedFile)))
            return;
    }
    document_->change(text, [&](MissionFile& m) { return storeResult(m, place, result); });
}

bool MissionWindow::stillCurrent(quint64 revision)
{
    if (document_->revision() == revision)
        return true;
    ui().showMessage(this, QStringLiteral("Information"), QString::fromLatin1(kReloadedWhileDialogOpen));
    return false;
}

void MissionWindow::editBriefing(const BriefingContent& after, const QString& what)
{
    // The page draws its own edit.
    const QScopedValueRollback<bool> editing(editingBriefing_, true);
    document_->change(what, [&after](MissionFile& m) {
        setBriefingContent(m, after);
        return true;
    });
}

QString MissionWindow::saveDocument(const QString& file)
{
    const Result r = document_->save(toFilePath(file));
    if (!r.ok())
        return QString::fromLocal8Bit(r.error.c_str());
    CheckMissionAtSave();
    VerifyMissionAtSave();
    return QString();
}

QString MissionWindow::writeCopy(const QString& file) const
{
    return QString::fromLocal8Bit(document_->writeCopy(toFilePath(file)).error.c_str());
}

void MissionWindow::CheckMissionAtSave()
{
    if (!settings().CheckMission)
        return;
    const std::vector<std::string> report = runMissionCheck(mission());
    if (report.empty())
        return;
    MissionCheckReportDialog dialog(report, this);
    ui().exec(dialog);
}

void MissionWindow::VerifyMissionAtSave()
{
    if (!settings().VerifyMission)
        return;
    // What the check has just reported is not listed a second time.
    const bool withCheckRules = !settings().CheckMission;
    const auto findings = verifyMissionFile(mission(), withCheckRules);
    if (std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return f.severity != Severity::Note; }))
        showFindings(withCheckRules);
}

void MissionWindow::VerifyMissionClick()
{
    showFindings(true);
}

void MissionWindow::showFindings(bool withCheckRules)
{
    VerifyMissionDialog dialog([this, withCheckRules] { return verifyMissionFile(mission(), withCheckRules); },
                             [this](const Finding& f) { openFinding(f); }, this);
    ui().exec(dialog);
}

// Through the window's own commands: the line of the flight group or message is made current
// and its editor opened, as a double-click on the line does; the global goals and the briefing's
// tables open the menu item that edits them.
void MissionWindow::openFinding(const Finding& f)
{
    const char* item = nullptr;
    switch (f.subject) {
    case Subject::GlobalGoal: item = "GlobalGoals1"; break;
    case Subject::BriefingEvent: item = "EventEditor1"; break;
    case Subject::Tag: item = "EditTags1"; break;
    case Subject::String: item = "EditStrings1"; break;
    case Subject::Question: item = "BreifingQuestions1"; break;
    case Subject::FlightGroup:
    case Subject::Message: break;
    default: return;
    }
    if (item) {
        triggerMenuItem(item);
        return;
    }
    const bool ship = f.subject == Subject::FlightGroup;
    QListView* list = ship ? ships_ : messagesList();
    if (f.index < 0 || f.index >= list->model()->rowCount())
        return;
    showPage(ship ? ShipsPage : MessagesPage);
    list->clearSelection();
    list->selectionModel()->setCurrentIndex(list->model()->index(f.index, 0), QItemSelectionModel::ClearAndSelect);
    if (ship)
        EditShipClick();
    else
        EditMessageClick();
}

void MissionWindow::settingsChanged()
{
    RefreshLists();
    if (briefing_)
        briefing_->DrawBreifing();   // the flight group labels follow the settings
}

void MissionWindow::RefreshLists()
{
    linesOf(ships_)->refill(ships_);
    numFGs_->setText(QString::number(mission().NumFGs()));
    if (messages_) {
        linesOf(messages_)->refill(messages_);
        numMsgs_->setText(QString::number(mission().NumMessages()));
    }
}

void MissionWindow::showRefusal(const std::string& refusal)
{
    if (!refusal.empty())
        ui().showError(this, QString::fromLatin1(refusal.c_str()));
}

template <class Command> void MissionWindow::listCommand(const QString& text, Command command)
{
    Result r;
    document_->change(text, [&](MissionFile& m) {
        r = command(m);
        return r.ok();
    });
    showRefusal(r.error);
}

void MissionWindow::NewShipClick()
{
    if (currentPage() == ShipsPage)
        listCommand(QStringLiteral("New Ship"), [](MissionFile& m) { return appendNewShip(m); });
}

void MissionWindow::DuplicateShipClick()
{
    if (currentPage() != ShipsPage)
        return;
    const int row = ships_->currentIndex().row();
    listCommand(QStringLiteral("Duplicate Ship"), [row](MissionFile& m) { return duplicateCurrentShip(m, row); });
}

void MissionWindow::DeleteShipClick()
{
    if (currentPage() != ShipsPage || !ships_->selectionModel()->hasSelection())
        return;
    const int row = ships_->currentIndex().row();
    listCommand(QStringLiteral("Delete Ship"), [row](MissionFile& m) { return deleteCurrentShip(m, row); });
    keepCurrentLineOnly(ships_);
}

void MissionWindow::NewMessageClick()
{
    if (currentPage() == MessagesPage)
        listCommand(QStringLiteral("New Message"), [](MissionFile& m) { return newMessageRecord(m); });
}

void MissionWindow::DuplicateMessageClick()
{
    if (currentPage() != MessagesPage)
        return;
    const int row = messages_->currentIndex().row();
    listCommand(QStringLiteral("Duplicate Message"), [row](MissionFile& m) { return duplicateMessage(m, row); });
}

void MissionWindow::DeleteMessageClick()
{
    if (currentPage() != MessagesPage || !messages_->selectionModel()->hasSelection())
        return;
    const int row = messages_->currentIndex().row();
    listCommand(QStringLiteral("Delete Message"), [row](MissionFile& m) { return deleteMessageRecord(m, row); });
    keepCurrentLineOnly(messages_);
}

// The editors run on the mission as it stands; OK that changed a byte is one change.
void MissionWindow::EditShipClick()
{
    if (currentPage() != ShipsPage || !ships_->selectionModel()->hasSelection())
        return;
    const int row = ships_->currentIndex().row();
    runDialog(QStringLiteral("Edit Ship"), flightGroupPlace(row), OnReload::OfferedForSamePartAndLabels,
              [this, row](const MissionFile& m) { return editFlightGroup(this, m, row); });
}

void MissionWindow::EditMessageClick()
{
    if (currentPage() != MessagesPage || !messages_->selectionModel()->hasSelection())
        return;
    const int row = messages_->currentIndex().row();
    runDialog(QStringLiteral("Edit Message"), messagePlace(row), OnReload::OfferedForSamePartAndLabels,
              [this, row](const MissionFile& m) { return editMissionMessage(this, m, row); });
}

QListView* MissionWindow::visibleList() const
{
    switch (currentPage()) {
    case ShipsPage: return ships_;
    case MessagesPage: return messages_;
    default: return nullptr;
    }
}

std::vector<int> MissionWindow::selectedLines() const
{
    std::vector<int> lines;
    if (QListView* list = visibleList()) {
        for (const QModelIndex& index : list->selectionModel()->selectedRows())
            lines.push_back(index.row());
        std::sort(lines.begin(), lines.end());
    }
    return lines;
}

namespace {
MissionClipboard::Kind kindOf(MissionWindow::Page page)
{
    return page == MissionWindow::ShipsPage ? MissionClipboard::Kind::Ships : MissionClipboard::Kind::Messages;
}
} // namespace

void MissionWindow::CopyLines(MissionClipboard& clipboard) const
{
    if (visibleList())
        clipboard.copy(mission(), kindOf(currentPage()), selectedLines());
}

void MissionWindow::CutLines(MissionClipboard& clipboard)
{
    QListView* list = visibleList();
    if (!list)
        return;
    const MissionClipboard::Kind kind = kindOf(currentPage());
    const std::vector<int> lines = selectedLines();
    if (document_->change(QStringLiteral("Cut"), [&](MissionFile& m) { return clipboard.cut(m, kind, lines); }))
        keepCurrentLineOnly(list);
}

void MissionWindow::PasteLines(const MissionClipboard& clipboard)
{
    if (!visibleList())
        return;
    const MissionClipboard::Kind kind = kindOf(currentPage());
    Result r;
    document_->change(QStringLiteral("Paste"), [&](MissionFile& m) {
        r = clipboard.paste(m, kind);
        return r.ok();
    });
    showRefusal(r.error);
}

void MissionWindow::SelectAllLines()
{
    if (QListView* list = visibleList())
        list->selectAll();
}

void MissionWindow::placeBrfTracker()
{
    if (briefing_)
        briefing_->setTrackerWidth(width() - 26);
}

void MissionWindow::resizeEvent(QResizeEvent* event)
{
    DocumentWindow::resizeEvent(event);
    placeBrfTracker();
}

} // namespace vornak
