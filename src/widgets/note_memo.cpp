// SPDX-License-Identifier: MIT
#include "widgets/note_memo.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QStringList>

#include <algorithm>

namespace vornak {

// Builds a disabled text box and fixes its size from the measured width of its own lines, with
// wrapping and both scroll bars off.
QPlainTextEdit* noteMemo(std::span<const char* const> lines)
{
    QStringList texts;
    for (const char* line : lines)
        texts << QString::fromLatin1(line);
    auto* memo = new QPlainTextEdit(texts.join(u'\n'));
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setReadOnly(true);
    memo->setEnabled(false);
    QPalette palette = memo->palette();
    // A disabled box draws its text from the Disabled group, so only that entry is replaced.
    palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::WindowText));
    memo->setPalette(palette);
    int widest = 0;
    for (const QString& line : texts)
        widest = std::max(widest, memo->fontMetrics().horizontalAdvance(line));
    const QMargins m = memo->contentsMargins();
    // Document margin and frame count once for each side, plus 4 spare pixels: a margin of 4 and a
    // frame of 1 give 8 + 2 + 4 = 14.
    const int margin = int(2 * memo->document()->documentMargin()) + 2 * memo->frameWidth() + 4;
    memo->setFixedSize(widest + margin + m.left() + m.right(),
                       int(texts.size()) * memo->fontMetrics().lineSpacing() + margin + m.top() + m.bottom());
    return memo;
}

} // namespace vornak
