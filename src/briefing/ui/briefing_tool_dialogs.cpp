// SPDX-License-Identifier: MIT
#include "briefing/ui/briefing_tool_dialogs.h"

#include "widgets/controls.h"
#include "widgets/dialog_buttons.h"
#include "briefing/briefing_tools.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vornak {

namespace {

// OK and Cancel at the right of a row, with any further buttons before them. These small
// dialogs have no help topic of their own: F1 opens the help contents.
QHBoxLayout* okCancel(QDialog* d, std::initializer_list<QPushButton*> more = {})
{
    const DialogButtons b = addDialogButtons(d, 0);
    // The help button comes with the other two but gets no place in the row below, so it is
    // hidden.
    b.help->hide();
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* extra : more)
        row->addWidget(extra);
    row->addWidget(b.ok);
    row->addWidget(b.cancel);
    return row;
}

QLabel* note(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    // Without wrapping, a long note would stretch the dialog to the width of its one line.
    l->setWordWrap(true);
    return l;
}

QComboBox* textList(const char* name, const QStringList& entries, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    // Return in an editable combo box would otherwise add the typed text to the list. The entries
    // stay those given, and the dialogs read the typed text from the edit line.
    c->setInsertPolicy(QComboBox::NoInsert);
    // A typed text stays as typed, case and blanks included: no completion turns "phase" into an
    // existing "Phase Two", and Return picks an entry only when it matches exactly.
    c->setCompleter(nullptr);
    c->addItems(entries);
    // Sets a width of about 32 characters however short the entries are, even with an empty list.
    c->setMinimumContentsLength(32);
    return c;
}

QListWidget* lineList(const char* name, const QStringList& lines, QWidget* parent)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->addItems(lines);
    // The first line is chosen from the start, so OK has a row to report without a click. An empty
    // list keeps its current row at -1, which the dialogs' getters have to allow for.
    if (l->count() > 0)
        l->setCurrentRow(0);
    return l;
}

QListWidget* colourList(QWidget* parent, int selected)
{
    QStringList names;
    for (const char* n : kTextTagColorNames)
        names << QString::fromLatin1(n);
    QListWidget* l = lineList("Color", names, parent);
    // An index outside the list, such as -1, leaves the first colour chosen, as `lineList` set it.
    if (selected >= 0 && selected < l->count())
        l->setCurrentRow(selected);
    // Shows at most eight colours at once and scrolls the rest: rows of 18 and a frame of 1 give
    // 18 * 8 + 2 = 146. The height of row 0 is measured, so the names must be in the list by now.
    l->setMaximumHeight(l->sizeHintForRow(0) * 8 + 2 * l->frameWidth());
    return l;
}

QWidget* labelled(const QString& caption, QWidget* control, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(newCaptionLabel(caption, control, box));
    // Adding the control to this layout makes `box` its parent, whatever parent it was created
    // with. The caller lays out the returned box, not the control.
    layout->addWidget(control);
    return box;
}

} // namespace

