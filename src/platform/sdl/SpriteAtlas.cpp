#include "platform/sdl/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/base/Log.h"
#include "platform/core/Math.h"

namespace sg::desktop {
namespace {

// One sprite of the table. `paint` gives the colour and coverage at a point of the sprite (pixel
// units from its bottom-left corner); each texel averages 4 x 4 such samples, which smooths edges.
struct Recipe {
    const char* name;
    int width, height;
    int borderL, borderB, borderR, borderT;
    std::function<void(float x, float y, float& grey, float& alpha)> paint;
};

float RoundedBoxDistance(float x, float y, float w, float h, float radius) {
    // Signed distance from a point to a w x h box with rounded corners, box from (0,0).
    const float qx = std::fabs(x - w * 0.5f) - (w * 0.5f - radius);
    const float qy = std::fabs(y - h * 0.5f) - (h * 0.5f - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

bool InsidePolygon(float x, float y, const std::vector<std::pair<float, float>>& pts) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const auto [xi, yi] = pts[i];
        const auto [xj, yj] = pts[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

std::vector<std::pair<float, float>> StarPoints(float cx, float cy, float outer, float inner) {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 ? inner : outer;
        const float a = kPi / 2 + i * kPi / 5;  // first point straight up
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

// The sprite table: every name the game's Images and SpriteRenderers may use.
const std::vector<Recipe>& Table() {
    static const std::vector<Recipe> table = [] {
        std::vector<Recipe> t;
        t.push_back({"circle", 64, 64, 0, 0, 0, 0, [](float x, float y, float& g, float& a) {
                         g = 1;
                         a = std::hypot(x - 32, y - 32) <= 31.5f;
                     }});
        t.push_back({"ring", 64, 64, 0, 0, 0, 0, [](float x, float y, float& g, float& a) {
                         g = 1;
                         a = std::fabs(std::hypot(x - 32, y - 32) - 27.5f) <= 4.0f;
                     }});
        t.push_back({"rounded", 48, 48, 16, 16, 16, 16, [](float x, float y, float& g, float& a) {
                         g = 1;
                         a = RoundedBoxDistance(x, y, 48, 48, 12) <= 0;
                     }});
        // A box with a light rim and a soft top-to-bottom shade, for dialogs and cards.
        t.push_back({"panel", 64, 64, 20, 20, 20, 20, [](float x, float y, float& g, float& a) {
                         const float d = RoundedBoxDistance(x, y, 64, 64, 14);
                         a = d <= 0;
                         g = d > -3 ? 1.0f : 0.8f + 0.15f * (y / 64);
                     }});
        t.push_back({"gradient", 16, 64, 0, 0, 0, 0, [](float, float y, float& g, float& a) {
                         g = 0.35f + 0.65f * (y / 64);
                         a = 1;
                     }});
        t.push_back({"star", 64, 64, 0, 0, 0, 0, [](float x, float y, float& g, float& a) {
                         static const auto pts = StarPoints(32, 30, 31, 12.5f);
                         g = 1;
                         a = InsidePolygon(x, y, pts);
                     }});
        // A pill: the ends stay round however long the bar is stretched.
        t.push_back({"bar", 64, 32, 16, 15, 16, 15, [](float x, float y, float& g, float& a) {
                         g = 1;
                         a = RoundedBoxDistance(x, y, 64, 32, 16) <= 0;
                     }});
        t.push_back({"arrow", 64, 64, 0, 0, 0, 0, [](float x, float y, float& g, float& a) {
                         static const std::vector<std::pair<float, float>> pts{{8, 4}, {60, 32}, {8, 60}};
                         g = 1;
                         a = InsidePolygon(x, y, pts);
                     }});
        // A soft dark edge to put under panels.
        t.push_back({"shadow", 64, 64, 24, 24, 24, 24, [](float x, float y, float& g, float& a) {
                         const float d = RoundedBoxDistance(x, y, 64, 64, 24);
                         g = 0;
                         a = std::clamp(-d / 20.0f, 0.0f, 1.0f);
                     }});
        return t;
    }();
    return table;
}

constexpr int kPad = 2;    // texels around each sprite, copied from its edge (no bleeding when filtered)
constexpr int kWhite = 4;  // the plain white block

}  // namespace

std::vector<std::string> SpriteAtlas::Names() {
    std::vector<std::string> out;
    for (const Recipe& r : Table()) out.push_back(r.name);
    return out;
}

SpriteAtlas::SpriteAtlas() : pixels_(static_cast<size_t>(kSize) * kSize * 4, 0) {
    const auto& table = Table();
    std::vector<size_t> order(table.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return table[a].height > table[b].height; });

    auto put = [&](int x, int y, uint8_t g, uint8_t a) {
        uint8_t* p = &pixels_[(static_cast<size_t>(y) * kSize + x) * 4];
        p[0] = p[1] = p[2] = g;
        p[3] = a;
    };
    auto copy = [&](int fx, int fy, int tx, int ty) {
        std::copy_n(&pixels_[(static_cast<size_t>(fy) * kSize + fx) * 4], 4,
                    &pixels_[(static_cast<size_t>(ty) * kSize + tx) * 4]);
    };

    // Shelf packing, tallest first.
    int x = 0, y = 0, shelf = 0;
    for (size_t idx : order) {
        const Recipe& r = table[idx];
        const int w = r.width + 2 * kPad, h = r.height + 2 * kPad;
        if (x + w > kSize) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (y + h > kSize) {
            Log::Write("ui: sprite atlas is full; " + std::string(r.name) + " is left out");
            continue;
        }
        const int ox = x + kPad, oy = y + kPad;
        for (int py = 0; py < r.height; ++py)
            for (int px = 0; px < r.width; ++px) {
                float gs = 0, as = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) {
                        float g = 0, a = 0;
                        r.paint(px + (sx + 0.5f) / 4, py + (sy + 0.5f) / 4, g, a);
                        gs += g * a;
                        as += a;
                    }
                // Grey is averaged over the covered samples only, so edges keep their colour.
                const float grey = as > 0 ? gs / as : 1.0f;
                put(ox + px, oy + py, static_cast<uint8_t>(std::lround(std::clamp(grey, 0.0f, 1.0f) * 255)),
                    static_cast<uint8_t>(std::lround(as / 16 * 255)));
            }
        for (int py = -kPad; py < r.height + kPad; ++py)
            for (int px = -kPad; px < r.width + kPad; ++px)
                if (px < 0 || py < 0 || px >= r.width || py >= r.height)
                    copy(ox + std::clamp(px, 0, r.width - 1), oy + std::clamp(py, 0, r.height - 1), ox + px,
                         oy + py);

        SpriteInfo s;
        s.name = r.name;
        s.width = r.width;
        s.height = r.height;
        s.borderL = r.borderL;
        s.borderB = r.borderB;
        s.borderR = r.borderR;
        s.borderT = r.borderT;
        s.u0 = static_cast<float>(ox) / kSize;
        s.v0 = static_cast<float>(oy) / kSize;
        s.u1 = static_cast<float>(ox + r.width) / kSize;
        s.v1 = static_cast<float>(oy + r.height) / kSize;
        sprites_.push_back(s);
        x += w;
        shelf = std::max(shelf, h);
    }

    // The white block goes in the top-right corner, which the shelves reach last.
    for (int py = kSize - kWhite; py < kSize; ++py)
        for (int px = kSize - kWhite; px < kSize; ++px) put(px, py, 255, 255);
    whiteU_ = (kSize - kWhite * 0.5f) / kSize;
    whiteV_ = (kSize - kWhite * 0.5f) / kSize;
}

const SpriteInfo* SpriteAtlas::Find(std::string_view name) const {
    // "base:variant" names a variant of a built-in sprite (one picture per level, say); it draws
    // as its base.
    std::string_view base = name.substr(0, name.find(':'));
    for (const SpriteInfo& s : sprites_)
        if (s.name == base) return &s;
    if (!name.empty() &&
        std::find(reportedUnknown_.begin(), reportedUnknown_.end(), name) == reportedUnknown_.end()) {
        reportedUnknown_.emplace_back(name);
        Log::Write("ui: no sprite named \"" + std::string(name) + "\"; it draws as a plain rectangle");
    }
    return nullptr;
}

uint32_t SpriteAtlas::TexelRGBA(const SpriteInfo& s, int x, int y) const {
    x = std::clamp(x, 0, s.width - 1);
    y = std::clamp(y, 0, s.height - 1);
    const int ax = static_cast<int>(std::lround(s.u0 * kSize)) + x;
    const int ay = static_cast<int>(std::lround(s.v0 * kSize)) + y;
    const uint8_t* p = &pixels_[(static_cast<size_t>(ay) * kSize + ax) * 4];
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

}  // namespace sg::desktop
