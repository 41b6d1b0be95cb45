#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

// The player's settings, the same panel in every scene: music and sound volumes, the language,
// fullscreen and vibration. Every change applies at once (the volumes to what plays, a new
// language by loading the scene again in it) and is kept in the preferences, from which the game
// restores them when it starts and as each scene opens.
//
// The panel's component also takes the player's "back" (Esc, a phone's back key): the topmost
// open popup panel of the scene closes; with none open the scene's own way back runs (to the menu),
// and a scene without one (the menu) opens this panel.
//
// A battle or a raid is settled only by its own outcome (see kit::InputHold). While one is
// fought, the back key and the settings button ask "leave the battle?" with what leaving costs
// (the battle waits meanwhile); leaving settles it as its loss. While its outcome is on screen
// the settings button is away and the back key does nothing: only the outcome's own exit goes on.
// The language, which reloads the scene, is refused with a word on the card until then.
class SettingsPanel : public sg::Component {
    SG_COMPONENT(SettingsPanel)
  public:
    sg::ObjectRef panel;  // the dimmer with the card; hidden until opened
    sg::ObjectRef musicSlider, soundSlider;
    sg::ObjectRef fullscreenButton, vibrationButton;  // their labels say on or off
    std::vector<sg::ObjectRef> languageButtons;       // Persian, English, Arabic
    sg::ObjectRef languageNotice;                     // why the language cannot change now
    sg::ObjectRef gear;                               // the settings button, where the scene has one
    sg::ObjectRef leavePanel;                         // "leave the battle?", with its cost
    sg::ObjectRef leaveCost;                          // the cost's text on it
    // The scene's way back: backTarget->backOp(backArgs). Empty for a scene with nowhere to go.
    sg::Ref<sg::Component> backTarget;
    std::string backOp;
    std::vector<std::string> backArgs;

    // Opens again on the scene loaded for a new language, so the player sees the change where
    // they made it.
    static inline bool reopenAfterLoad = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Open();
    void Close();
    bool IsOpen() const;
    // Shows the settings button unless an outcome or a panel in front (a PopupPanel) holds the
    // screen: their own buttons keep the corner. Panels call it as they open.
    void ShowGear();
    // What the player's "back" does (see the class comment).
    void Back();

    // The battle being fought (its hold's way out): asks whether to leave it, saying what that
    // costs; the battle waits while the question is up.
    void AskToLeave();
    void Stay();         // back to the battle
    void LeaveBattle();  // leaves it, settled as its loss
    void OpenFromLeave();

    void SetMusic(float volume);
    void SetSound(float volume);
    // 0 Persian, 1 English, 2 Arabic. A new language is kept and the scene loads again in it.
    void SetLanguage(int lang);
    void SetFullscreen(int on);
    void ToggleFullscreen();
    void SetVibration(int on);
    void ToggleVibration();

    // The kept settings into the running game (volumes, fullscreen, vibration); the language is
    // read by each scene as it is built. Values out of range fall back to their defaults.
    static void Restore();
    // Writes the preferences now if a change is waiting (a slider being dragged saves on release).
    void SaveIfChanged();

    static constexpr const char* kMusicPref = "music_volume";
    static constexpr const char* kSoundPref = "sound_volume";
    static constexpr const char* kFullscreenPref = "fullscreen";
    static constexpr const char* kVibrationPref = "vibration";

  private:
    void ShowValues();
    void ShowSettings();
    // The battle waits while the player decides: game time stands still.
    void Pause();
    void Resume();
    bool changed_ = false;
    std::optional<float> pausedScale_;  // the time scale the battle had before it waited
};

namespace kit {

// Adds the settings panel to a scene on a canvas of its own above the scene's, with a small
// settings button at the lower corner where lines end (unless `withButton` is false: the menu
// opens it from its menu bar). `back` and `op` (with `args`) are the scene's way back to the menu;
// none for the menu itself.
SettingsPanel& AddSettingsPanel(sg::Scene& scene, sg::Component* back = nullptr, std::string op = {},
                                std::vector<std::string> args = {}, bool withButton = true);
// "Settings" in the running game's language, for a button that opens the panel.
std::string SettingsTitle();

}  // namespace kit
