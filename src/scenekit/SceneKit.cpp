#include "scenekit/SceneKit.h"

#include "scenekit/MassageMan.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"
#include "platform/media/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

using namespace sg;

namespace kit {

GameObject& AddCamera(Scene& scene, std::string name) {
    GameObject& cam = scene.CreateObject(std::move(name));
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>()->backgroundColor = {style::kBackground.r, style::kBackground.g,
                                                   style::kBackground.b};
    return cam;
}

TranslateMan* AddTextManager(Scene& scene, int sceneNumber) {
    auto* tm = scene.CreateObject("TranslateMan").AddComponent<TranslateMan>();
    tm->sceneNumber = sceneNumber;
    tm->LangType = style::Language();
    tm->faText = TextPool::Persian();
    tm->enText = TextPool::English();
    tm->arText = TextPool::Arabic();
    return tm;
}

GameObject& Popup(GameObject& canvas, std::string name, Vec2 cardSize, GameObject*& card) {
    Image& dim = ui::Backdrop(canvas, std::move(name), style::kDimmer);
    card = &ui::Picture(dim.gameObject(), "Card", {0, 0}, cardSize, style::kPanel, "panel").gameObject();
    dim.gameObject().SetActive(false);
    return dim.gameObject();
}

GameObject& MessagePopup(GameObject& canvas) {
    Image& box = ui::Picture(canvas, "MassageMan", {0, 90}, {760, 84}, {0.05f, 0.05f, 0.05f, 0.9f}, "rounded",
                             {0.5f, 0});
    Text& text = ui::Label(box.gameObject(), "Text", "", {0, 0}, {730, 76}, style::kBodySize, style::kText,
                           style::RightToLeft());
    auto* man = box.gameObject().AddComponent<MassageMan>();
    man->delay = 3;
    man->txt_mas = &text.gameObject();
    box.gameObject().SetActive(false);
    return box.gameObject();
}

GameObject& LoadingPanel(GameObject& canvas) {
    Image& panel = ui::Backdrop(canvas, "Loading", {0.04f, 0.05f, 0.05f, 1});
    ui::Label(panel.gameObject(), "Text", style::Text(TextPool::kTextLoading), {0, 0}, {600, 80}, 40,
              style::kText, style::RightToLeft());
    panel.gameObject().SetActive(false);
    return panel.gameObject();
}

sg::GameObject& Empty(sg::GameObject& parent, std::string name, sg::Vec3 position) {
    sg::GameObject& o = parent.AddChild(std::move(name));
    o.localPosition = position;
    return o;
}

sg::GameObject& Shape(sg::GameObject& parent, std::string name, sg::PrimitiveShape shape, sg::Vec3 position,
                      sg::Vec3 scale, sg::Color color, sg::Vec3 euler) {
    sg::GameObject& o = Empty(parent, std::move(name), position);
    o.localScale = scale;
    o.localRotation = sg::Quat::Euler(euler);
    auto* mesh = o.AddComponent<sg::MeshRenderer>();
    mesh->shape = shape;
    mesh->color = color;
    return o;
}

}  // namespace kit
