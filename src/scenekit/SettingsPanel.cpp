/*
 * Builds the settings card and the leave question on one canvas, and runs the component behind
 * them. AddSettingsPanel wires buttons and sliders to the component's operations. A volume or
 * switch change goes to the running game first, then to the preferences, and raises changed_,
 * which SaveIfChanged later turns into one write; Restore carries the values the other way as a
 * scene wakes. The scene's holds decide what Open does: an outcome refuses it, a battle turns it
 * into the question. Pause and Resume share pausedScale_, so a way out of the question has to end
 * in Resume.
 */
#include "scenekit/SettingsPanel.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/device/AppShell.h"
#include "platform/device/Prefs.h"
#include "platform/device/Vibration.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpBinding.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/Icons.h"
#include "scenekit/InputHold.h"
#include "scenekit/Layout.h"
#include "scenekit/PopupPanel.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"

// The buttons made in AddSettingsPanel name their operations by these strings ("Open",
// "SetLanguage", "Stay"), so a name changed here has to change there as well.
SG_REGISTER(SettingsPanel) {
    r.Op("Open", &SettingsPanel::Open);
    r.Op("Close", &SettingsPanel::Close);
    r.Op("Back", &SettingsPanel::Back);
    r.Op("SetMusic", &SettingsPanel::SetMusic);
    r.Op("SetSound", &SettingsPanel::SetSound);
    r.Op("SetLanguage", &SettingsPanel::SetLanguage);
    r.Op("SetFullscreen", &SettingsPanel::SetFullscreen);
    r.Op("ToggleFullscreen", &SettingsPanel::ToggleFullscreen);
    r.Op("SetVibration", &SettingsPanel::SetVibration);
    r.Op("ToggleVibration", &SettingsPanel::ToggleVibration);
    r.Op("AskToLeave", &SettingsPanel::AskToLeave);
    r.Op("Stay", &SettingsPanel::Stay);
    r.Op("LeaveBattle", &SettingsPanel::LeaveBattle);
    r.Op("OpenFromLeave", &SettingsPanel::OpenFromLeave);
    r.Field("panel", &SettingsPanel::panel);
    r.Field("musicSlider", &SettingsPanel::musicSlider);
    r.Field("soundSlider", &SettingsPanel::soundSlider);
    r.Field("fullscreenButton", &SettingsPanel::fullscreenButton);
    r.Field("vibrationButton", &SettingsPanel::vibrationButton);
    r.Field("languageButtons", &SettingsPanel::languageButtons);
    r.Field("languageNotice", &SettingsPanel::languageNotice);
    r.Field("gear", &SettingsPanel::gear);
    r.Field("leavePanel", &SettingsPanel::leavePanel);
    r.Field("leaveCost", &SettingsPanel::leaveCost);
    r.Field("backOp", &SettingsPanel::backOp);
    r.Static("reopenAfterLoad", &SettingsPanel::reopenAfterLoad);
}

