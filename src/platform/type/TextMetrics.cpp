/*
 * Measures text by laying it out in whole pixels and reading off the block's size. Measure and
 * Line accept reference units: they get a pixel size from PixelSize, work on the shared font set,
 * and divide the result by scale to return to units.
 */
#include "platform/type/TextMetrics.h"

#include <algorithm>
#include <cmath>

#include "platform/type/TextLayout.h"

namespace sg::type {

int PixelSize(int fontSize, float scale) {
    // Halves round away from zero: 15 units at scale 1.5 give 22.5, so 23 pixels.
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)), 1, 400);
}

TextSize MeasurePixels(FontSet& fonts, std::string_view utf8, int pixelSize, bool rightToLeft,
                       int wrapWidth) {
    TextSize size;
    if (utf8.empty()) return size;
    const TextBlock block = LayOut(fonts, utf8, pixelSize, rightToLeft, wrapWidth, LineAlign::Left);
    if (block.lines.empty()) return size;
    size.width = static_cast<float>(block.width);
    size.height = static_cast<float>(block.height);
    size.lines = static_cast<int>(block.lines.size());
    return size;
}

TextSize Measure(std::string_view utf8, int fontSize, bool rightToLeft, float wrapWidth, float scale) {
    // Written as a negation so that a NaN scale is rejected along with zero and negatives.
    if (!(scale > 0)) return {};
    const int wrap = wrapWidth > 0 ? static_cast<int>(std::floor(wrapWidth * scale)) : 0;
    TextSize size = MeasurePixels(FontSet::Shared(), utf8, PixelSize(fontSize, scale), rightToLeft, wrap);
    size.width /= scale;
    size.height /= scale;
    return size;
}

LineSize Line(int fontSize, float scale) {
    if (!(scale > 0)) return {};
    const LineMetrics m = FontSet::Shared().Line(PixelSize(fontSize, scale));
    return {static_cast<float>(m.ascent) / scale, static_cast<float>(m.descent) / scale,
            static_cast<float>(m.lineSkip) / scale};
}

}  // namespace sg::type
