/*
 * Settles which language the game runs in and puts that language's texts on a scene's labels. A
 * stored player choice wins over the "lang" setting, and Persian is the last resort. Start must
 * run before PoolText serves the chosen list: it copies one of the three language lists into
 * poolText, and both the fixed labels and later lookups read from there. Unknown language values
 * are logged once each through a shared set.
 */
#include "scenekit/TranslateMan.h"

#include <set>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/device/Prefs.h"
#include "platform/device/Settings.h"
#include "platform/ui/Text.h"
#include "scenekit/SceneRequest.h"
#include "scenekit/TextPool.h"

SG_REGISTER(TranslateMan) {
    r.Op("Opinshop", &TranslateMan::Opinshop);
    r.Field("sceneNumber", &TranslateMan::sceneNumber);
    r.Field("LangType", &TranslateMan::LangType);
    r.Field("poolText", &TranslateMan::poolText);
    r.Static("LangTypes", &TranslateMan::LangTypes);
}

namespace {
// The bad language values already reported. Every label asks for the language as it is built, so
// without this one bad setting would be reported a hundred times a scene.
std::set<std::string>& ReportedLanguages() {
    static std::set<std::string> reported;
    return reported;
}
// The initialiser runs for its side effect, registering the reset; once the set is cleared, a bad
// value is logged again.
const bool kRegistered = [] {
    sg::RegisterProcessReset([] { ReportedLanguages().clear(); });
    return true;
}();
}  // namespace

namespace {
// Matching is exact and case-sensitive: "en" and "1" both give 1, while "EN" or an empty string
// gives -1.
int LanguageNumber(const std::string& lang) {
    if (lang == "fa" || lang == "0") return 0;
    if (lang == "en" || lang == "1") return 1;
    if (lang == "ar" || lang == "2") return 2;
    return -1;
}
}  // namespace

int TranslateMan::ChosenLanguage() {
    if (!sg::Prefs::HasKey(kLanguagePref)) return -1;
    const std::string chosen = sg::Prefs::GetString(kLanguagePref);
    const int n = LanguageNumber(chosen);
    // The "pref:" prefix keeps the two sources apart, so a bad preference "xx" doesn't silence the
    // report of a bad setting "xx".
    if (n < 0 && ReportedLanguages().insert("pref:" + chosen).second)
        sg::Log::Write("preferences: unknown language " + chosen + "; using the build's language");
    return n;
}

void TranslateMan::ChooseLanguage(int lang) {
    if (lang < 0 || lang > 2) {
        // Removing the key, rather than storing a marker, makes ChosenLanguage return -1 at its
        // HasKey check.
        sg::Prefs::DeleteKey(kLanguagePref);
    } else {
        sg::Prefs::SetString(kLanguagePref, LanguageCode(lang));
    }
    sg::Prefs::Save();
}

const char* TranslateMan::LanguageCode(int lang) {
    return lang == 1 ? "en" : lang == 2 ? "ar" : "fa";
}

int TranslateMan::BuildLanguage() {
    const int chosen = ChosenLanguage();
    if (chosen >= 0) return chosen;
    std::string lang = sg::Settings::Get("lang");
    const int n = LanguageNumber(lang);
    if (n >= 0) return n;
    if (ReportedLanguages().insert(lang).second)
        sg::Log::Write("settings: unknown language " + lang + "; using fa");
    return 0;
}

void TranslateMan::Start() {
    LangTypes = LangType;
    if (LangType == 0)
        poolText = faText;
    else if (LangType == 1)
        poolText = enText;
    else if (LangType == 2)
        poolText = arText;
    // Any other number keeps the list the scene gave.

    for (const TextPool::LabelSlot& slot : TextPool::FixedLabels(sceneNumber)) {
        // With 20 objects in allTexts, slot 19 is the last one looked up; slot 20 becomes null and
        // is logged below.
        sg::GameObject* label =
            slot.label < static_cast<int>(allTexts.size()) ? allTexts[slot.label].Get() : nullptr;
        auto* text = label ? label->GetComponent<sg::Text>() : nullptr;
        if (!text) {
            // A scene with fewer labels than its table: skip the write, and say so.
            sg::Log::Write("no label " + std::to_string(slot.label) + " for scene texts " +
                           std::to_string(sceneNumber));
            continue;
        }
        text->text = PoolText(slot.pool);
    }
}

void TranslateMan::Opinshop() {
    kit::RequestScene(kit::SceneRequest::Store);
}

std::string TranslateMan::PoolText(int id) const {
    // The bound is the loaded list's own size, so an empty poolText turns every id into a logged,
    // empty text.
    if (id < 0 || id >= static_cast<int>(poolText.size())) {
        sg::Log::Write("no pool text " + std::to_string(id));
        return {};
    }
    return poolText[id];
}
