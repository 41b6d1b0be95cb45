#include "wordgame/StoryMan.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/ui/Image.h"
#include "scenekit/SceneUi.h"
#include "wordgame/WordGameMan.h"
#include "wordgame/WordShared.h"

SG_REGISTER(StoryMan) {
    r.Field("Level", &StoryMan::Level);
    r.Field("langNumber", &StoryMan::langNumber);
    r.Field("Bg_img", &StoryMan::Bg_img);
    r.Op("SetStoryUi", &StoryMan::SetStoryUi);
    r.Op("HideStory", &StoryMan::HideStory);
    r.Op("Fill", &StoryMan::Fill);
}

namespace {

// Entry `i` of a story list, or nothing (and a log line) when the list stops short of it.
const std::string* Entry(const std::vector<std::string>& list, int i, const char* what) {
    if (i >= 0 && i < static_cast<int>(list.size())) return &list[i];
    sg::Log::Write(std::string("word story: no ") + what + " for level " + std::to_string(i));
    return nullptr;
}

}  // namespace

void StoryMan::Start() {
    Fill();
}

void StoryMan::Fill() {
    // The chosen level itself, not the loader's field: the loader may start after this panel in
    // the same frame and still hold its start value.
    Level = WordGameMan::LevelSelected;
    langNumber = word::Language("word story");
    const std::vector<std::string>* titles = &FaStoryTitle;
    const std::vector<std::string>* texts = &FaStoryDesc;
    if (langNumber == 1) {
        titles = &EnStoryTitle;
        texts = &EnStoryDesc;
    } else if (langNumber == 2) {
        titles = &ArStoryTitle;
        texts = &ArStoryDesc;
    }
    if (const std::string* title = Entry(*titles, Level, "title")) kit::SetText(txt_Title, *title);
    if (const std::string* text = Entry(*texts, Level, "text")) kit::SetText(txt_desc, *text);
    if (const std::string* picture = Entry(Bg_img, Level, "picture")) {
        if (auto* image = img_bg ? img_bg->GetComponent<sg::Image>() : nullptr) image->sprite = *picture;
    }
}

void StoryMan::SetStoryUi() {
    Invoke(&StoryMan::HideStory, kHideAfter);
}

void StoryMan::HideStory() {
    kit::Show(StoryUiAll, false);
}
