#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace sg {

class Text;

// One fault of the layout as it stands: what kind, the object (by its path, so a developer
// finds it), the second object of an overlap, and the figures that show it.
struct LayoutFinding {
    enum class Kind { SmallTarget, Overlap, CutText, OffScreen, LatinDigits };
    Kind kind = Kind::SmallTarget;
    std::string path;
    std::string other;   // the second object of an overlap; empty otherwise
    std::string detail;  // sizes in reference units, or the text with the digits

    // The line the runner prints: "small target: /Canvas/Back 60x60, under 82".
    std::string Line() const;
    // The kind and the objects without the figures: the same fault keeps its key when a size
    // changes or the screen is wider.
    std::string Key() const;
    static const char* KindName(Kind kind);
};

// World objects that take taps (letter keys on a tray, say): the active children of the object
// at `parent` that carry an enabled box collider, measured as the main camera shows them.
struct WorldTapTargets {
    std::string parent;
    float minSize = 82;
};

struct LayoutAuditOptions {
    // The least width and height of a tap target, in reference units (44 points on a phone held
    // sideways, 390 points tall).
    float minTarget = 82;
    std::vector<WorldTapTargets> worldTargets;
    // A screen in a language with digits of its own (fa, ar): a Latin digit 0-9 in a shown
    // text is a finding.
    bool nativeDigits = false;
    // How large a text draws when it wraps at `width`, in reference units. Empty: the built-in
    // estimate (EstimateTextSize), which errs on the small side so that what it calls cut is.
    std::function<Vec2(const Text& text, float width)> measure;
};

// The checks, over what shows of the scene's UI now (active, under an enabled canvas, not
// clipped away by a scroll viewport, not fully transparent):
// - each button, slider or text field (and each world tap target) smaller than the minimum;
// - each pair of texts or controls whose boxes overlap (a text's box is where its letters draw;
//   an element and what lies inside it are not a pair);
// - each text wider or taller than its rectangle at its size;
// - each text or control that reaches past the edge of the screen;
// - each Latin digit in a text on a screen with digits of its own.
// A dimmer (a shown image that covers the whole canvas and takes taps) puts a panel in front:
// what is drawn before the last dimmer (the world too) is neither compared with what is in front nor counted
// as a tap target, as a player can neither tap it nor read it for the panel; behind an opaque
// one (a plain picture of full colour) nothing is checked, as nothing of it shows.
std::vector<LayoutFinding> AuditLayout(const Scene& scene, const LayoutAuditOptions& options = {});

// A text's size at `fontSize` when it wraps at `wrapWidth` (0: no wrap), in reference units,
// from widths per character that lie under those of the interface's typefaces.
Vec2 EstimateTextSize(const std::string& utf8, int fontSize, float wrapWidth);

}  // namespace sg
