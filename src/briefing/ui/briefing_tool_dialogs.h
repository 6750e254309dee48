// SPDX-License-Identifier: MIT
#pragma once
// The small dialogs of the briefing's map tools: zoom and move, caption and title text, a new
// text tag, a text tag's properties, and a flight group tag.
#include <QDialog>
#include <QStringList>

#include <array>

class QComboBox;
class QLabel;
class QListWidget;
class QSlider;
class QSpinBox;

namespace vornak {

// ZoomMoveMapDialog (TBrfChangeZoomDialog)
// "Zoom Map" (bars 1..300) or "Move Map" (bars -32767..32767). Every change of a bar asks the
// page for a preview of the map with those values.
class ZoomMoveMapDialog : public QDialog {
    Q_OBJECT
public:
    enum class Form { Zoom, Move };
    ZoomMoveMapDialog(Form form, int x, int y, QWidget* parent = nullptr);
    Form form() const { return form_; }
    int xValue() const;
    int yValue() const;
    QSlider* xBar() const { return xBar_; }
    QSlider* yBar() const { return yBar_; }

signals:
    void previewRequested(int x, int y);

private:
    Form form_;
    QSlider* xBar_;
    QSlider* yBar_;
};

// (TCaptionTitleDlg) "Caption Text" or "Title Text": an editable list of the 32 strings.
class CaptionTitleDialog : public QDialog {
    Q_OBJECT
public:
    CaptionTitleDialog(bool caption, const QStringList& strings, const QString& current, QWidget* parent = nullptr);
    QString text() const;
    QComboBox* textBox() const { return text_; }

private:
    QComboBox* text_;
};

// AddTextDialog (TAddTextDlg)
// "Add Text": the text (an editable list of the 32 tags), its position 1..8 and its colour.
class AddTextDialog : public QDialog {
    Q_OBJECT
public:
    AddTextDialog(const QStringList& tags, const QStringList& positions, QWidget* parent = nullptr);
    QString text() const;
    int position() const;
    int color() const;
    QComboBox* textBox() const { return text_; }
    QListWidget* positionList() const { return position_; }
    QListWidget* colorList() const { return color_; }

private:
    QComboBox* text_;
    QListWidget* position_;
    QListWidget* color_;
};

// (TBrfStringPropsDlg) "Breifing String Properties": a text tag's text and colour, or its removal.
class TextTagPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int DeleteResult = 2;   // "Delete This String"
    TextTagPropertiesDialog(const QStringList& tags, int tag, int color, QWidget* parent = nullptr);
    QString text() const;
    int color() const;
    QComboBox* textBox() const { return text_; }
    QListWidget* colorList() const { return color_; }

private:
    QComboBox* text_;
    QListWidget* color_;
};

// (TTagShipDlg) "Tag Ship": the flight group to tag and the tag position 1..8.
class TagShipDialog : public QDialog {
    Q_OBJECT
public:
    TagShipDialog(const QStringList& flightGroups, const QStringList& positions, QWidget* parent = nullptr);
    int flightGroup() const;   // -1 when the mission has none
    int position() const;
    QListWidget* flightGroupList() const { return flightGroups_; }
    QListWidget* positionList() const { return position_; }

private:
    QListWidget* flightGroups_;
    QListWidget* position_;
};

// "Shift Later" / "Shift Earlier": how many ticks to insert at the play head, or to take out
// before it.
class ShiftTimeDialog : public QDialog {
    Q_OBJECT
public:
    ShiftTimeDialog(bool later, const QString& at, QWidget* parent = nullptr);
    int ticks() const;
    QSpinBox* ticksBox() const { return ticks_; }

private:
    QSpinBox* ticks_;
};

} // namespace vornak
