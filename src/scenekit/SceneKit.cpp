/*
 * Builds the common pieces of a scene as objects with their components already wired, and returns
 * them for the caller to fill in. The interface panels are assembled under a canvas and switched
 * off as the last step, so the caller shows them by activating the returned root. World shapes go
 * through one chain: Box and Ball call Shape, which calls Empty for the placed object and adds the
 * mesh. The reading direction is installed once for all canvases, apart from any builder call.
 */
#include "scenekit/SceneKit.h"

#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/LoadingBar.h"
#include "scenekit/MassageMan.h"
#include "scenekit/ModalPanel.h"
#include "scenekit/PopupPanel.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"

using namespace sg;

namespace {
// The engine's canvases read the direction of the interface language: fills, sliders and lists
// then run from the right in Persian and Arabic without each builder saying so.
const bool kReadingDirection = [] {
    // Only the callback is handed over here; the language is read when a canvas calls it, not
    // while statics are being initialised.
    Canvas::SetReadingDirection([] { return style::RightToLeft(); });
    return true;
}();
}  // namespace

namespace kit {

GameObject& AddCamera(Scene& scene, std::string name, Color background) {
    GameObject& cam = scene.CreateObject(std::move(name));
    CameraOn(cam, background);
    return cam;
}

Camera& CameraOn(GameObject& obj, Color background) {
    obj.tag = "MainCamera";
    auto* cam = obj.AddComponent<Camera>();
    // Only red, green and blue are passed on, so the alpha of `background` has no effect.
    cam->backgroundColor = {background.r, background.g, background.b};
    return *cam;
}

AudioSource& Sound(GameObject& obj, std::string clip, float volume) {
    auto* source = obj.AddComponent<AudioSource>();
    source->clip = std::move(clip);
    source->playOnAwake = false;
    source->volume = volume;
    return *source;
}

void EnsureClip(const std::string& name, float seconds) {
    // A clip already in the table keeps its length: asking for 2 seconds when 5 are registered
    // changes nothing.
    if (!AudioClips::Get(name)) AudioClips::Register(name, seconds);
}

// The bar must already have a UIRect. Its vertical anchors and height stay as they were.
void StretchWide(GameObject& bar) {
    auto* r = bar.GetComponent<UIRect>();
    r->anchorMin.x = 0;
    r->anchorMax.x = 1;
    // The width is added to the span between the anchors, so a leftover 740 would make the bar 740
    // units wider than its parent.
    r->sizeDelta.x = 0;
}

Image& FillBar(GameObject& parent, std::string name, Vec2 pos, Vec2 size, Color color) {
    Image& bar = ui::Picture(parent, std::move(name), pos, size, color, "bar");
    bar.fillMethod = FillMethod::Horizontal;
    bar.SetFillAmount(0);
    return bar;
}

TranslateMan* AddTextManager(Scene& scene, int sceneNumber) {
    auto* tm = scene.CreateObject("TranslateMan").AddComponent<TranslateMan>();
    tm->sceneNumber = sceneNumber;
    // The same source the labels built here use for their text and direction, so the manager and
    // the labels agree on the language.
    tm->LangType = style::Language();
    tm->faText = TextPool::Persian();
    tm->enText = TextPool::English();
    tm->arText = TextPool::Arabic();
    return tm;
}

GameObject& Popup(GameObject& canvas, std::string name, Vec2 cardSize, GameObject*& card) {
    Image& dim = ui::Backdrop(canvas, std::move(name), style::kDimmer);
    card = &ui::Picture(dim.gameObject(), "Card", {0, 0}, cardSize, style::kPanel, "panel").gameObject();
    // No button is given because the card is still empty: the name is looked up when the panel is
    // closed, so a "Close" button the caller adds later is found.
    Closable(dim.gameObject());
    Modal(dim.gameObject(), card);
    // The card stays active under the hidden dimmer, so activating the returned object shows both;
    // activating `card` alone shows nothing.
    dim.gameObject().SetActive(false);
    return dim.gameObject();
}

// The box is 96 units tall about its middle at 156, so it covers 108 to 204; the bars end at 8 +
// 84 = 92, which leaves a gap of 16.
GameObject& MessagePopup(GameObject& canvas) {
    // Just over the scenes' bottom bars (a row of buttons 84 units tall, 8 units from the edge):
    // its middle 156 units up.
    Image& box = ui::Picture(canvas, "MassageMan", {0, 156}, {740, 96}, {0.05f, 0.05f, 0.05f, 0.9f},
                             "rounded", {0.5f, 0});
    Text& text = ui::Label(box.gameObject(), "Text", "", {0, 0}, {710, 90}, style::kBodySize, style::kText,
                           style::RightToLeft());
    auto* man = box.gameObject().AddComponent<MassageMan>();
    man->delay = 3;
    man->txt_mas = &text.gameObject();
    // A message only tells: a tap where it shows goes to what is under it.
    PassPresses(box.gameObject());
    box.gameObject().SetActive(false);
    return box.gameObject();
}

GameObject& LoadingPanel(GameObject& canvas) {
    // Alpha 1, unlike the dimmer of Popup: the scene behind must not show while the next one
    // loads.
    Image& panel = ui::Backdrop(canvas, "Loading", {0.04f, 0.05f, 0.05f, 1});
    ui::Label(panel.gameObject(), "Text", style::Text(TextPool::kTextLoading), {0, 0}, {600, 80}, 40,
              style::kText, style::RightToLeft());
    // The bar under the text follows the load (see LoadingBar).
    ui::Picture(panel.gameObject(), "BarBack", {0, -80}, {520, 18}, {0.16f, 0.19f, 0.17f, 1}, "bar");
    // Shares the centre of BarBack and is 6 units smaller each way, leaving a rim of 3 all round.
    // It must be added after BarBack to be drawn over it.
    Image& fill = FillBar(panel.gameObject(), "Bar", {0, -80}, {514, 12}, style::kAccent);
    panel.gameObject().AddComponent<LoadingBar>()->fill = &fill.gameObject();
    panel.gameObject().SetActive(false);
    return panel.gameObject();
}

sg::GameObject& Empty(sg::GameObject& parent, std::string name, sg::Vec3 position) {
    sg::GameObject& o = parent.AddChild(std::move(name));
    o.localPosition = position;
    return o;
}

// Children of the returned object inherit its scale and rotation; parts that need their own
// proportions belong under an Empty instead.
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

// A size of {4, 1, 2} becomes the scale, so the faces lie 2, 0.5 and 1 units from `position`,
// which is the middle of the box and not its foot.
sg::GameObject& Box(sg::GameObject& parent, std::string name, sg::Vec3 position, sg::Vec3 size,
                    sg::Color color, sg::Vec3 euler) {
    return Shape(parent, std::move(name), sg::PrimitiveShape::Cube, position, size, color, euler);
}

sg::GameObject& Ball(sg::GameObject& parent, std::string name, sg::Vec3 position, float diameter,
                     sg::Color color) {
    return Shape(parent, std::move(name), sg::PrimitiveShape::Sphere, position,
                 {diameter, diameter, diameter}, color);
}

}  // namespace kit