namespace {

// The panel's own texts, in the game's three languages.
using style::Words;
// Each entry lists Persian, English and Arabic in the order of the language ids 0, 1 and 2.
constexpr Words kTitle{"تنظیمات", "Settings", "الإعدادات"};
constexpr Words kMusic{"موسیقی", "Music", "الموسيقى"};
constexpr Words kSound{"صدا", "Sound", "الصوت"};
constexpr Words kLanguage{"زبان", "Language", "اللغة"};
constexpr Words kFullscreen{"تمام صفحه", "Fullscreen", "ملء الشاشة"};
constexpr Words kVibration{"لرزش", "Vibration", "الاهتزاز"};
constexpr Words kOn{"روشن", "On", "تشغيل"};
constexpr Words kOff{"خاموش", "Off", "إيقاف"};
constexpr Words kLanguageWaits{"زبان پس از پایان این نبرد عوض می‌شود.",
                               "The language can change once this battle is over.",
                               "يمكن تغيير اللغة بعد انتهاء هذه المعركة."};
constexpr Words kLeaveTitle{"از نبرد بیرون می‌روید؟", "Leave the battle?",
                            "هل تغادر المعركة؟"};
constexpr Words kStay{"ادامهٔ نبرد", "Keep fighting", "تابع القتال"};
constexpr Words kLeave{"بیرون رفتن", "Leave", "مغادرة"};
// Each language's name in its own script, so a player who cannot read the current one finds theirs.
constexpr const char* kLanguageNames[] = {"فارسی", "English", "العربية"};

constexpr int kCanvasOrder = 50;  // above every scene canvas (the word scene's overlay is 10)
constexpr sg::Vec2 kCardSize{700, 700};
constexpr sg::Vec2 kLeaveCardSize{720, 380};
constexpr sg::Color kLeaveColor{0.72f, 0.22f, 0.18f, 1};  // the button that costs the player
constexpr float kLabelX = -185, kControlX = 120;          // row parts, written for left to right
constexpr float kRowStep = 92;
// The settings button, in the corner where lines end: a finger's width (44 points on a phone 390
// points tall), clear of the screen's edge.
constexpr float kGearSize = 84, kGearMargin = 8;
constexpr float kTap = style::kCardTap;  // the panel's buttons

float SavedVolume(const char* key) {
    const float v = sg::Prefs::GetFloat(key, 1.0f);
    return std::isfinite(v) && v >= 0 && v <= 1 ? v : 1.0f;
}

// Switches are stored as integers, and any value but 0 counts as on. The fallback only matters
// while the key has not been written.
bool SavedSwitch(const char* key, bool fallback) {
    return sg::Prefs::GetInt(key, fallback ? 1 : 0) != 0;
}

// Null both for an empty reference and for an object without a Slider, so callers need a single
// test.
sg::Slider* SliderOf(const sg::ObjectRef& o) {
    return o ? o->GetComponent<sg::Slider>() : nullptr;
}

}  // namespace

// Fullscreen is off and vibration on until the player has chosen otherwise. Nothing here raises
// changed_, since the values come from the preferences already.
void SettingsPanel::Restore() {
    sg::AppShell::SetMusicVolume(SavedVolume(kMusicPref));
    sg::AppShell::SetSoundVolume(SavedVolume(kSoundPref));
    sg::AppShell::SetFullscreen(SavedSwitch(kFullscreenPref, false));
    sg::Vibration::SetEnabled(SavedSwitch(kVibrationPref, true));
}

void SettingsPanel::Awake() {
    Restore();
    // A back asked while no scene was there to take it belongs to none.
    while (sg::AppShell::TakeBack()) {
    }
}

// The values are shown here because the builder gives both switches the text for off, whatever
// their real state. The flag is cleared before opening, so one language change reopens the panel
// once and later scene loads start with it closed.
void SettingsPanel::Start() {
    ShowValues();
    if (reopenAfterLoad) {
        reopenAfterLoad = false;
        Open();
    }
}

void SettingsPanel::Update() {
    // The requests are taken even while a scene load is pending, but then dropped, so a back
    // pressed during the load cannot act on the scene that is going away.
    while (sg::AppShell::TakeBack())
        if (!sg::Scenes::LoadPending()) Back();
    ShowGear();
    // A slider saves once the press that drags it has ended.
    if (changed_ && !sg::Input::GetMouseButton(0)) SaveIfChanged();
    // The window may have changed the mode itself (F11): kept like a change made here.
    if (sg::AppShell::Fullscreen() != SavedSwitch(kFullscreenPref, false)) {
        // The preference is brought in line at once, which makes the test above false on the next
        // frame. The write itself follows in a later Update, once the mouse button is up, or in
        // Close or OnDestroy.
        sg::Prefs::SetInt(kFullscreenPref, sg::AppShell::Fullscreen() ? 1 : 0);
        changed_ = true;
        if (IsOpen()) ShowValues();
    }
}

namespace {
// Hooked to PopupPanel::whenOpened, so the button can give way as a panel opens instead of staying
// until the next Update.
void ShowGears(sg::Scene& scene) {
    for (SettingsPanel* settings : scene.FindComponents<SettingsPanel>(true)) settings->ShowGear();
}
// The settings listen for panels opening from the start of the process.
const bool kListening = (PopupPanel::whenOpened = &ShowGears, true);
}  // namespace

