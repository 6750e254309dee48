// SPDX-License-Identifier: MIT
#include "widgets/controls.h"

#include "base/qt_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace vornak {

// Makes small widgets with the settings that dialogs share and leaves placing and connecting them
// to the caller. A widget belongs to the parent passed in. The dots button and the number field
// are built on the plain button and text field makers, so a change to those reaches them as well.
void layOutWhenShown(QMenu* menu)
{
    menu->setAttribute(Qt::WA_PendingMoveEvent, false);
    menu->setAttribute(Qt::WA_PendingResizeEvent, false);
}

QPushButton* newButton(QWidget* parent, const QString& objectName, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    // Qt makes push buttons in a dialog auto-default, and the focused one would then take Return.
    b->setAutoDefault(false);
    return b;
}

QPushButton* newDotsButton(QWidget* parent, const QString& objectName)
{
    QPushButton* b = newButton(parent, objectName, QStringLiteral("..."));
    b->setFixedWidth(28);
    return b;
}

QCheckBox* newCheckBox(QWidget* parent, const QString& objectName, const QString& caption, bool checked)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(objectName);
    // The state is set before the caller can connect to the box, so the starting value triggers no
    // handler.
    box->setChecked(checked);
    return box;
}

QLineEdit* newLineEdit(QWidget* parent, const QString& objectName, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(objectName);
    // Zero and negative lengths both leave the limit alone.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QLineEdit* newNumberEdit(QWidget* parent, const QString& objectName, const QString& widest)
{
    QLineEdit* e = newLineEdit(parent, objectName);
    // Without a sample text the field may be narrower than 64 pixels but not wider. With one, the
    // width is fixed: a sample 40 pixels wide gives a field of 56.
    if (widest.isEmpty())
        e->setMaximumWidth(64);
    else
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(widest) + 16);   // the frame and margins
    return e;
}

QLabel* newCaptionLabel(const QString& caption, QWidget* buddy, QWidget* parent)
{
    auto* l = new QLabel(caption, parent);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

QLabel* newValueLabel(QWidget* parent, const QString& objectName, const QString& widest)
{
    auto* l = new QLabel(parent);
    l->setObjectName(objectName);
    // Measured once, with the font the label has now; a later font change does not renew it. Being
    // a minimum, it lets longer text widen the label.
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(widest));
    return l;
}

QHBoxLayout* withButton(QWidget* control, QPushButton* button)
{
    // The layout has no parent yet, so the caller must add it to one that takes it over. The
    // stretch of 1 gives the spare width to the control.
    auto* h = new QHBoxLayout;
    h->setSpacing(4);
    h->addWidget(control, 1);
    h->addWidget(button);
    return h;
}

std::string lineEditText(const QLineEdit* field)
{
    return toGameText(field->text());
}

void setFieldText(QLineEdit* field, const std::string& text)
{
    field->setText(fromGameText(text));
}

} // namespace vornak
