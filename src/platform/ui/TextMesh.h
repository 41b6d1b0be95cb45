#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "platform/ui/TextAnchor.h"

namespace sg {

// Text placed in the 3D world at its object's transform (name tags, floating damage numbers).
// `anchor` is the point of the text block that sits at the object's position.
class TextMesh : public Component {
    SG_COMPONENT(TextMesh)
  public:
    std::string text;  // UTF-8, logical order (see Text)
    Color color = Color::White();
    float characterSize = 1.0f;  // height of one line of text, in world units (before scale)
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool rightToLeft = false;
};

}  // namespace sg
