// SPDX-License-Identifier: MIT
#include "widgets/editor_style.h"

#include "base/painted_icon.h"
#include "widgets/deferred_icon.h"

#include <QApplication>
#include <QHash>
#include <QWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>

namespace vornak {

namespace {

// Two chevrons pointing along the bar's overflow: right (left in a right-to-left layout) for a
// horizontal bar, down for a vertical one.
void paintExtensionArrow(QPainter& p, const QRectF& rect, QIcon::Mode mode, bool vertical)
{
    const QPalette::ColorGroup group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
    QPen pen(QGuiApplication::palette().color(group, QPalette::ButtonText), std::max(1.0, rect.width() / 9),
             Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pen);
    p.translate(rect.center());
    if (vertical)
        p.rotate(90);
    else if (QGuiApplication::layoutDirection() == Qt::RightToLeft)
        p.scale(-1, 1);
    const qreal u = std::min(rect.width(), rect.height()) / 16;
    for (qreal x : {-3.5, 1.0}) {
        QPainterPath chevron;
        chevron.moveTo(x * u, -4 * u);
        chevron.lineTo((x + 3.5) * u, 0);
        chevron.lineTo(x * u, 4 * u);
        p.drawPath(chevron);
    }
}

class EditorStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (icon) {
        case SP_ToolBarHorizontalExtensionButton:
            return paintedIcon(QStringLiteral("VornakExtensionRight"),
                               [](QPainter& p, const QRectF& r, QIcon::Mode m) { paintExtensionArrow(p, r, m, false); });
        case SP_ToolBarVerticalExtensionButton:
            return paintedIcon(QStringLiteral("VornakExtensionDown"),
                               [](QPainter& p, const QRectF& r, QIcon::Mode m) { paintExtensionArrow(p, r, m, true); });
        default:
            break;
        }
        if (option)
            return QProxyStyle::standardIcon(icon, option, widget);
        // Without an option the icon depends on the layout direction alone; every document
        // window's title bar asks for the same ones, which are kept once.
        const Qt::LayoutDirection direction = widget ? widget->layoutDirection() : QGuiApplication::layoutDirection();
        const int key = int(icon) * 2 + (direction == Qt::RightToLeft ? 1 : 0);
        auto it = icons_.constFind(key);
        if (it != icons_.constEnd())
            return it.value();
        // The title bar's are read when first shown: a window's menu of title bar commands wears
        // them, which is seldom opened. The style lives as long as the application; an icon not
        // shown before it goes is never shown.
        if (icon >= SP_TitleBarMenuButton && icon <= SP_TitleBarContextHelpButton)
            it = icons_.insert(key, deferredIcon([style = QPointer<const EditorStyle>(this), icon] {
                return style ? style->QProxyStyle::standardIcon(icon, nullptr, nullptr) : QIcon();
            }));
        else
            it = icons_.insert(key, QProxyStyle::standardIcon(icon, option, widget));
        return it.value();
    }

private:
    mutable QHash<int, QIcon> icons_;
};

} // namespace

void useEditorStyle()
{
    // The proxy takes the style over, so the application does not delete it when it changes.
    QApplication::setStyle(new EditorStyle(QApplication::style()));
}

} // namespace vornak
