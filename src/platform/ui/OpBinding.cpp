/*
 * Runs a list of named component operations in order and logs those that cannot run instead of
 * stopping.
 */
#include "platform/ui/OpBinding.h"

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"

namespace sg {

void CallBindings(const std::vector<OpBinding>& bindings, std::string_view source,
                  const std::vector<std::string>& extraArgs) {
    // A copy: a called operation may change the list it came from.
    const std::vector<OpBinding> calls = bindings;
    for (const OpBinding& b : calls) {
        // Looked up on each turn, since an earlier call in this loop may have removed the target.
        Component* target = b.target.Get();
        if (!target) {
            Log::Write(std::string(source) + ": the target of " + b.op + " is gone");
            continue;
        }
        std::vector<std::string> args = b.args;
        // Own arguments come first: {"a"} with the extra {"0.5"} calls the operation with (a,0.5).
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        if (!target->CallOp(b.op, args)) {
            std::string list;
            for (size_t i = 0; i < args.size(); ++i) list += (i ? "," : "") + args[i];
            Log::Write(std::string(source) + ": " + target->Type().name + "." + b.op + "(" + list + ") on " +
                       target->gameObject().Path() + " failed");
        }
    }
}

}  // namespace sg