void SettingsPanel::ShowGear() {
    // Nothing live above an outcome but its own exit; and a panel in front (over its dimmer)
    // keeps the corner for its own buttons: the settings wait until it is closed.
    const bool covered =
        kit::InputHolds::Of(scene()).Any(kit::HoldKind::Outcome) || PopupPanel::Topmost(scene());
    // The active state equals `covered` exactly when it is wrong: shown while covered, or hidden
    // while free. SetActive is therefore called only on a change, although this runs every frame.
    // A scene built without the button has an empty gear and skips this.
    if (gear && gear->activeSelf() == covered) gear->SetActive(!covered);
}

// The time scale is global and outlives the scene. Without Resume, a scene closed during the
// question would leave the next one standing still at 0.
void SettingsPanel::OnDestroy() {
    Resume();
    SaveIfChanged();
}

// The setters only put values into the preferences; this does the write. Calls with nothing
// waiting cost nothing, so the ways out of the panel can all make one.
void SettingsPanel::SaveIfChanged() {
    if (!changed_) return;
    changed_ = false;
    sg::Prefs::Save();
}

bool SettingsPanel::IsOpen() const {
    return panel && panel->ActiveInHierarchy();
}

// The outcome is tested before the battle, so it wins if both holds are present and no question
// comes up over a result.
void SettingsPanel::Open() {
    const kit::InputHolds& holds = kit::InputHolds::Of(scene());
    if (holds.Any(kit::HoldKind::Outcome)) {
        sg::Log::Write("settings: the outcome on screen goes on by its own exit first");
        return;
    }
    if (holds.Any(kit::HoldKind::Battle)) {
        AskToLeave();
        return;
    }
    ShowSettings();
}

// Opens the card without looking at the holds, which is how the question can lead here during a
// battle. The notice is hidden first, so a refusal from an earlier opening does not linger.
void SettingsPanel::ShowSettings() {
    ShowValues();
    kit::Show(languageNotice, false);
    kit::Show(panel, true);
}

void SettingsPanel::Close() {
    kit::Show(panel, false);
    SaveIfChanged();
    Resume();  // opened from a battle's question: the battle goes on
}

// The latest battle hold must exist and allow leaving, or nothing is shown and time runs on. The
// cost is asked for at each opening, so the text fits the battle as it stands now.
void SettingsPanel::AskToLeave() {
    const kit::InputHold* battle = kit::InputHolds::Of(scene()).Latest(kit::HoldKind::Battle);
    if (!battle || !battle->CanLeave()) {
        sg::Log::Write("settings: no battle to leave");
        return;
    }
    kit::SetText(leaveCost, battle->LeaveCost());
    kit::Show(leavePanel, true);
    Pause();
}

void SettingsPanel::Stay() {
    kit::Show(leavePanel, false);
    Resume();
}

// Goes to ShowSettings directly because Open would see the battle and ask the question again.
// There is no Resume here: the battle keeps waiting behind the card until Close.
void SettingsPanel::OpenFromLeave() {
    kit::Show(leavePanel, false);
    ShowSettings();
}

// Both panels are hidden, whichever one the call came from. The hold is looked up again instead of
// being kept from AskToLeave; if it has gone by now, the panels still close and time still runs.
void SettingsPanel::LeaveBattle() {
    kit::Show(leavePanel, false);
    kit::Show(panel, false);
    Resume();  // the battle's own steps run from here, at its own speed
    if (kit::InputHold* battle = kit::InputHolds::Of(scene()).Latest(kit::HoldKind::Battle)) {
        sg::Log::Write("settings: the battle is left");
        battle->Leave();
    }
}

// A second call must not store again: with a scale of 1.5, the first call saves 1.5 and sets 0,
// and another save would keep that 0, leaving Resume nothing to restore but a standstill.
void SettingsPanel::Pause() {
    if (pausedScale_) return;
    pausedScale_ = sg::Time::timeScale;
    sg::Time::timeScale = 0;
}

