#pragma once

namespace sg {

// Where text sits in its box (Text) or relative to its object (TextMesh). Right-to-left text
// (Persian, Arabic) usually wants one of the *Right values together with rightToLeft = true.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace sg
