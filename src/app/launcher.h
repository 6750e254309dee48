// SPDX-License-Identifier: MIT
#pragma once
// Run TIE Fighter's command: the program setting may be a program file, or a command with
// arguments for a game run through another program (for example "dosbox -conf tie.conf TIE.EXE").
// The command is split into words as the platform's command lines are split (a POSIX shell's
// rules, or on Windows those of the C runtime, where a \ is part of a folder name), and started
// without a shell.
#include <QString>
#include <QStringList>

namespace vornak {

struct ShellWords {
    QStringList words;
    QString error;   // "" or why the text cannot be split (an unclosed quote)
};

// Splits `text` as a POSIX shell splits words: blanks separate words; '...' keeps everything
// inside as it is; "..." keeps everything but \ before $ ` " \ and a newline; a \ outside quotes
// keeps the next character as it is, and a \ before a newline joins the lines. Nothing is expanded.
ShellWords splitShellWords(const QString& text);

// Splits `text` as a Windows program's C runtime splits its command line: blanks separate words;
// "..." keeps blanks; a \ is itself, except that backslashes before a " stand for half their
// number, and an odd one makes the " a plain character. So C:\tie\tie.exe stays whole.
ShellWords splitWindowsWords(const QString& text);

// The platform's rules: splitWindowsWords on Windows, splitShellWords elsewhere.
ShellWords splitCommandWords(const QString& text);

struct LaunchCommand {
    QString program;       // the program file to start, found on PATH when the command names no folder
    QStringList arguments;
    QString error;         // "" or the text to show instead of starting anything
};

// The command for a program setting. A setting that names an existing file as a whole is that
// program without arguments (so a path with spaces, typed before commands were split, still runs);
// otherwise its first word is the program and the rest its arguments.
LaunchCommand launchCommandFor(const QString& setting);

} // namespace vornak
