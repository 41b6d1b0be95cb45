#pragma once
#include "platform/core/Engine.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/PointerEvents.h"

namespace sg {

class UIRect;

// A viewport (this object's UIRect) over a larger content element (a child's UIRect) that drags
// move. The content never leaves a gap inside the viewport: along each scrolling axis its edges
// stay outside the viewport's edges, and content smaller than the viewport does not move. The
// viewport also clips taps: its descendants take presses only inside it. A horizontal list runs from
// the start of a line: under a canvas that reads right to left it opens at the content's right end.
class ScrollContent : public Component, public DragHandler {
    SG_COMPONENT(ScrollContent)
  public:
    Ref<UIRect> content;  // null: the first child with a UIRect
    bool horizontal = false;
    bool vertical = true;

    // How far the content has moved from where it was laid out, in reference units.
    Vec2 offset() const { return offset_; }
    // Moves the content, clamped to its bounds.
    void SetOffset(Vec2 offset);
    // Moves the content by a drag delta (reference units), on the scrolling axes only.
    void ScrollBy(Vec2 delta);
    // A horizontal list shows the start of its content: the left end, or the right end under a
    // canvas that reads right to left. Done when the viewport first shows; the vertical place
    // stays where it was laid out.
    void ScrollToStart();

    void Start() override;

    void OnDrag(const PointerEventData& e) override;

  private:
    UIRect* Content() const;
    Vec2 offset_;
    Vec2 rest_;           // the content's anchoredPosition at offset 0
    Ref<UIRect> restOf_;  // the content element rest_ belongs to
};

}  // namespace sg