// The test asks whether a scale was saved, not whether it is nonzero. The reset makes repeated
// calls harmless, so Close can call this even when no battle was paused.
void SettingsPanel::Resume() {
    if (!pausedScale_) return;
    sg::Time::timeScale = *pausedScale_;
    pausedScale_.reset();
}

// The order of the tests is the rule: outcome, open panel, battle, the scene's own way back, then
// the settings.
void SettingsPanel::Back() {
    const kit::InputHolds& holds = kit::InputHolds::Of(scene());
    if (holds.Any(kit::HoldKind::Outcome)) {
        sg::Log::Write("settings: back waits for the outcome's own exit");
        return;
    }
    // Tested before the battle, so a back pressed while the question is up closes that question
    // instead of asking it again.
    if (PopupPanel* top = PopupPanel::Topmost(scene())) {
        top->Close();
        return;
    }
    if (holds.Any(kit::HoldKind::Battle)) {
        AskToLeave();
        return;
    }
    // Both parts are needed. A scene with no target or no operation name falls through and opens
    // the settings.
    if (backTarget && !backOp.empty()) {
        sg::CallBindings({{backTarget, backOp, backArgs}}, "settings back");
        return;
    }
    Open();
}

// The volume is read back from the shell before it is stored, so the preference holds what the
// shell reports rather than the raw argument. A drag calls this repeatedly; the write waits for
// the release.
void SettingsPanel::SetMusic(float volume) {
    sg::AppShell::SetMusicVolume(volume);
    sg::Prefs::SetFloat(kMusicPref, sg::AppShell::MusicVolume());
    changed_ = true;
}

void SettingsPanel::SetSound(float volume) {
    sg::AppShell::SetSoundVolume(volume);
    sg::Prefs::SetFloat(kSoundPref, sg::AppShell::SoundVolume());
    changed_ = true;
}

void SettingsPanel::SetLanguage(int lang) {
    if (lang < 0 || lang > 2) {
        sg::Log::Write("settings: no language " + std::to_string(lang));
        return;
    }
    // Choosing the current language ends here, which spares the player a needless reload.
    if (lang == style::Language()) return;
    // A new language loads the scene again, which would undo a battle or its outcome.
    const kit::InputHolds& holds = kit::InputHolds::Of(scene());
    if (holds.Any(kit::HoldKind::Battle) || holds.Any(kit::HoldKind::Outcome)) {
        sg::Log::Write("settings: the language waits for the end of the battle");
        kit::Show(languageNotice, true);
        return;
    }
    // Waiting changes are written before the scene is replaced. The flag is static because this
    // component goes away with its scene, and the new scene's panel reads it in Start.
    SaveIfChanged();
    TranslateMan::ChooseLanguage(lang);
    reopenAfterLoad = true;
    sg::Scenes::Reload();
}

// Stores the requested mode. If the shell still reports another one at the next Update, the
// preference is overwritten with the real mode.
void SettingsPanel::SetFullscreen(int on) {
    sg::AppShell::SetFullscreen(on != 0);
    sg::Prefs::SetInt(kFullscreenPref, on != 0 ? 1 : 0);
    changed_ = true;
    ShowValues();
}

void SettingsPanel::ToggleFullscreen() {
    SetFullscreen(sg::AppShell::Fullscreen() ? 0 : 1);
}

void SettingsPanel::SetVibration(int on) {
    sg::Vibration::SetEnabled(on != 0);
    sg::Prefs::SetInt(kVibrationPref, on != 0 ? 1 : 0);
    changed_ = true;
    ShowValues();
}

// Flips the state the running game reports, not the stored preference; SetVibration then stores
// the result and repaints the switch.
void SettingsPanel::ToggleVibration() {
    SetVibration(sg::Vibration::Enabled() ? 0 : 1);
}

