#pragma once
// A small scene for the community task and the advert panel: a TaskEvent with every display and
// panel it writes, a TaskEvent2 with four trees, an AddMan with six adverts and a glory panel, on
// a fake transport that answers the task scripts.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "online/AddMan.h"
#include "online/TaskEvent.h"
#include "online/TaskEvent2.h"
#include "platform/core/Engine.h"
#include "platform/net/Http.h"

namespace onlinetest {

// One task row as the server sends it.
struct TaskRow {
    int id = 7;
    int participants = 12;
    int done = 120;
    int todo = 500;
    int score = 50;
    int audio = 1;
    std::string timer = "14:30:15";
    std::string image = "https://example.org/task.png";
};
// The answer to the task list for these rows.
std::string TaskBody(const std::vector<TaskRow>& rows);

class OnlineTest : public sgtest::EngineFixture {
  public:
    void SetUp() override;
    // A fresh process on the same save folder, with the fake transport set again.
    void Restart();

    // Writes a saved value to memory and its file.
    static void Put(std::string_view name, std::string value);
    static std::optional<std::string> OnDisk(std::string_view name);

    // Opens the task scene; the task list is answered with `rows` and handed over in the next frame.
    void OpenTasks(const std::vector<TaskRow>& rows = {TaskRow{}});
    // The same with the task list answered by `body` as it is.
    void OpenTasksAnswering(std::string body);
    // A scene with nothing in it, as after leaving the city.
    void OpenOtherScene();
    // The text shown on an object of the scene, by path.
    std::string Shown(const sg::ObjectRef& obj) const;

    std::shared_ptr<sg::net::FakeTransport> net;
    TaskEvent* task = nullptr;
    TaskEvent2* forest = nullptr;
    AddMan* ads = nullptr;
    sg::GameObject* glory = nullptr;  // the glory panel with its GloryManAll
    int diverPack = 10;
};

}  // namespace onlinetest
