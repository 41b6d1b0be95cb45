#pragma once
#include <vector>

#include "platform/core/GameObject.h"

namespace sg::physics {

// Remembers the local transforms of an object and its parents, so that a placement worked out
// from them needs working out again only when one of them changed (or the parent did).
class TransformWatch {
  public:
    // True when nothing changed since the last call; otherwise records the current values.
    bool Unchanged(const GameObject& o) {
        size_t i = 0;
        bool same = true;
        for (const GameObject* g = &o; g; g = g->Parent(), ++i) {
            if (same && i < chain_.size()) {
                const Entry& e = chain_[i];
                if (e.object == g && e.position == g->localPosition && e.rotation == g->localRotation &&
                    e.scale == g->localScale)
                    continue;
            }
            same = false;
            if (i >= chain_.size()) chain_.resize(i + 1);
            chain_[i] = {g, g->localPosition, g->localRotation, g->localScale};
        }
        if (i != chain_.size()) {
            chain_.resize(i);
            same = false;
        }
        return same;
    }
    void Forget() { chain_.clear(); }

  private:
    struct Entry {
        const GameObject* object;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::vector<Entry> chain_;
};

}  // namespace sg::physics
