#include "scenekit/SceneStyle.h"

#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"

namespace style {

int Language() {
    return TranslateMan::BuildLanguage();
}
bool RightToLeft() {
    return Language() != TextPool::kEnglish;
}

std::string Text(int id) {
    const auto& pool = TextPool::ForLanguage(Language());
    return id >= 0 && id < static_cast<int>(pool.size()) ? pool[id] : std::string();
}

}  // namespace style
