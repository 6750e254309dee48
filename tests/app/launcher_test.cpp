// SPDX-License-Identifier: MIT
// Run TIE Fighter's command: words split as a shell splits them, and the program found or refused.
#include "app/launcher.h"
#include "support/testutil.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vornak;

// Runs the word splitters and the command lookup over tables of cases, each pairing an input with
// the result expected. The splitters are given plain text and return words or an error. The lookup
// is given a whole setting and checked against real files made in a scratch folder. Failures in
// the loops mostly print the input, which tells the cases of a table apart.
TEST(ShellWords, SplitAsAShellDoes)
{
    struct Case {
        const char* text;
        QStringList words;
    };
    // Quotes group characters but do not end a word: a"b c"d is the one word "ab cd", and 'it''s'
    // joins to "its". An empty pair of quotes is a word, while blanks alone give none. Single
    // quotes keep a backslash as it is; double quotes drop it before a quote, a dollar sign or
    // another backslash, but keep it in "c\d". Variables, ~ and * stay as typed. A backslash
    // before a line break removes both, and one at the very end is dropped.
    const std::vector<Case> cases{
        {"", {}},
        {"   \t ", {}},
        {"tie.exe", {"tie.exe"}},
        {"  dosbox   -conf  tie.conf  ", {"dosbox", "-conf", "tie.conf"}},
        {"dosbox '/games/TIE Fighter/TIE.EXE' -exit", {"dosbox", "/games/TIE Fighter/TIE.EXE", "-exit"}},
        {"run \"a b\" c", {"run", "a b", "c"}},
        {"run a\\ b", {"run", "a b"}},
        {"run 'it''s'", {"run", "its"}},
        {"run '' \"\"", {"run", "", ""}},
        {"run 'a\\b' \"c\\d\"", {"run", "a\\b", "c\\d"}},
        {"run 'a\\'", {"run", "a\\"}},
        {"run \"say \\\"hi\\\" \\\\ \\$HOME\"", {"run", "say \"hi\" \\ $HOME"}},
        {"run \"it's\" 'say \"hi\"'", {"run", "it's", "say \"hi\""}},
        {"run a\"b c\"d", {"run", "ab cd"}},
        {"run $HOME ~ *.exe", {"run", "$HOME", "~", "*.exe"}},
        {"run one\\\ntwo", {"run", "onetwo"}},
        {"run\nnext", {"run", "next"}},
        {"run end\\", {"run", "end"}},
    };
    for (const Case& c : cases) {
        const ShellWords split = splitShellWords(QString::fromUtf8(c.text));
        EXPECT_EQ(split.words, c.words) << c.text;
        EXPECT_EQ(split.error, "") << c.text;
    }
}

TEST(ShellWords, AnUnclosedQuoteIsAnError)
{
    // In the third text the backslash makes the second quote a plain character, so the first is
    // still open. In the last, 'a' is closed and the double quote after it is not.
    for (const char* text : {"run 'a b", "run \"a b", "run \"a\\\"", "run 'a'\"b"}) {
        const ShellWords split = splitShellWords(QString::fromUtf8(text));
        // The words before the open quote are dropped too: "run" is not returned.
        EXPECT_TRUE(split.words.isEmpty()) << text;
        EXPECT_FALSE(split.error.isEmpty()) << text;
    }
}

TEST(LaunchCommand, FindsTheProgramOrSaysWhyNot)
{
    testutil::ScratchDir dir;
    const QString folder = QString::fromStdString((dir / "TIE Fighter").string());
    std::filesystem::create_directory(dir / "TIE Fighter");
    const QString game = folder + "/tie.sh";
    const QString data = folder + "/tie.dat";
    // Both files get the same bytes, so the permission set below is the only thing that makes one
    // a program and the other not.
    for (const QString& f : {game, data}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    QFile(game).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    struct Case {
        QString setting;
        QString program;        // "" when refused
        QStringList arguments;
        // Empty for a setting that must be accepted. If `program` is empty as well, the program
        // comes from PATH and only the end of its path is compared.
        QString errorStart;
    };
    // The setting with missing.exe is not quoted and its folder has a blank in its name, so its
    // message is compared only up to where the program is named. The last two cases exist on disk
    // but are refused: a file without execute permission and a folder.
    const std::vector<Case> cases{
        // A whole setting naming a file is that file, spaces and all.
        {game, game, {}, ""},
        {"'" + game + "' -window", game, {"-window"}, ""},
        {"sh -c 'exit 0'", "", {"-c", "exit 0"}, ""},
        {"", "", {}, "No TIE Fighter program is set."},
        {"'unclosed", "", {}, "Unable to run 'unclosed: a ' is not closed"},
        {folder + "/missing.exe -x", "", {}, "Unable to run " + folder + "/missing.exe -x: the program "},
        {"vornak-no-such-program-anywhere arg", "", {}, "Unable to run vornak-no-such-program-anywhere arg: the program vornak-no-such-program-anywhere does not exist"},
        {"'" + data + "'", "", {}, "Unable to run '" + data + "': " + data + " is not a program"},
        {"'" + folder + "'", "", {}, "Unable to run '" + folder + "': " + folder + " is not a program"},
    };
    for (const Case& c : cases) {
        const LaunchCommand cmd = launchCommandFor(c.setting);
        if (c.errorStart.isEmpty()) {
            EXPECT_EQ(cmd.error, "") << c.setting.toStdString();
            if (c.program.isEmpty())
                EXPECT_TRUE(cmd.program.endsWith("/sh")) << cmd.program.toStdString();   // found on PATH
            else
                EXPECT_EQ(cmd.program, c.program);
            EXPECT_EQ(cmd.arguments, c.arguments) << c.setting.toStdString();
        } else {
            // Only the beginning is compared, which leaves the rest of the wording free.
            EXPECT_TRUE(cmd.error.startsWith(c.errorStart)) << cmd.error.toStdString();
            EXPECT_EQ(cmd.program, "") << c.setting.toStdString();
        }
    }
}

// Windows command lines keep the backslashes of folder names; quotes keep blanks, and only
// backslashes before a quote are special.
TEST(ShellWords, WindowsCommandLinesKeepBackslashes)
{
    struct Case {
        const char* text;
        QStringList words;
    };
    const std::vector<Case> cases{
        {"C:\\tie\\tie.exe", {"C:\\tie\\tie.exe"}},
        {"\"C:\\Program Files\\TIE\\tie.exe\" -x", {"C:\\Program Files\\TIE\\tie.exe", "-x"}},
        {"dosbox.exe -conf \"C:\\games\\tie.conf\"", {"dosbox.exe", "-conf", "C:\\games\\tie.conf"}},
        {"run \\\\server\\share\\", {"run", "\\\\server\\share\\"}},
        {"run a\\\"b", {"run", "a\"b"}},
        {"run \"a\\\\\" b", {"run", "a\\", "b"}},
        {"run 'single' \"\"", {"run", "'single'", ""}},
    };
    for (const Case& c : cases) {
        const ShellWords split = splitWindowsWords(QString::fromUtf8(c.text));
        EXPECT_EQ(split.words, c.words) << c.text;
        EXPECT_EQ(split.error, "") << c.text;
    }
    EXPECT_FALSE(splitWindowsWords("run \"open").error.isEmpty());
}
