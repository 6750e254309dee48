#include "base/qt_text.h"

#include <QByteArray>
#include <QFile>

namespace vornak {

std::filesystem::path ToFilePath(const QString& name)
{
    return std::filesystem::path(QFile::encodeName(name).toStdString());
}

QString FromFileName(const std::string& name)
{
    return QFile::decodeName(QByteArray::fromStdString(name));
}

QString FromGameText(std::string_view bytes)
{
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

std::string ToGameText(const QString& text)
{
    return text.toLatin1().toStdString();
}

} // namespace vornak
