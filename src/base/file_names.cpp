// SPDX-License-Identifier: MIT
#include "base/file_names.h"

#include <QFileInfo>

#include <algorithm>

namespace vornak {

// Finds a name's extension by text position alone and builds the default-extension and comparison
// rules on that; only openDialogFileName looks at the disk.
QString fileExtension(const QString& name)
{
    qsizetype folderEnd = -1;
    for (QChar c : {QChar(u'/'), QChar(u'\\'), QChar(u':')})
        folderEnd = std::max(folderEnd, name.lastIndexOf(c));
    const qsizetype dot = name.lastIndexOf(u'.');
    // In "b.1/m1" the dot is at 1 and the separator at 3, so the dot belongs to a folder. A
    // trailing dot does count: "b1m1." yields ".", and no default is added.
    if (dot < 0 || dot < folderEnd)
        return QString();
    return name.mid(dot);
}

QString withDefaultExtension(const QString& name, const QString& extension)
{
    if (name.isEmpty() || !fileExtension(name).isEmpty())
        return name;
    return name + extension;
}

QString openDialogFileName(const QString& name, const QString& extension)
{
    if (name.isEmpty() || QFileInfo::exists(name))
        return name;
    return withDefaultExtension(name, extension);
}

bool hasFileExtension(const QString& name, const QString& extension)
{
    return fileExtension(name).compare(extension, Qt::CaseInsensitive) == 0;
}

} // namespace vornak
