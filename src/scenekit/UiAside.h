#pragma once
#include <vector>

#include "platform/core/Engine.h"

namespace kit {

// Puts a scene's interface out of the way of something that takes the whole screen (a raid, a
// full-screen small game) and brings back exactly what it put away: what was hidden already
// stays hidden, and nothing that another step showed in the meantime is touched.
class UiAside {
  public:
    // Hides every shown child of each of `canvases`, and each shown object of `objects`, except
    // those in `keep` (the view that takes the screen, and what stays with it). Asked again
    // while the interface is put away, it keeps what it put away the first time.
    void Hide(const std::vector<sg::ObjectRef>& canvases, const std::vector<const sg::GameObject*>& keep = {},
              const std::vector<sg::ObjectRef>& objects = {});
    // Shows again what Hide put away (an object gone since is skipped).
    void Restore();
    bool Aside() const { return aside_; }

  private:
    void Put(sg::GameObject* obj);
    std::vector<sg::ObjectRef> hidden_;
    bool aside_ = false;
};

}  // namespace kit