ZoomMoveMapDialog::ZoomMoveMapDialog(Form form, int x, int y, QWidget* parent) : QDialog(parent), form_(form)
{
    const bool zoom = form == Form::Zoom;
    setObjectName(QStringLiteral("BrfChangeZoomDialog"));
    setWindowTitle(zoom ? QStringLiteral("Zoom Map") : QStringLiteral("Move Map"));
    auto* layout = new QVBoxLayout(this);
    // Builds one group with a slider and its number, adds it to the dialog's layout and returns
    // the slider. The order of the two calls below is thus the order on screen.
    auto makeBar = [&](const char* name, const QString& caption, int value) {
        auto* group = new QGroupBox(caption, this);
        auto* bar = new QSlider(Qt::Horizontal, group);
        bar->setObjectName(QString::fromLatin1(name));
        // The range must come before the value, because a slider limits its value to the current
        // range: with the default of 0 to 99, a zoom of 200 would turn into 99. A zoom starts at
        // 1, so 0 cannot be chosen.
        bar->setRange(zoom ? 1 : -32767, zoom ? 300 : 32767);
        bar->setValue(value);
        bar->setMinimumWidth(260);
        // The number beside the bar shows its position and sets it exactly.
        auto* number = new QSpinBox(group);
        // Takes its range and value from the slider, so both start from the same, already limited
        // number.
        number->setRange(bar->minimum(), bar->maximum());
        number->setValue(bar->value());
        // The two set each other. This does not go round for ever, since setting a value that is
        // already there emits nothing.
        connect(bar, &QSlider::valueChanged, number, &QSpinBox::setValue);
        connect(number, &QSpinBox::valueChanged, bar, &QSlider::setValue);
        auto* row = new QHBoxLayout(group);
        row->addWidget(bar, 1);
        row->addWidget(number);
        layout->addWidget(group);
        return bar;
    };
    xBar_ = makeBar("XBar", zoom ? QStringLiteral("X-Zoom") : QStringLiteral("X-Position"), x);
    yBar_ = makeBar("YBar", zoom ? QStringLiteral("Y-Zoom") : QStringLiteral("Y-Position"), y);
    // Connected only now, because the handler reads both sliders and `yBar_` does not exist while
    // the first one is made. The opening values therefore ask for no preview. A number typed
    // beside a slider moves that slider and so arrives here too.
    for (QSlider* bar : {xBar_, yBar_})
        connect(bar, &QSlider::valueChanged, this, [this] { emit previewRequested(xValue(), yValue()); });
    layout->addLayout(okCancel(this));
}

int ZoomMoveMapDialog::xValue() const { return xBar_->value(); }
int ZoomMoveMapDialog::yValue() const { return yBar_->value(); }

CaptionTitleDialog::CaptionTitleDialog(bool caption, const QStringList& strings, const QString& current, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CaptionTitleDlg"));
    setWindowTitle(caption ? QStringLiteral("Caption Text") : QStringLiteral("Title Text"));
    text_ = textList("Text", strings, this);
    // Filling the combo box selected its first entry; this puts the current text in its place,
    // whether or not it is among the strings.
    text_->setEditText(current);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(note(QStringLiteral("Text enclosed in brackets ( \"[\" and \"]\" ) will be highlighted."), this));
    layout->addWidget(note(QStringLiteral("Putting a \">\" before the text will cause the line to be centered and highlighted."), this));
    layout->addLayout(okCancel(this));
}

// For an editable combo box this is the edit line, so a typed text is returned even if it matches
// no entry.
QString CaptionTitleDialog::text() const { return text_->currentText(); }

AddTextDialog::AddTextDialog(const QStringList& tags, const QStringList& positions, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AddTextDlg"));
    setWindowTitle(QStringLiteral("Add Text"));
    text_ = textList("Text", tags, this);
    // Empties the line, which would otherwise open with the first tag in it.
    text_->setEditText(QString());
    position_ = lineList("Position", positions, this);
    color_ = colourList(this, 0);
    // Both lists get the same height limit, so the colour list has to be made before this line.
    position_->setMaximumHeight(color_->maximumHeight());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labelled(QStringLiteral("Text"), text_, this));
    auto* lists = new QHBoxLayout;
    lists->addWidget(labelled(QStringLiteral("Position"), position_, this), 2);
    lists->addWidget(labelled(QStringLiteral("Color"), color_, this), 1);
    layout->addLayout(lists);
    layout->addWidget(note(QStringLiteral("You must select a \"position\" for this text to be in.  If you select a position "
                                          "already in use by another string, that string will disappear and this one will use "
                                          "that \"position\" instead."),
                           this));
    layout->addLayout(okCancel(this));
}

QString AddTextDialog::text() const { return text_->currentText(); }
// A row of -1, as in an empty list, is reported as 0. The result is a row number, so the positions
// must be passed in the order the caller counts them.
int AddTextDialog::position() const { return std::max(0, position_->currentRow()); }
int AddTextDialog::color() const { return std::max(0, color_->currentRow()); }

