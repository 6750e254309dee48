#include "fgedit/formation_pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>

namespace vornak {

std::vector<FormationSlot> FormationSlots(int formation)
{
    switch (formation) {
    case 0:   // Vic
        return {{0, 0, 0}, {-1, -1, 0}, {1, -1, 0}};
    case 1:   // Finger Four: lead, wingman to the left, element lead and its wingman to the right
        return {{0, 0, 0}, {-1, -0.7, 0}, {1, -0.7, 0}, {2, -1.4, 0}};
    case 2:   // Line Astern
        return {{0, 0, 0}, {0, -1, 0}, {0, -2, 0}, {0, -3, 0}};
    case 3:   // Line Abreast
        return {{-0.5, 0, 0}, {-1.5, 0, 0}, {0.5, 0, 0}, {1.5, 0, 0}};
    case 4:   // Echelon Right
        return {{0, 0, 0}, {1, -1, 0}, {2, -2, 0}, {3, -3, 0}};
    case 5:   // Echelon Left
        return {{0, 0, 0}, {-1, -1, 0}, {-2, -2, 0}, {-3, -3, 0}};
    case 6:   // Double Astern
        return {{-0.5, 0, 0}, {0.5, 0, 0}, {-0.5, -1, 0}, {0.5, -1, 0}, {-0.5, -2, 0}, {0.5, -2, 0}};
    case 7:   // Diamond
        return {{0, 0, 0}, {-1, -1, 0}, {1, -1, 0}, {0, -2, 0}};
    case 8:   // Stacked: each craft above and a little behind the one before
        return {{0, 0, 0}, {0, -0.45, 1}, {0, -0.9, 2}, {0, -1.35, 3}};
    case 9:   // High X: the front pair above the lead, the rear pair below it
        return {{0, 0, 0}, {-1, 1, 1}, {1, 1, 1}, {-1, -1, -1}, {1, -1, -1}};
    case 10:  // Vic Abreast: two vics side by side
        return {{-1.5, 0, 0}, {-2.5, -1, 0}, {-0.5, -1, 0}, {1.5, 0, 0}, {0.5, -1, 0}, {2.5, -1, 0}};
    case 11:  // High Vic: the wingmen behind and above the lead
        return {{0, 0, 0}, {-1, -1, 1}, {1, -1, 1}, {-2, -2, 2}, {2, -2, 2}};
    case 12:  // Reverse High Vic: the wingmen ahead of and above the lead
        return {{0, 0, 0}, {-1, 1, 1}, {1, 1, 1}, {-2, 2, 2}, {2, 2, 2}};
    default:
        return {};
    }
}

namespace {

const QColor kBackground(16, 26, 43);
const QColor kPanel(22, 36, 58);
const QColor kGrid(38, 56, 86);
const QColor kFrame(70, 96, 136);
const QColor kCaption(150, 172, 204);
const QColor kCraft(226, 232, 240);
const QColor kLead(255, 196, 46);
const QColor kOutline(8, 12, 20);

const QRect kTopPanel(8, 8, 304, 132);
const QRect kRearPanel(8, 148, 304, 84);
// The plan's craft keep clear of the arrow at its right.
const QRect kTopCraftArea(8, 8, 276, 132);

// A craft seen from above: an arrowhead pointing the way it flies (up the picture).
void drawTopCraft(QPainter& p, QPointF c, bool lead)
{
    QPainterPath path;
    path.moveTo(c + QPointF(0, -10.5));
    path.lineTo(c + QPointF(8.5, 8));
    path.lineTo(c + QPointF(0, 3.5));
    path.lineTo(c + QPointF(-8.5, 8));
    path.closeSubpath();
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(lead ? kLead : kCraft);
    p.drawPath(path);
}

// A craft seen from behind: a body between two wings; farther craft are drawn smaller.
void drawRearCraft(QPainter& p, QPointF c, bool lead, double scale)
{
    const QColor col = lead ? kLead : kCraft;
    const double w = 9 * scale, h = 8 * scale, r = 3.6 * scale;
    p.setPen(QPen(col, std::max(1.0, 1.6 * scale), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-w, -h), c + QPointF(-w, h));
    p.drawLine(c + QPointF(w, -h), c + QPointF(w, h));
    p.drawLine(c + QPointF(-w, 0), c + QPointF(w, 0));
    p.setPen(QPen(kOutline, 1));
    p.setBrush(col);
    p.drawEllipse(c, r, r);
}

void drawCaption(QPainter& p, const QRect& panel, const QString& text)
{
    if (!QGuiApplication::instance())   // no fonts without the application
        return;
    QFont f = p.font();
    f.setPixelSize(9);
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    p.setFont(f);
    p.setPen(kCaption);
    p.drawText(panel.adjusted(6, 3, -6, -3), Qt::AlignLeft | Qt::AlignTop, text);
}

QImage drawFormation(const std::vector<FormationSlot>& craft)
{
    QImage img(kFormationPictureWidth, kFormationPictureHeight, QImage::Format_RGB32);
    img.fill(kBackground);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    double minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
    for (const auto& s : craft) {
        minX = std::min(minX, s.x); maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y); maxY = std::max(maxY, s.y);
        minZ = std::min(minZ, s.z); maxZ = std::max(maxZ, s.z);
    }
    // One scale across and along, chosen so the whole formation fits with room for the craft.
    const double margin = 26;
    double unit = 56;
    if (maxX > minX)
        unit = std::min(unit, (kTopCraftArea.width() - 2 * margin) / (maxX - minX));
    if (maxY > minY)
        unit = std::min(unit, (kTopCraftArea.height() - 2 * margin) / (maxY - minY));
    double zUnit = unit;
    if (maxZ > minZ)
        zUnit = std::min(unit, (kRearPanel.height() - 40.0) / (maxZ - minZ));

