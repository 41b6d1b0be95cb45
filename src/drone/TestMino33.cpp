/*
 * Loads the requested scene behind the loading panel once its index is in range and has a name in
 * the scene table.
 */
#include "drone/TestMino33.h"

#include "platform/base/Log.h"
#include "scenekit/SceneLink.h"

SG_REGISTER(TestMino33) {
    r.Field("gg_loading", &TestMino33::gg_loading);
    r.Op("Tst", &TestMino33::Tst);
}

void TestMino33::Tst(int a) {
    if (a < 0 || a >= sg::Scenes::Count() || sg::Scenes::NameOf(a).empty()) {
        sg::Log::Write("scene " + std::to_string(a) + " is not in the scene table");
        return;
    }
    LoadBehindPanel(gg_loading, a);
}
