#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace sg {

// A UI event's call of a named operation on a component, with fixed text arguments (what a
// button's onClick list holds).
struct OpBinding {
    Ref<Component> target;
    std::string op;
    std::vector<std::string> args;
};

// Calls each binding in order, with `extraArgs` after its own. A binding whose target is gone or
// whose call fails gets a log line naming `source` (e.g. "button /Canvas/Play onClick"); the rest
// still run.
void CallBindings(const std::vector<OpBinding>& bindings, std::string_view source,
                  const std::vector<std::string>& extraArgs = {});

}  // namespace sg
