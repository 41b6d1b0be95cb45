#pragma once
// Shared by the desktop tests (sangar_desktop_tests, defined in cmake/Desktop.cmake).
//
// Every source in tests/sdl starts with `#ifdef SANGAR_DESKTOP_TESTS`: the headless test
// executable collects all of tests/*/*.cpp, and without SDL it must find nothing to build here.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "EngineFixture.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

namespace sgtest {

// "U+0628"-style names for failure messages.
inline std::string CodePointName(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

// A UI element under `parent`, placed by its bottom-left corner in reference units (the canvas is
// 1280 x 720 reference units at the default screen size, one unit a pixel).
inline sg::UIRect& PlacedElement(sg::GameObject& parent, const std::string& name, sg::Vec2 bottomLeft,
                                 sg::Vec2 size) {
    sg::GameObject& o = parent.AddChild(name);
    auto* r = o.AddComponent<sg::UIRect>();
    r->anchorMin = r->anchorMax = {0, 0};
    r->pivot = {0, 0};
    r->anchoredPosition = bottomLeft;
    r->sizeDelta = size;
    return *r;
}

// A canvas that reads left to right unless told otherwise, whatever the game's language.
inline sg::GameObject& CanvasRoot(sg::Scene& s, bool rightToLeft = false) {
    sg::GameObject& root = s.CreateObject("Canvas");
    root.AddComponent<sg::Canvas>()->rightToLeft = rightToLeft;
    root.AddComponent<sg::UIRect>();
    return root;
}

}  // namespace sgtest
