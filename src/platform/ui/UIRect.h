#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace sg {

// The placement of a UI element inside its parent's rectangle (the nearest ancestor with a
// UIRect, or the whole canvas), in reference units:
// - anchorMin/anchorMax: corners of the anchor box as fractions (0..1) of the parent rectangle;
//   equal anchors pin the element to a point, different ones stretch it with the parent.
// - sizeDelta: the element's size minus the anchor box's size (its plain size when the anchors
//   are equal).
// - pivot: the point of the element (0..1 of its own size) that anchoredPosition places and that
//   localScale scales about.
// - anchoredPosition: the pivot's offset from the pivot-weighted point of the anchor box.
// The UIRect on the canvas object itself always covers the whole canvas. The object's localScale
// (x, y) scales the element and its children; localPosition and rotation are not used for UI.
class UIRect : public Component {
    SG_COMPONENT(UIRect)
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    // Whether this element takes pointer presses (when it shows an Image or Text or has a handler).
    bool raycastTarget = true;

    // Anchors to the parent's corners with no margin: the element fills its parent.
    void Stretch();

    // The element's rectangle in its parent's space, in reference units, before any scale.
    Rect LocalRect() const;
    // Size in reference units (before scale).
    Vec2 Size() const { return LocalRect().Size(); }
    // The element's rectangle on screen, in pixels with the origin at the bottom left.
    Rect ScreenRect() const;
    bool Contains(Vec2 screenPx) const { return ScreenRect().Contains(screenPx); }

    // The nearest ancestor's UIRect (null: the element sits on the whole canvas).
    UIRect* ParentRect() const;
    bool IsCanvasRoot() const;

  private:
    // Screen = offset + scale * point, for points in some UI space.
    struct Mapping {
        Vec2 scale{1, 1};
        Vec2 offset;
        Vec2 Apply(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
    };
    // This element's LocalRect and the mapping of its parent's space to the screen.
    void Resolve(Rect& local, Mapping& parentToScreen) const;
    Mapping OwnToScreen(const Rect& local, const Mapping& parentToScreen) const;
};

}  // namespace sg
