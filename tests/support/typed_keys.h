// SPDX-License-Identifier: MIT
#pragma once
// Keys typed into a control, as the keyboard sends them: one key press a character, Return for
// a line break.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace testutil {

inline void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        const int key = c == u'\n' ? int(Qt::Key_Return) : int(c.toUpper().unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, c == u'\n' ? QStringLiteral("\r") : QString(c));
        QCoreApplication::sendEvent(w, &press);
    }
}

} // namespace testutil
