// SPDX-License-Identifier: MIT
#include "base/file_names.h"

#include <QFileInfo>

#include <algorithm>

namespace vornak {

QString FileExtension(const QString& name)
{
    qsizetype folderEnd = -1;
    for (QChar c : {QChar(u'/'), QChar(u'\\'), QChar(u':')})
        folderEnd = std::max(folderEnd, name.lastIndexOf(c));
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0 || dot < folderEnd)
        return QString();
    return name.mid(dot);
}

QString WithDefaultExtension(const QString& name, const QString& extension)
{
    if (name.isEmpty() || !FileExtension(name).isEmpty())
        return name;
    return name + extension;
}

QString OpenDialogFileName(const QString& name, const QString& extension)
{
    if (name.isEmpty() || QFileInfo::exists(name))
        return name;
    return WithDefaultExtension(name, extension);
}

bool HasExtension(const QString& name, const QString& extension)
{
    return FileExtension(name).compare(extension, Qt::CaseInsensitive) == 0;
}

} // namespace vornak
