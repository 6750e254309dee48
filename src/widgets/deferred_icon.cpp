// SPDX-License-Identifier: MIT
#include "widgets/deferred_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <memory>
#include <optional>

namespace vornak {

namespace {

// What every copy of one deferred icon shares: how to make it, and once made, the icon.
struct DeferredSource {
    std::function<QIcon()> make;
    std::optional<QIcon> icon;

    QIcon& made()
    {
        if (!icon) {
            icon = make();
            make = nullptr;
        }
        return *icon;
    }
};

class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::shared_ptr<DeferredSource> source) : source_(std::move(source)) {}

    // The icon aligns the rectangle to its actual size before it asks its engine to paint, so
    // the made icon's own alignment leaves the rectangle as it is.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        source_->made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return source_->made().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return source_->made().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return source_->made().pixmap(size / scale, scale, mode, state);
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        source_->made().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        source_->made().addFile(fileName, size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return source_->made().availableSizes(mode, state);
    }
    QString iconName() override { return source_->made().name(); }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("VornakDeferredIcon"); }
    // A copy is made when an icon is changed (addPixmap, addFile): it changes a copy of what was
    // made, never the icon the other copies show.
    QIconEngine* clone() const override
    {
        auto copy = std::make_shared<DeferredSource>();
        if (source_->icon)
            copy->icon = QIcon(*source_->icon);
        else
            copy->make = source_->make;
        return new DeferredIconEngine(std::move(copy));
    }

private:
    std::shared_ptr<DeferredSource> source_;
};

} // namespace

QIcon deferredIcon(std::function<QIcon()> make)
{
    auto source = std::make_shared<DeferredSource>();
    source->make = std::move(make);
    return QIcon(new DeferredIconEngine(std::move(source)));
}

} // namespace vornak
