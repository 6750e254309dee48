// SPDX-License-Identifier: MIT
// File names are any bytes: read as UTF-8, each byte outside a valid sequence held as a lone
// surrogate, and every name turns back into the same bytes.
#include "base/qt_text.h"

#include <QString>

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace vornak;

#ifndef _WIN32
TEST(FileNameText, NamesReadAsUtf8WithStrayBytesKept)
{
    const std::vector<std::pair<std::string, QString>> cases{
        {"", ""},
        {"/home/pilot/B1M1.TIE", "/home/pilot/B1M1.TIE"},
        {std::string("a\0b", 3), QStringView(u"a\0b", 3).toString()},
        {"caf\xC3\xA9.tie", QStringLiteral("caf\u00E9.tie")},
        {"caf\xE9.tie", QStringLiteral("caf") + QChar(0xDCE9) + QStringLiteral(".tie")},
        {"\xF0\x9F\x9A\x80x", QString::fromUcs4(U"\U0001F680x", 2)},
        {"\xC3(", QString(QChar(0xDCC3)) + QStringLiteral("(")},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(fileNameToQString(bytes), text) << bytes;
        EXPECT_EQ(qStringToFileName(text), bytes) << bytes;
    }
    // Any bytes at all, ASCII among others, come back as they were.
    std::mt19937 rng(24);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(rng() % 24, '\0');
        for (char& c : bytes)
            c = char(rng() % 3 == 0 ? 0x80 + rng() % 0x80 : rng() % 0x80);
        const QString text = fileNameToQString(bytes);
        EXPECT_EQ(qStringToFileName(text), bytes);
        int ascii = 0;
        for (char c : bytes)
            ascii += static_cast<unsigned char>(c) < 0x80;
        int asciiChars = 0;
        for (QChar c : text)
            asciiChars += c.unicode() < 0x80;
        EXPECT_EQ(asciiChars, ascii) << "each ASCII byte is one character of its own";
    }
}
#endif
