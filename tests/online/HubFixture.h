#pragma once
// The hub scene on a scripted server: answers are set per script before the scene opens, and
// every request the hub sends is recorded.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "FixtureBits.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "online/ListNewsController.h"
#include "online/ListNewsElementsControllers.h"
#include "online/ListRanksController.h"
#include "online/OnItemClickListenerNews.h"
#include "platform/net/Http.h"

namespace sgtest {

// One operations row, with the fields a test cares about.
struct Op {
    int id = 1;
    int posX = 0;
    int posY = -1;
    int map = 0;
    int timer = 0;
    std::string taskDo = "";
    std::string title = "";
    std::string desc = "";
    int gun = 3;
    int stateP1 = 0;
    int counter = 1;
};

inline std::string OperationsBody(const std::vector<Op>& ops) {
    nlohmann::json j = nlohmann::json::object();
    for (size_t r = 0; r < ops.size(); ++r) {
        const Op& o = ops[r];
        const std::string n = std::to_string(r);
        j["arrId," + n] = o.id;
        j["arrTitle," + n] = o.title.empty() ? "op" + std::to_string(o.id) : o.title;
        j["arrDesc," + n] = o.desc;
        j["arrMabda," + n] = "from";
        j["arrMaghsad," + n] = "to";
        j["arrposX," + n] = o.posX;
        j["arrposY," + n] = o.posY;
        j["arrposZ," + n] = 2;
        j["arrDo," + n] = o.taskDo;
        j["arrGun," + n] = o.gun;
        j["arrStateP1," + n] = o.stateP1;
        j["arrStateP3," + n] = o.map;
        j["arrDate," + n] = "1404/01/01";
        j["arrCounter," + n] = o.counter;
        j["arrTimer," + n] = o.timer;
    }
    return j.dump();
}

inline std::string VowBody(const std::vector<int>& counters) {
    nlohmann::json j = nlohmann::json::object();
    for (size_t r = 0; r < counters.size(); ++r) {
        const std::string n = std::to_string(r);
        j["arrId," + n] = static_cast<int>(r);
        j["arrTitle," + n] = "vow";
        j["arrDesc," + n] = "";
        j["arrCounter," + n] = counters[r];
    }
    return j.dump();
}

// The value of a form field of a request ("" when it has none).
inline std::string FieldOf(const sg::net::HttpRequest* request, std::string_view name) {
    if (!request) return {};
    for (const auto& f : request->form)
        if (f.name == name) return f.value;
    return {};
}
inline bool HasField(const sg::net::HttpRequest* request, std::string_view name) {
    if (!request) return false;
    for (const auto& f : request->form)
        if (f.name == name) return true;
    return false;
}

class HubFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Prepare();
    }
    // A new install with the same scripted server, for a table of cases.
    void Fresh() {
        NewInstall();
        Prepare();
    }
    void Prepare() {
        net = std::make_shared<sg::net::FakeTransport>();
        sg::net::Http::SetTransport(net);
        net->AnswerBody("GetAllTasks3.php", "{}");
        net->AnswerBody("GetNazrCounter.php", "{}");
        net->AnswerBody("ZimoGetUsersRanks.php", "{}");
        net->AnswerBody("UpadeNazr.php", "{}");
        net->AnswerBody("ZimoUpdateRanks.php?", "{}");
        RegisterSceneTable();
    }

    // Opens the hub and hands it the first answers.
    void OpenHub() {
        sg::Scenes::Load(SookhtScene);
        Step();
        Step();
    }

    ListNewsController& news() { return *scene().FindComponent<ListNewsController>(true); }
    OnItemClickListenerNews& events() { return *scene().FindComponent<OnItemClickListenerNews>(true); }
    ListRanksController& ranks() { return *scene().FindComponent<ListRanksController>(true); }

    // The rows shown, in order.
    std::vector<ListNewsElementsControllers*> Rows() {
        std::vector<ListNewsElementsControllers*> rows;
        for (const auto& child : news().ContentPanel->Children())
            if (child->activeSelf() && !child->IsDestroyed())
                rows.push_back(child->GetComponent<ListNewsElementsControllers>());
        return rows;
    }

    std::shared_ptr<sg::net::FakeTransport> net;
};

}  // namespace sgtest
