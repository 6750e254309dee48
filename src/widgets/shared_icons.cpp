// SPDX-License-Identifier: MIT
#include "widgets/shared_icons.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>

namespace vornak {

namespace {

QHash<QString, QIcon>*& icons()
{
    static QHash<QString, QIcon>* cache = nullptr;
    return cache;
}

// Pictures may not outlive the application object: the cache is emptied when it goes.
void dropIcons()
{
    delete icons();
    icons() = nullptr;
}

} // namespace

QIcon sharedIcon(const char* family, int id, const std::function<QIcon()>& make)
{
    if (!icons()) {
        icons() = new QHash<QString, QIcon>;
        qAddPostRoutine(dropIcons);
    }
    const QString key = QLatin1String(family) + QLatin1Char(':') + QString::number(id);
    auto it = icons()->constFind(key);
    if (it == icons()->constEnd())
        it = icons()->insert(key, make());
    return it.value();
}

} // namespace vornak
