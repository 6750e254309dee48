// SPDX-License-Identifier: MIT
// An icon made when first used answers as the icon it makes, at every size, mode, state and pixel
// density, and the style's title bar icons made that way are the style's own.
#include "widgets/deferred_icon.h"
#include "widgets/editor_style.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>

using namespace vornak;

namespace {

QPixmap square(int size, QColor colour)
{
    QPixmap pm(size, size);
    pm.fill(colour);
    return pm;
}

// Everything a window asks of an icon, compared between `made` (the deferred one) and `wanted`.
void expectSameAnswers(const QIcon& made, const QIcon& wanted, const char* what)
{
    EXPECT_EQ(made.isNull(), wanted.isNull()) << what;
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
            EXPECT_EQ(made.availableSizes(mode, state), wanted.availableSizes(mode, state)) << what;
            for (const int size : {7, 10, 16, 20, 24, 40}) {
                const QSize s(size, size);
                EXPECT_EQ(made.actualSize(s, mode, state), wanted.actualSize(s, mode, state)) << what << size;
                for (const qreal dpr : {1.0, 2.0}) {
                    const QPixmap a = made.pixmap(s, dpr, mode, state);
                    const QPixmap b = wanted.pixmap(s, dpr, mode, state);
                    EXPECT_EQ(a.devicePixelRatio(), b.devicePixelRatio()) << what << size << " at " << dpr;
                    EXPECT_EQ(a.toImage(), b.toImage()) << what << size << " at " << dpr << " mode " << mode;
                }
                QImage paintedA(size + 6, size + 3, QImage::Format_ARGB32_Premultiplied);
                QImage paintedB = paintedA;
                paintedA.fill(Qt::transparent);
                paintedB.fill(Qt::transparent);
                {
                    QPainter pa(&paintedA);
                    made.paint(&pa, paintedA.rect(), Qt::AlignRight | Qt::AlignBottom, mode, state);
                    QPainter pb(&paintedB);
                    wanted.paint(&pb, paintedB.rect(), Qt::AlignRight | Qt::AlignBottom, mode, state);
                }
                EXPECT_EQ(paintedA, paintedB) << what << size;
            }
        }
    }
}

} // namespace

TEST(DeferredIcon, IsMadeOnceWhenFirstUsedAndAnswersAsTheIconMade)
{
    int made = 0;
    const auto make = [&made] {
        ++made;
        QIcon icon;
        icon.addPixmap(square(10, Qt::red));
        icon.addPixmap(square(16, Qt::blue));
        icon.addPixmap(square(16, Qt::darkGray), QIcon::Disabled);
        icon.addPixmap(square(24, Qt::green), QIcon::Normal, QIcon::On);
        return icon;
    };
    const QIcon deferred = deferredIcon(make);
    const QIcon copy = deferred;   // as a menu's actions hold it
    EXPECT_FALSE(copy.isNull());
    EXPECT_EQ(made, 0);
    expectSameAnswers(copy, make(), "pictures");
    EXPECT_EQ(made, 2);   // the deferred one once, shared by its copies, and the one compared
    expectSameAnswers(deferred, make(), "pictures");
    EXPECT_EQ(made, 3);

    // Changing a copy changes that copy alone, made or not yet made.
    QIcon changed = deferred;
    changed.addPixmap(square(32, Qt::yellow));
    EXPECT_EQ(changed.availableSizes().size(), deferred.availableSizes().size() + 1);
    const QIcon fresh = deferredIcon(make);
    QIcon changedFresh = fresh;
    changedFresh.addPixmap(square(32, Qt::yellow));
    EXPECT_EQ(changedFresh.availableSizes(), changed.availableSizes());
    EXPECT_EQ(fresh.availableSizes(), deferred.availableSizes());

}

TEST(DeferredIcon, TheStylesTitleBarIconsAreItsOwn)
{
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QApplication::style()->name()));
    ASSERT_NE(plain, nullptr);
    useEditorStyle();
    for (const auto which : {QStyle::SP_TitleBarMenuButton, QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarMaxButton,
                             QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarNormalButton,
                             QStyle::SP_TitleBarShadeButton, QStyle::SP_TitleBarUnshadeButton,
                             QStyle::SP_TitleBarContextHelpButton}) {
        expectSameAnswers(QApplication::style()->standardIcon(which), plain->standardIcon(which),
                          QByteArray::number(int(which)).constData());
    }
}
