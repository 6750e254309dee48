#include "battle/galaxy_picture.h"

#include "battle/delt_picture.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace vornak {

namespace {

// A small deterministic hash, so the picture is the same on every run and platform.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t salt)
{
    std::uint32_t h = x * 0x9E3779B1u ^ (y + 0x7F4A7C15u) * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

double noise(int x, int y, std::uint32_t salt) { return double(hash(std::uint32_t(x), std::uint32_t(y), salt) & 0xFFFF) / 65535.0; }

// Smooth value noise on a grid of `cell` pixels.
double smoothNoise(double x, double y, double cell, std::uint32_t salt)
{
    const double gx = x / cell, gy = y / cell;
    const int ix = int(std::floor(gx)), iy = int(std::floor(gy));
    const double fx = gx - ix, fy = gy - iy;
    auto s = [](double t) { return t * t * (3 - 2 * t); };
    const double a = noise(ix, iy, salt), b = noise(ix + 1, iy, salt);
    const double c = noise(ix, iy + 1, salt), d = noise(ix + 1, iy + 1, salt);
    const double top = a + (b - a) * s(fx), bottom = c + (d - c) * s(fx);
    return top + (bottom - top) * s(fy);
}

struct Rgb {
    double r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Brightness 0..1 to a colour: deep space, blue arms, pale blue-white, and a warm white core.
Rgb shade(double light, double warmth)
{
    const Rgb space{0, 0, 0}, dim{16, 33, 66}, arm{49, 99, 148}, bright{156, 190, 210}, white{255, 255, 255};
    Rgb c;
    if (light < 0.25)
        c = mix(space, dim, light / 0.25);
    else if (light < 0.55)
        c = mix(dim, arm, (light - 0.25) / 0.30);
    else if (light < 0.85)
        c = mix(arm, bright, (light - 0.55) / 0.30);
    else
        c = mix(bright, white, (light - 0.85) / 0.15);
    const Rgb warm{220, 200, 160};
    return mix(c, mix(warm, white, light), warmth * std::clamp(light * 1.3, 0.0, 1.0));
}

} // namespace

QImage DrawGalaxyPicture()
{
    QImage image(kGalaxyWidth, kGalaxyHeight, QImage::Format_Indexed8);
    const auto& table = GalaxyColors();
    image.setColorTable(table);

    std::unordered_map<std::uint32_t, std::uint8_t> nearest;
    auto indexOf = [&](Rgb c) {
        const int r = std::clamp(int(std::lround(c.r)), 0, 255);
        const int g = std::clamp(int(std::lround(c.g)), 0, 255);
        const int b = std::clamp(int(std::lround(c.b)), 0, 255);
        const std::uint32_t key = std::uint32_t(r << 16 | g << 8 | b);
        if (auto it = nearest.find(key); it != nearest.end())
            return it->second;
        int best = 0;
        long bestDistance = -1;
        for (int i = 0; i < 256; ++i) {
            const long dr = r - qRed(table[i]), dg = g - qGreen(table[i]), db = b - qBlue(table[i]);
            const long d = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        nearest.emplace(key, std::uint8_t(best));
        return std::uint8_t(best);
    };

    // The galaxy's centre, its radius along the long axis, its tilt (how flat it looks) and the
    // rotation of its long axis on the picture.
    const double cx = kGalaxyWidth * 0.52, cy = kGalaxyHeight * 0.5;
    const double radius = kGalaxyWidth * 0.46;
    const double flatness = 0.40;
    const double rotation = -0.12;
    const double cosR = std::cos(rotation), sinR = std::sin(rotation);

    for (int y = 0; y < kGalaxyHeight; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < kGalaxyWidth; ++x) {
            // Picture to galaxy plane: undo the rotation, then the tilt.
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double u = (dx * cosR + dy * sinR) / radius;
            const double v = (-dx * sinR + dy * cosR) / (radius * flatness);
            const double r = std::sqrt(u * u + v * v);
            const double theta = std::atan2(v, u);

            // Two logarithmic arms winding out from the bar.
            double arms = 0;
            if (r > 0.05) {
                const double phase = theta - 3.1 * std::log(r + 0.02);
                const double wave = std::pow(std::cos(phase), 2);
                arms = std::pow(wave, 3) * std::exp(-std::pow(r / 0.75, 2)) * 1.05;
            }
            const double disc = 0.30 * std::exp(-r / 0.38);
            const double core = 0.95 * std::exp(-std::pow(r / 0.11, 2));
            // Clumps of stars along the arms and dark lanes of dust between them.
            const double clumps = 0.55 + 0.9 * smoothNoise(x, y, 3.0, 11);
            const double dust = 1.0 - 0.45 * smoothNoise(x, y, 5.0, 23) * std::clamp(1.0 - arms * 2, 0.0, 1.0);
            double light = (arms * clumps + disc) * dust + core;

            // Background stars, a few of them bright.
            const double star = noise(x, y, 97);
            if (star > 0.985)
                light = std::max(light, 0.45 + (star - 0.985) * 36);
            else if (star > 0.965)
                light = std::max(light, 0.28);
            light = std::clamp(light, 0.0, 1.0);

            const double warmth = std::exp(-std::pow(r / 0.22, 2));
            line[x] = indexOf(shade(light, warmth));
        }
    }
    return image;
}

const QImage& GalaxyPicture()
{
    static const QImage picture = DrawGalaxyPicture();
    return picture;
}

} // namespace vornak
