#include "Runner.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Clock.h"
#include "platform/base/Log.h"
#include "platform/device/Prefs.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UI.h"
#include "state/SaveAndLoad.h"

namespace sim {
namespace {

bool ParseInt(const std::string& s, int& v) {
    return sg::FieldCodec<int>::FromText(s, v);
}
bool ParseFloat(const std::string& s, float& v) {
    return sg::FieldCodec<float>::FromText(s, v) && std::isfinite(v);
}

std::string Join(const std::vector<std::string>& words, size_t from) {
    std::string out;
    for (size_t i = from; i < words.size(); ++i) out += (i > from ? " " : "") + words[i];
    return out;
}

// A value reference: a field of a component (or a static of a type), maybe one list element.
struct ValueRef {
    sg::Component* component = nullptr;  // null for statics
    const sg::FieldInfo* field = nullptr;
    bool indexed = false;
    size_t index = 0;
};

// "Type" or "/Path:Type" to a component of the running scene.
bool FindComponent(const std::string& where, sg::Component*& comp, const sg::TypeInfo*& type,
                   std::string& error) {
    sg::Scene* scene = sg::Engine::CurrentScene();
    std::string typeName = where;
    sg::GameObject* on = nullptr;
    if (!where.empty() && where[0] == '/') {
        size_t colon = where.find(':');
        if (colon == std::string::npos) return error = "expected /Path:Type in " + where, false;
        typeName = where.substr(colon + 1);
        on = scene ? scene->FindPath(where.substr(0, colon)) : nullptr;
        if (!on) return error = "no object " + where.substr(0, colon), false;
    }
    type = sg::TypeInfo::Find(typeName);
    if (!type) return error = "unknown type " + typeName, false;
    comp = nullptr;
    if (on)
        comp = on->GetComponentByType(*type);
    else if (scene)
        comp = scene->FindComponentByType(*type, false) ? scene->FindComponentByType(*type, false)
                                                        : scene->FindComponentByType(*type, true);
    return true;
}

bool ResolveValue(const std::string& ref, ValueRef& out, std::string& error) {
    std::string body = ref;
    size_t bracket = body.find('[');
    if (bracket != std::string::npos) {
        if (body.back() != ']') return error = "bad index in " + ref, false;
        int i;
        if (!ParseInt(body.substr(bracket + 1, body.size() - bracket - 2), i) || i < 0)
            return error = "bad index in " + ref, false;
        out.indexed = true;
        out.index = static_cast<size_t>(i);
        body = body.substr(0, bracket);
    }
    size_t dot = body.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == body.size())
        return error = "expected Type.field in " + ref, false;
    const sg::TypeInfo* type = nullptr;
    if (!FindComponent(body.substr(0, dot), out.component, type, error)) return false;
    out.field = type->FindField(body.substr(dot + 1));
    if (!out.field) return error = type->name + " has no field " + body.substr(dot + 1), false;
    if (!out.field->isStatic && !out.component) return error = "no " + type->name + " in the scene", false;
    if (out.indexed && !out.field->getAt) return error = out.field->name + " is not a list", false;
    return true;
}

sg::GameObject* FindObject(const std::string& path) {
    sg::Scene* scene = sg::Engine::CurrentScene();
    return scene ? scene->FindPath(path) : nullptr;
}

}  // namespace

bool SplitWords(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    std::string cur;
    bool inWord = false, quoted = false;
    for (char ch : line) {
        if (quoted) {
            if (ch == '"')
                quoted = false;
            else
                cur += ch;
        } else if (ch == '"') {
            quoted = inWord = true;
        } else if (ch == '#') {
            break;
        } else if (ch == ' ' || ch == '\t' || ch == '\r') {
            if (inWord) words.push_back(cur), cur.clear(), inWord = false;
        } else {
            cur += ch;
            inWord = true;
        }
    }
    if (quoted) return false;
    if (inWord) words.push_back(cur);
    return true;
}

Runner::Runner(std::ostream& out, Options options) : out_(out), options_(options) {
    sg::Log::SetSink([this](const std::string& line) { out_ << "log: " << line << "\n"; });
}

Runner::~Runner() {
    sg::Log::SetSink({});
}

void Runner::Advance(int frames) {
    for (int i = 0; i < frames; ++i) sg::Engine::Frame(options_.dt);
}

bool Runner::RunScript(std::istream& script) {
    bool ok = true;
    std::string line;
    int number = 0;
    while (std::getline(script, line)) ok = RunLine(line, ++number) && ok;
    out_.flush();
    return ok;
}

