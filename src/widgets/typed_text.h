// SPDX-License-Identifier: MIT
#pragma once
// The text of a plain text box exactly as typed: line breaks as "\n", and every other character
// kept, non-breaking spaces included (toPlainText would turn them into spaces).
#include <QPlainTextEdit>
#include <QString>
#include <QTextDocument>

namespace vornak {

inline QString typedText(const QPlainTextEdit* edit)
{
    QString text = edit->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace vornak
