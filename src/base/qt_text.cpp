// SPDX-License-Identifier: MIT
#include "base/qt_text.h"

#include <QByteArray>
#include <QFile>

namespace vornak {

#ifdef _WIN32

// Windows names are UTF-16; the program's 8-bit form of them is UTF-8, never the ANSI code page,
// which cannot hold every name.
std::string qStringToFileName(const QString& name)
{
    return name.toStdString();
}

QString fileNameToQString(const std::string& name)
{
    return QString::fromStdString(name);
}

#else

// The file system takes any bytes as a name. Names are read as UTF-8, and each byte that is not
// part of a valid UTF-8 sequence is held as the lone low surrogate U+DC80 to U+DCFF, which turns
// back into that byte, so every name survives the trip through the program's texts.
namespace {

// The length of the valid UTF-8 sequence at s[i] (0 when none) and its code point.
int utf8Sequence(const std::string& s, std::size_t i, char32_t& cp)
{
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    int len;
    char32_t min;
    if (c < 0x80) { cp = c; return 1; }
    if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; min = 0x80; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; min = 0x800; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; min = 0x10000; }
    else return 0;
    if (i + std::size_t(len) > s.size())
        return 0;
    for (int k = 1; k < len; ++k) {
        if ((b(i + std::size_t(k)) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b(i + std::size_t(k)) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

} // namespace

std::string qStringToFileName(const QString& name)
{
    std::string out;
    out.reserve(std::size_t(name.size()));
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name[i].unicode();
        char32_t cp = u;
        if (u >= 0xDC80 && u <= 0xDCFF) {   // an escaped byte
            out += char(u - 0xDC00);
            continue;
        }
        if (QChar::isHighSurrogate(u) && i + 1 < name.size() && name[i + 1].isLowSurrogate())
            cp = QChar::surrogateToUcs4(u, name[++i].unicode());
        else if (QChar::isSurrogate(u))
            cp = 0xFFFD;
        const QByteArray utf8 = QString::fromUcs4(&cp, 1).toUtf8();
        out.append(utf8.constData(), std::size_t(utf8.size()));
    }
    return out;
}

QString fileNameToQString(const std::string& name)
{
    QString out;
    out.reserve(qsizetype(name.size()));
    for (std::size_t i = 0; i < name.size();) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (byte < 0x80) {   // most names are ASCII: one character each
            out += QChar(char16_t(byte));
            ++i;
            continue;
        }
        char32_t cp = 0;
        const int len = utf8Sequence(name, i, cp);
        if (len == 0) {
            out += QChar(char16_t(0xDC00 + static_cast<unsigned char>(name[i])));
            ++i;
            continue;
        }
        out += QString::fromUcs4(&cp, 1);
        i += std::size_t(len);
    }
    return out;
}

#endif

std::filesystem::path toFilePath(const QString& name)
{
#ifdef _WIN32
    return std::filesystem::path(name.toStdWString());
#else
    return std::filesystem::path(qStringToFileName(name));
#endif
}

QString fromGameText(std::string_view bytes)
{
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

std::string toGameText(const QString& text)
{
    return text.toLatin1().toStdString();
}

} // namespace vornak
