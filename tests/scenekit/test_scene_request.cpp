// The shared kit asks for scene changes by what they are for; navigation answers with the index.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EngineFixture.h"
#include "navigation/SceneIndex.h"
#include "scenekit/SceneRequest.h"
#include "scenekit/TranslateMan.h"

using namespace sg;

namespace {

class SceneRequestTest : public sgtest::EngineFixture {
  protected:
    // A scene of its own at the store's index, so the test sees the load land there.
    void SetUp() override {
        EngineFixture::SetUp();
        Scenes::Register(StoreScene, "StoreScene", [](Scene&) {});
    }
};

// The text manager's store button, present in every scene, opens the shop.
TEST_F(SceneRequestTest, TheTextManagersStoreButtonOpensTheShop) {
    StartScene([](Scene& s) { s.CreateObject("Texts").AddComponent<TranslateMan>(); });
    scene().FindComponent<TranslateMan>()->Opinshop();
    EXPECT_TRUE(Scenes::LoadPending());
    Step();
    EXPECT_EQ(Scenes::ActiveIndex(), StoreScene);
    EXPECT_TRUE(Log::Lines().empty());
}

// A program without navigation's answer keeps its scene and says why.
TEST_F(SceneRequestTest, ARequestNobodyAnswersLoadsNothingAndSaysSo) {
    StartScene([](Scene&) {});
    for (kit::SceneAnswer answer :
         {kit::SceneAnswer{nullptr}, kit::SceneAnswer{[](kit::SceneRequest) { return -1; }}}) {
        const kit::SceneAnswer navigation = kit::AnswerSceneRequests(answer);
        kit::RequestScene(kit::SceneRequest::Store);
        kit::AnswerSceneRequests(navigation);
        EXPECT_FALSE(Scenes::LoadPending());
    }
    const auto lines = Log::Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "no scene answers the request for the store"), 2);
    Step();
    EXPECT_EQ(Scenes::ActiveIndex(), kTestScene);
}

}  // namespace
