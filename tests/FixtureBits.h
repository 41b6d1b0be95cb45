#pragma once
// Small builders for the objects of test fixtures.
#include <string>

#include "platform/core/Engine.h"

namespace sgtest {

// A child object, shown or hidden.
inline sg::GameObject& Child(sg::GameObject& parent, std::string name, bool shown = true) {
    sg::GameObject& o = parent.AddChild(std::move(name));
    o.SetActive(shown);
    return o;
}

// A root object, shown or hidden.
inline sg::GameObject& Root(sg::Scene& s, std::string name, bool shown = true) {
    sg::GameObject& o = s.CreateObject(std::move(name));
    o.SetActive(shown);
    return o;
}

}  // namespace sgtest