bool Runner::RunLine(const std::string& line, int lineNumber) {
    std::vector<std::string> words;
    std::string error;
    bool ok = SplitWords(line, words) ? (words.empty() || Execute(words, error))
                                      : (error = "unclosed quote", false);
    if (!ok) out_ << "error: line " << lineNumber << ": " << error << "\n";
    return ok;
}

bool Runner::ScreenPointOfRef(const std::string& ref, sg::Vec2& px, std::string& error) {
    sg::GameObject* obj = FindObject(ref);
    if (!obj) return error = "no object " + ref, false;
    if (!sg::UI::TryScreenPointOf(*obj, px)) return error = ref + " is not on the screen", false;
    return true;
}

bool Runner::Execute(const std::vector<std::string>& w, std::string& error) {
    const std::string& cmd = w[0];
    auto need = [&](size_t n, const char* usage) {
        if (w.size() == n) return true;
        error = std::string("usage: ") + usage;
        return false;
    };

    if (cmd == "load") {
        if (!need(2, "load N")) return false;
        int index;
        if (ParseInt(w[1], index)) {
            if (sg::Scenes::NameOf(index).empty()) return error = "no scene " + w[1], false;
            sg::Scenes::Load(index);
        } else {
            if (sg::Scenes::IndexOf(w[1]) < 0) return error = "no scene " + w[1], false;
            sg::Scenes::Load(w[1]);
        }
        return true;
    }
    if (cmd == "run") {
        float s;
        if (!need(2, "run SECONDS")) return false;
        if (!ParseFloat(w[1], s) || s < 0) return error = "bad seconds " + w[1], false;
        Advance(static_cast<int>(std::lround(s / options_.dt)));
        return true;
    }
    if (cmd == "frames") {
        int n;
        if (!need(2, "frames N")) return false;
        if (!ParseInt(w[1], n) || n < 0) return error = "bad frame count " + w[1], false;
        Advance(n);
        return true;
    }
    if (cmd == "clock") {
        if (!need(2, "clock YYYY-MM-DDTHH:MM[:SS]")) return false;
        auto t = sg::Clock::Parse(w[1]);
        if (!t) return error = "bad time " + w[1], false;
        sg::Clock::Set(*t);
        return true;
    }
    if (cmd == "call") {
        if (w.size() < 2) return error = "usage: call Type.Op [ARG...]", false;
        size_t dot = w[1].rfind('.');
        if (dot == std::string::npos) return error = "expected Type.Op in " + w[1], false;
        sg::Component* comp = nullptr;
        const sg::TypeInfo* type = nullptr;
        if (!FindComponent(w[1].substr(0, dot), comp, type, error)) return false;
        std::string opName = w[1].substr(dot + 1);
        const sg::OpInfo* op = type->FindOp(opName);
        if (!op) return error = type->name + " has no operation " + opName, false;
        if (!comp) return error = "no " + type->name + " in the scene", false;
        std::vector<std::string> args(w.begin() + 2, w.end());
        if (!op->call(comp, args)) return error = "bad arguments for " + w[1], false;
        return true;
    }
    if (cmd == "get") {
        if (!need(2, "get REF")) return false;
        ValueRef ref;
        if (!ResolveValue(w[1], ref, error)) return false;
        std::string value;
        if (ref.indexed) {
            auto v = ref.field->getAt(ref.component, ref.index);
            if (!v) return error = "index out of range in " + w[1], false;
            value = *v;
        } else {
            value = ref.field->get(ref.component);
        }
        out_ << w[1] << " = " << value << "\n";
        return true;
    }
    if (cmd == "set") {
        if (w.size() < 3) return error = "usage: set REF VALUE", false;
        ValueRef ref;
        if (!ResolveValue(w[1], ref, error)) return false;
        std::string value = Join(w, 2);
        bool ok = ref.indexed ? ref.field->setAt(ref.component, ref.index, value)
                              : ref.field->set(ref.component, value);
        if (!ok) return error = "cannot set " + w[1] + " to " + value, false;
        return true;
    }
    if (cmd == "active") {
        if (!need(2, "active REF")) return false;
        sg::GameObject* obj = FindObject(w[1]);
        if (!obj) return error = "no object " + w[1], false;
        out_ << w[1] << (obj->ActiveInHierarchy() ? " active" : " inactive") << "\n";
        return true;
    }
    if (cmd == "tap") {
        if (!need(2, "tap REF")) return false;
        sg::Vec2 px;
        if (!ScreenPointOfRef(w[1], px, error)) return false;
        sg::HeadlessInput::PointerDown(px);
        Advance(1);
        sg::HeadlessInput::PointerUp();
        Advance(1);
        return true;
    }
    if (cmd == "click") {
        if (!need(2, "click REF")) return false;
        sg::GameObject* obj = FindObject(w[1]);
        if (!obj) return error = "no object " + w[1], false;
        auto* button = obj->GetComponent<sg::Button>();
        if (!button) return error = w[1] + " is not a button", false;
        if (!button->Click()) return error = w[1] + " cannot be clicked (hidden or not interactable)", false;
        return true;
    }
    if (cmd == "down" || cmd == "move") {
        sg::Vec2 px;
        if (w.size() == 2 && !w[1].empty() && w[1][0] == '@') {
            if (!ScreenPointOfRef(w[1].substr(1), px, error)) return false;
        } else if (w.size() == 3) {
            if (!ParseFloat(w[1], px.x) || !ParseFloat(w[2], px.y)) return error = "bad point", false;
        } else {
            return error = "usage: " + cmd + " X Y | " + cmd + " @REF", false;
        }
        if (cmd == "down")
            sg::HeadlessInput::PointerDown(px);
        else
            sg::HeadlessInput::PointerMove(px);
        return true;
    }
    if (cmd == "up") {
        if (!need(1, "up")) return false;
        sg::HeadlessInput::PointerUp();
        return true;
    }
    if (cmd == "touch") {
        if (!need(5, "touch ID began|moved|ended X Y")) return false;
        int id;
        sg::Vec2 px;
        if (!ParseInt(w[1], id) || id < 0) return error = "bad touch id " + w[1], false;
        if (!ParseFloat(w[3], px.x) || !ParseFloat(w[4], px.y)) return error = "bad point", false;
        sg::TouchPhase phase;
        if (w[2] == "began")
            phase = sg::TouchPhase::Began;
        else if (w[2] == "moved")
            phase = sg::TouchPhase::Moved;
        else if (w[2] == "ended")
            phase = sg::TouchPhase::Ended;
        else
            return error = "bad touch phase " + w[2], false;
        sg::HeadlessInput::TouchEvent(id, phase, px);
        return true;
    }
    if (cmd == "saved") {
        if (w.size() < 2) return error = "usage: saved NAME [= TEXT]", false;
        std::optional<std::string>* value = SaveAndLoad::Find(w[1]);
        if (!value) return error = "no saved value " + w[1], false;
        if (w.size() == 2) {
            if (!*value)
                out_ << w[1] << " absent\n";
            else if ((*value)->empty())
                out_ << w[1] << " empty\n";
            else
                out_ << w[1] << " = " << **value << "\n";
            return true;
        }
        if (w[2] != "=") return error = "usage: saved NAME = TEXT", false;
        *value = Join(w, 3);
        return true;
    }
    if (cmd == "save" || cmd == "loadsaved") {
        if (!need(2, "save NAME | loadsaved NAME")) return false;
        if (!SaveAndLoad::Find(w[1])) return error = "no saved value " + w[1], false;
        bool ok = cmd == "save" ? SaveAndLoad::SaveByName(w[1]) : SaveAndLoad::LoadByName(w[1]);
        if (!ok && cmd == "save") return error = "could not save " + w[1], false;
        return true;
    }
    if (cmd == "pref") {
        if (w.size() == 2) {
            if (!sg::Prefs::HasKey(w[1]))
                out_ << "pref " << w[1] << " absent\n";
            else
                out_ << "pref " << w[1] << " = " << sg::Prefs::GetText(w[1]) << "\n";
            return true;
        }
        if (w.size() < 4 || w[2] != "=") return error = "usage: pref KEY | pref KEY = VALUE", false;
        std::string value = Join(w, 3);
        int i;
        float f;
        if (ParseInt(value, i))
            sg::Prefs::SetInt(w[1], i);
        else if (ParseFloat(value, f))
            sg::Prefs::SetFloat(w[1], f);
        else
            sg::Prefs::SetString(w[1], value);
        sg::Prefs::Save();
        return true;
    }
    if (cmd == "count") {
        if (!need(2, "count Type")) return false;
        const sg::TypeInfo* type = sg::TypeInfo::Find(w[1]);
        if (!type) return error = "unknown type " + w[1], false;
        sg::Scene* scene = sg::Engine::CurrentScene();
        out_ << "count " << w[1] << " = " << (scene ? scene->CountComponents(*type) : 0) << "\n";
        return true;
    }
    if (cmd == "levels") {
        if (!need(2, "levels LANG")) return false;
        if (!levelTable) return error = "no level tables", false;
        return levelTable(w[1], out_, error);
    }
    error = "unknown command " + cmd;
    return false;
}

}  // namespace sim