// Copies the running state onto the controls. The sliders are set without notifying, since a
// notification would call SetMusic or SetSound and mark a change nobody made.
void SettingsPanel::ShowValues() {
    const int lang = style::Language();
    if (sg::Slider* s = SliderOf(musicSlider)) s->SetValueWithoutNotify(sg::AppShell::MusicVolume());
    if (sg::Slider* s = SliderOf(soundSlider)) s->SetValueWithoutNotify(sg::AppShell::SoundVolume());
    auto onOff = [&](const sg::ObjectRef& button, bool on) {
        if (!button) return;
        kit::SetText(button.Get(), (on ? kOn : kOff).In(lang));
        if (auto* img = button->GetComponent<sg::Image>())
            img->color = on ? style::kAccent : style::kSecondary;
        if (auto* label = button->FindChild("Label"))
            if (auto* t = label->GetComponent<sg::Text>()) t->color = on ? style::kDarkText : style::kText;
    };
    onOff(fullscreenButton, sg::AppShell::Fullscreen());
    onOff(vibrationButton, sg::Vibration::Enabled());
    // The position in the list is the language id, so the builder has to add the buttons in the
    // order 0, 1, 2.
    for (size_t i = 0; i < languageButtons.size(); ++i) {
        const sg::ObjectRef& b = languageButtons[i];
        if (!b) continue;
        const bool current = static_cast<int>(i) == lang;
        if (auto* img = b->GetComponent<sg::Image>())
            img->color = current ? style::kAccent : style::kSecondary;
        if (auto* label = b->FindChild("Label"))
            if (auto* t = label->GetComponent<sg::Text>())
                t->color = current ? style::kDarkText : style::kText;
    }
}