    const QPointF topCentre(kTopCraftArea.center().x() + 0.5 - unit * (minX + maxX) / 2,
                            kTopCraftArea.center().y() + 6 + unit * (minY + maxY) / 2);
    // The rear view leaves room for its caption above the craft.
    const QPointF rearCentre(topCentre.x(), kRearPanel.center().y() + 5 + zUnit * (minZ + maxZ) / 2);
    auto topPoint = [&](const FormationSlot& s) { return topCentre + QPointF(unit * s.x, -unit * s.y); };
    auto rearPoint = [&](const FormationSlot& s) { return rearCentre + QPointF(unit * s.x, -zUnit * s.z); };

    // Panels with a grid of craft spacings in the plan and the lead's level in the rear view.
    for (const QRect& r : {kTopPanel, kRearPanel}) {
        p.setPen(Qt::NoPen);
        p.setBrush(kPanel);
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    p.save();
    p.setClipRect(kTopPanel.adjusted(2, 2, -2, -2));
    p.setPen(QPen(kGrid, 1));
    for (int k = -12; k <= 12; ++k) {
        const double x = topCentre.x() + k * unit;
        const double y = topCentre.y() + k * unit;
        p.drawLine(QPointF(x, kTopPanel.top()), QPointF(x, kTopPanel.bottom()));
        p.drawLine(QPointF(kTopPanel.left(), y), QPointF(kTopPanel.right(), y));
    }
    p.restore();
    p.setPen(QPen(kGrid, 1, Qt::DashLine));
    p.drawLine(QPointF(kRearPanel.left() + 4, rearCentre.y()), QPointF(kRearPanel.right() - 4, rearCentre.y()));

    // The way the formation flies: an arrow at the right of the plan.
    const double ax = kTopPanel.right() - 16;
    p.setPen(QPen(kCaption, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(ax, kTopPanel.bottom() - 18), QPointF(ax, kTopPanel.top() + 20));
    QPainterPath head;
    head.moveTo(ax, kTopPanel.top() + 13);
    head.lineTo(ax + 5, kTopPanel.top() + 22);
    head.lineTo(ax - 5, kTopPanel.top() + 22);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kCaption);
    p.drawPath(head);

    for (const QRect& r : {kTopPanel, kRearPanel}) {
        p.setPen(QPen(kFrame, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    drawCaption(p, kTopPanel, QStringLiteral("TOP VIEW"));
    drawCaption(p, kRearPanel, QStringLiteral("REAR VIEW"));

    // Plan: lower craft first, so a craft above another covers it.
    std::vector<std::size_t> order(craft.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return craft[a].z < craft[b].z; });
    for (auto i : order)
        drawTopCraft(p, topPoint(craft[i]), i == 0);

    // Rear view: the farthest craft first and smallest.
    std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return craft[a].y > craft[b].y; });
    for (auto i : order) {
        const double depth = craft[i].y - minY;
        const double crowding = maxZ > minZ ? std::min(1.0, zUnit / 20) : 1.0;
        drawRearCraft(p, rearPoint(craft[i]), i == 0, crowding * std::max(0.55, 1.0 - 0.13 * depth));
    }
    p.end();
    return img;
}

} // namespace

QImage FormationPicture(int formation)
{
    static std::array<QImage, kNumFormations> pictures;
    if (formation < 0 || formation >= kNumFormations)
        return QImage();
    QImage& img = pictures[std::size_t(formation)];
    if (img.isNull())
        img = drawFormation(FormationSlots(formation));
    return img;
}

} // namespace vornak
