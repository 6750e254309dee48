// SPDX-License-Identifier: MIT
#pragma once
// Finding the editors' controls by name, and picking list entries by the number they stand for.
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QObject>
#include <QString>

#include <gtest/gtest.h>

namespace fgtest {

template <typename T>
T* control(const QObject& parent, const char* name)
{
    T* c = parent.findChild<T*>(QString::fromLatin1(name));
    if (!c)
        ADD_FAILURE() << "no control named " << name;
    return c;
}

// The number the list's selected entry stands for; -1 when nothing is selected.
inline int listValue(const QComboBox* box)
{
    return box->currentIndex() < 0 ? -1 : box->currentData().toInt();
}

// Selects the entry standing for `value` as the user would (the list's change event runs).
inline void pick(QComboBox* box, int value)
{
    const int at = box->findData(value);
    ASSERT_GE(at, 0) << "no entry for " << value << " in " << box->objectName().toStdString();
    box->setCurrentIndex(at);
}

// Presses the dialog's OK button; the dialog's result afterwards (0 while it stays open).
inline int clickOk(QDialog& d)
{
    control<QPushButton>(d, "OKBtn")->click();
    return d.result();
}

inline QStringList listItems(const QComboBox* box)
{
    QStringList l;
    for (int i = 0; i < box->count(); ++i)
        l << box->itemText(i);
    return l;
}

} // namespace fgtest