namespace kit {

// The language is read at the call; a button already made with this text keeps it until its scene
// is built again.
std::string SettingsTitle() {
    return kTitle.In(style::Language());
}

// Everything is created and wired in one pass, and the component's references are filled as the
// parts appear. The switches get their real state only when Start runs.
SettingsPanel& AddSettingsPanel(sg::Scene& scene, sg::Component* back, std::string op,
                                std::vector<std::string> args, bool withButton) {
    using namespace sg;
    const Layout u;
    const int lang = style::Language();
    GameObject& canvas = ui::Canvas(scene, "SettingsCanvas", kCanvasOrder);
    auto* settings = canvas.AddComponent<SettingsPanel>();
    if (back && !op.empty()) {
        settings->backTarget = back;
        settings->backOp = std::move(op);
        settings->backArgs = std::move(args);
    }

    if (withButton) {
        // In the corner where lines end, below the scenes' own bars and columns.
        Button& gear = GlyphButton(canvas, "SettingsButton", {0, 0}, kGearSize, style::kSecondary,
                                   icons::kSettings, style::kText, settings, "Open");
        auto* r = gear.gameObject().GetComponent<UIRect>();
        r->anchorMin = r->anchorMax = u.Side({1, 0});
        // The offset is 84 / 2 + 8 = 50 units inward from the corner on both axes, which leaves
        // the 8-unit margin around the button.
        r->anchoredPosition = u.P(-(kGearSize / 2 + kGearMargin), kGearSize / 2 + kGearMargin);
        settings->gear = &gear.gameObject();
    }

    // Popup returns the dimmer and hands the card back through its last argument. The dimmer is
    // kept as the panel, so hiding it takes the card along.
    GameObject* card = nullptr;
    GameObject& dim = Popup(canvas, "Settings", kCardSize, card);
    settings->panel = &dim;
    u.Caption(*card, "Title", kTitle.In(lang), {0, 314}, {600, 80}, 44, style::kAccent);
    Text& notice =
        u.Caption(*card, "LanguageNotice", kLanguageWaits.In(lang), {0, 255}, {660, 40}, 22, style::kHint);
    notice.gameObject().SetActive(false);
    settings->languageNotice = &notice.gameObject();

    float y = 190;
    // Each call places a row and moves y down for the next, so the order of the calls is the order
    // on the card. The centres are 190, 98, 6, -86 and -178; rows 84 high with a step of 92 leave
    // 8 between them.
    auto row = [&](const char* name, const Words& label) -> GameObject& {
        GameObject& r = ui::Box(*card, name, {0, y}, {kCardSize.x - 40, kRowStep - 8});
        u.Caption(r, "Caption", label.In(lang), u.P(kLabelX, 0), {240, 56}, style::kBodySize, style::kText,
                  u.Lead());
        y -= kRowStep;
        return r;
    };
    // The setter comes in as a member pointer, so both volumes share this code. The track also
    // fills from the right in right-to-left languages.
    auto slider = [&](GameObject& r, void (SettingsPanel::*set)(float)) -> GameObject& {
        GameObject& track = ui::Box(r, "Slider", u.P(kControlX, 0), {300, kTap});
        auto* s = track.AddComponent<Slider>();
        s->direction = u.rtl ? SliderDirection::RightToLeft : SliderDirection::LeftToRight;
        s->onValueChangedFn.push_back([settings, set](float v) { (settings->*set)(v); });
        return track;
    };
    settings->musicSlider = &slider(row("Music", kMusic), &SettingsPanel::SetMusic);
    settings->soundSlider = &slider(row("Sound", kSound), &SettingsPanel::SetSound);

    GameObject& language = row("Language", kLanguage);
    // Written for left to right, the centres are 8, 120 and 232; buttons 104 wide then stand 8
    // apart. The id travels as text in the binding's argument and reaches SetLanguage as an int.
    for (int i = 0; i < 3; ++i) {
        Button& b = ui::ButtonWithLabel(language, std::string("Lang") + TranslateMan::LanguageCode(i),
                                        kLanguageNames[i], u.P(kControlX + (i - 1) * 112.0f, 0), {104, kTap},
                                        style::kSecondary, 22, style::kText, u.rtl, settings, "SetLanguage",
                                        {std::to_string(i)});
        settings->languageButtons.push_back(&b.gameObject());
    }
    settings->fullscreenButton =
        &u.Press(row("Fullscreen", kFullscreen), "Switch", kOff.In(lang), u.P(kControlX, 0), {180, kTap},
                 style::kSecondary, 24, settings, "ToggleFullscreen")
             .gameObject();
    settings->vibrationButton =
        &u.Press(row("Vibration", kVibration), "Switch", kOff.In(lang), u.P(kControlX, 0), {180, kTap},
                 style::kSecondary, 24, settings, "ToggleVibration")
             .gameObject();

    Button& close = u.Press(*card, "Close", icons::Before(icons::kClose, style::Text(TextPool::kLabelClose)),
                            {0, -290}, {240, kTap}, style::kAccent, 26, settings, "Close");
    dim.GetComponent<PopupPanel>()->closeButton = &close.gameObject();

    // The question a battle asks before the player leaves it; back (and its first button) stays.
    GameObject* leaveCard = nullptr;
    // Three buttons share the 720-wide card: centres at -225, 0 and 225 with widths 210, 200 and
    // 210 leave gaps of 20 and stay within 330 of the middle.
    GameObject& leave = Popup(canvas, "LeaveBattle", kLeaveCardSize, leaveCard);
    u.Caption(*leaveCard, "Title", kLeaveTitle.In(lang), {0, 130}, {660, 72}, 40, style::kAccent);
    // Left empty here because the cost is known only once there is a battle; AskToLeave fills it
    // in.
    settings->leaveCost =
        &u.Caption(*leaveCard, "Cost", "", {0, 35}, {660, 110}, style::kBodySize, style::kText).gameObject();
    Button& stay = u.Press(*leaveCard, "Stay", kStay.In(lang), u.P(-225, -120), {210, kTap}, style::kAccent,
                           24, settings, "Stay");
    u.Press(*leaveCard, "Settings", icons::Before(icons::kSettings, kTitle.In(lang)), u.P(0, -120),
            {200, kTap}, style::kSecondary, 24, settings, "OpenFromLeave");
    u.Press(*leaveCard, "Leave", kLeave.In(lang), u.P(225, -120), {210, kTap}, kLeaveColor, 24, settings,
            "LeaveBattle");
    leave.GetComponent<PopupPanel>()->closeButton = &stay.gameObject();
    settings->leavePanel = &leave;
    return *settings;
}

}  // namespace kit
