#include "city/Enemy.h"

#include <algorithm>
#include <string>

#include "platform/base/Log.h"
#include "scenekit/SceneUi.h"

SG_REGISTER(Enemy) {
    r.Field("blood", &Enemy::blood);
    r.Field("startBlood", &Enemy::startBlood);
    r.Field("img_prog", &Enemy::img_prog);
    r.Field("man", &Enemy::man);
    r.Field("unit", &Enemy::unit);
    r.Field("wreck", &Enemy::wreck);
}

bool Enemy::TakeHit(float damage) {
    if (blood <= 0) return false;  // already down: a second shot in the same moment adds nothing
    blood -= damage;
    sg::Log::Write("ppp" + std::to_string(blood));
    if (blood > 0) {
        ShowHealth();
        return false;
    }
    kit::SetFill(img_prog, 0);
    if (man) man->EnemyDown();
    kit::Show(wreck, true);
    gameObject().SetActive(false);
    return true;
}

void Enemy::ShowHealth() {
    // A starting health of 0 would divide by zero; such an enemy shows a full bar until shot.
    const float full = std::max(startBlood, 1.0f);
    kit::SetFill(img_prog, std::clamp(blood / full, 0.0f, 1.0f));
}
