#pragma once
// Small builders for the objects of test fixtures.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "state/SaveAndLoad.h"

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

// What a saved value's file holds (absent when there is no file), leaving memory as it was.
inline std::optional<std::string> SavedOnDisk(std::string_view name) {
    std::optional<std::string>* v = SaveAndLoad::Find(name);
    if (!v) return std::nullopt;
    std::optional<std::string> kept = *v;
    v->reset();
    SaveAndLoad::LoadByName(name);
    std::optional<std::string> disk = *v;
    *v = kept;
    return disk;
}

}  // namespace sgtest