TextTagPropertiesDialog::TextTagPropertiesDialog(const QStringList& tags, int tag, int color, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BrfStringPropsDlg"));
    setWindowTitle(QStringLiteral("Breifing String Properties"));
    text_ = textList("String", tags, this);
    // An index outside the tags is passed over, which leaves the combo box as `textList` filled
    // it.
    if (tag >= 0 && tag < text_->count())
        text_->setCurrentIndex(tag);
    color_ = colourList(this, color);
    QPushButton* remove = newButton(this, QStringLiteral("DeleteBtn"), QStringLiteral("Delete This String"));
    // Closes the dialog with a third result beside OK and Cancel. `DeleteResult` has to differ
    // from `QDialog::Accepted` (1) and `QDialog::Rejected` (0), or the caller could not tell them
    // apart.
    connect(remove, &QPushButton::clicked, this, [this] { done(DeleteResult); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labelled(QStringLiteral("String"), text_, this));
    layout->addWidget(labelled(QStringLiteral("Color"), color_, this));
    layout->addLayout(okCancel(this, {remove}));
}

QString TextTagPropertiesDialog::text() const { return text_->currentText(); }
int TextTagPropertiesDialog::color() const { return std::max(0, color_->currentRow()); }

TagShipDialog::TagShipDialog(const QStringList& flightGroups, const QStringList& positions, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TagShipDlg"));
    setWindowTitle(QStringLiteral("Tag Ship"));
    // The choice is returned as a row number, so the names must come in the order of the flight
    // groups, with none left out.
    flightGroups_ = lineList("FlightGroup", flightGroups, this);
    position_ = lineList("Position", positions, this);
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    lists->addWidget(labelled(QStringLiteral("Flight Group to Tag"), flightGroups_, this), 3);
    lists->addWidget(labelled(QStringLiteral("Tag Position"), position_, this), 2);
    layout->addLayout(lists);
    layout->addWidget(note(QStringLiteral("You must select a \"position\" for this tag to occupy.  If you select a position that "
                                          "is already in use, the flight group that is currently in that position will be "
                                          "un-tagged and this flight group will be tagged in its place."),
                           this));
    layout->addLayout(okCancel(this));
}

// Unlike `position`, this reports -1 when there is no flight group to choose, and the caller has
// to check for it before using it as an index.
int TagShipDialog::flightGroup() const { return flightGroups_->count() > 0 ? flightGroups_->currentRow() : -1; }
int TagShipDialog::position() const { return std::max(0, position_->currentRow()); }

ShiftTimeDialog::ShiftTimeDialog(bool later, const QString& at, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ShiftTimeDlg"));
    setWindowTitle(later ? QStringLiteral("Shift Later") : QStringLiteral("Shift Earlier"));
    ticks_ = new QSpinBox(this);
    ticks_->setObjectName(QStringLiteral("Ticks"));
    // Starts at 1, so that OK stands for a real shift. The opening value of 12 ticks is one
    // second, and 30 would be two and a half.
    ticks_->setRange(1, 9998);
    ticks_->setValue(12);
    auto* layout = new QVBoxLayout(this);
    // `later` changes only the title and this text. `ticks` is positive in both forms, so the
    // caller has to apply the direction itself.
    layout->addWidget(note(later ? QStringLiteral("Ticks (1/12 second) to insert at %1; every event from there on moves "
                                                  "later and the briefing grows by as much:").arg(at)
                                 : QStringLiteral("Ticks (1/12 second) to take out before %1; every event from there on "
                                                  "moves earlier and the briefing shrinks by as much:").arg(at),
                           this));
    layout->addWidget(ticks_);
    layout->addLayout(okCancel(this));
}

int ShiftTimeDialog::ticks() const { return ticks_->value(); }

} // namespace vornak
