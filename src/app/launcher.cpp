// SPDX-License-Identifier: MIT
#include "app/launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vornak {

// Goes through the text once, keeping the open quote, the word so far and whether a word has
// begun. Quotes do not end a word: a'b c'd gives the single word ab cd.
ShellWords splitShellWords(const QString& text)
{
    ShellWords out;
    QString word;
    bool inWord = false;   // a word has begun (also an empty one, from '' or "")
    enum class Quote { None, Single, Double } quote = Quote::None;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (quote) {
        case Quote::Single:
            if (c == u'\'')
                quote = Quote::None;
            else
                word += c;
            continue;
        case Quote::Double:
            if (c == u'"') {
                // Before any other character the backslash is kept by the last branch, so "a\b"
                // still holds both it and the b.
                quote = Quote::None;
            } else if (c == u'\\' && i + 1 < text.size() && QStringLiteral("$`\"\\\n").contains(text[i + 1])) {
                if (text[++i] != u'\n')
                    word += text[i];
            } else {
                word += c;
            }
            continue;
        case Quote::None:
            break;
        }
        if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inWord)
                out.words << word;
            word.clear();
            inWord = false;
        } else if (c == u'\'') {
            quote = Quote::Single;
            inWord = true;
        } else if (c == u'"') {
            quote = Quote::Double;
            inWord = true;
        } else if (c == u'\\') {
            if (i + 1 < text.size()) {
                // A joined line does not begin a word by itself, so a continuation between blanks
                // adds no empty word.
                if (text[++i] != u'\n') {
                    word += text[i];
                    inWord = true;
                }
            }
            // A \ at the very end stands for nothing, as in a shell reading its last line.
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quote != Quote::None) {
        // The words found so far are dropped, so a caller never gets half a command along with the
        // error.
        out.words.clear();
        out.error = quote == Quote::Single ? QStringLiteral("a ' is not closed") : QStringLiteral("a \" is not closed");
        return out;
    }
    if (inWord)
        out.words << word;
    return out;
}

ShellWords splitWindowsWords(const QString& text)
{
    ShellWords out;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\') {
            qsizetype n = 0;
            // The whole run is counted first, since its meaning depends on whether a quote follows
            // it.
            while (i < text.size() && text[i] == u'\\') {
                ++n;
                ++i;
            }
            inWord = true;
            if (i < text.size() && text[i] == u'"') {
                // Three backslashes and a quote give one backslash and a plain quote; two give one
                // backslash, and the quote opens or closes quoting. The index stays on the quote,
                // which the loop's own step then passes.
                word += QString(n / 2, u'\\');
                if (n % 2 == 1)
                    word += u'"';
                else
                    quoted = !quoted;
            } else {
                word += QString(n, u'\\');
                // The run ended one character too far; stepping back lets the loop read that
                // character next.
                --i;
            }
        } else if (c == u'"') {
            quoted = !quoted;
            // Set even when nothing follows, so "" counts as an empty word.
            inWord = true;
        } else if (!quoted && (c == u' ' || c == u'\t' || c == u'\n')) {
            if (inWord)
                out.words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) {
        out.words.clear();
        out.error = QStringLiteral("a \" is not closed");
        return out;
    }
    if (inWord)
        out.words << word;
    return out;
}

ShellWords splitCommandWords(const QString& text)
{
#ifdef _WIN32
    return splitWindowsWords(text);
#else
    return splitShellWords(text);
#endif
}

// On failure only the error is filled in; program and arguments are left or made empty, so callers
// should look at the error first.
LaunchCommand launchCommandFor(const QString& setting)
{
    LaunchCommand cmd;
    if (setting.trimmed().isEmpty()) {
        cmd.error = QStringLiteral("No TIE Fighter program is set.  Choose it in File, Preferences...");
        return cmd;
    }
    QString program;
    // Must come before the splitting, which would cut a path at its blanks.
    if (QFileInfo(setting).isFile()) {
        program = setting;
    } else {
        ShellWords split = splitCommandWords(setting);
        if (!split.error.isEmpty()) {
            cmd.error = QStringLiteral("Unable to run %1: %2").arg(setting, split.error);
            return cmd;
        }
        program = split.words.takeFirst();
        cmd.arguments = split.words;
    }
    // A name without a folder is looked for on PATH, as a shell would; a name with one is used as
    // it stands.
    const bool hasFolder = program.contains(u'/') || (QDir::separator() == u'\\' && program.contains(u'\\'));
    // findExecutable returns an empty string when PATH has no match, hence the empty check below.
    const QString found = hasFolder ? program : QStandardPaths::findExecutable(program);
    const QFileInfo info(found);
    if (found.isEmpty() || !info.exists()) {
        cmd.error = QStringLiteral("Unable to run %1: the program %2 does not exist").arg(setting, program);
        cmd.arguments.clear();
        return cmd;
    }
    // A folder can count as executable too, where that permission means it may be entered, so
    // being a file is asked for separately.
    if (!info.isFile() || !info.isExecutable()) {
        cmd.error = QStringLiteral("Unable to run %1: %2 is not a program").arg(setting, program);
        cmd.arguments.clear();
        return cmd;
    }
    // The path found on PATH, not the name typed, so what is started is the file just checked.
    cmd.program = found;
    return cmd;
}

} // namespace vornak
