#pragma once
#include <string_view>

#include "platform/type/FontSet.h"

// How much room a text takes, as the desktop draws it: the same faces, the same choice of face
// per character, the same shaping and line breaking (TextLayout.h), with no window. The layout
// audit asks it whether a label's text fits its box.
namespace sg::type {

struct TextSize {
    float width = 0, height = 0;  // in the units asked in
    int lines = 0;
};

// The pixel size a label of `fontSize` reference units is drawn at, `scale` pixels to the unit
// (the canvas's scale factor): rounded, from 1 to 400 pixels.
int PixelSize(int fontSize, float scale);

// A text in pixels: its block at that pixel size, its lines broken at spaces within wrapWidth
// pixels (0: only at '\n'). Zero when the set has no face.
TextSize MeasurePixels(FontSet& fonts, std::string_view utf8, int pixelSize, bool rightToLeft,
                       int wrapWidth = 0);

// A label's text in reference units: measured at the pixel size it is drawn at on a canvas of
// `scale` pixels to the unit, wrapped within wrapWidth units as the desktop wraps it (the box's
// width in whole pixels), and given back in units. On the process's shared faces.
TextSize Measure(std::string_view utf8, int fontSize, bool rightToLeft, float wrapWidth = 0, float scale = 1);

// The line metrics of a label of `fontSize` units, in units: ascent, descent and line skip.
struct LineSize {
    float ascent = 0, descent = 0, lineSkip = 0;
};
LineSize Line(int fontSize, float scale = 1);

}  // namespace sg::type
