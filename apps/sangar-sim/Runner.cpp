/*
 * Runs a text script against the headless game: each line is split into words, its command is
 * looked up in one constant table, the number of arguments is checked, and a plain function
 * carries it out. That function gets a single Call holding the words, the output, the frame time
 * and the error text, and reports failure by filling the text and returning false. Objects,
 * components and fields are looked up in the current scene when the line runs, so no line depends
 * on something an earlier one found. Time moves only in handlers that call Advance; the others
 * leave their effect for a later line's frames to play out.
 */
#include "Runner.h"

#include <algorithm>
#include <chrono>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>
#include <thread>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Clock.h"
#include "platform/device/Prefs.h"
#include "platform/device/Screen.h"
#include "platform/device/Settings.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/input/Input.h"
#include "platform/net/Http.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutAudit.h"
#include "platform/ui/UI.h"
#include "scenekit/TranslateMan.h"
#include "state/SaveAndLoad.h"
#include "state/SaveJournal.h"

namespace sim {
namespace {

// Words are joined with one space, so wider gaps in the script line survive only inside quotes.
// Join({"set", "A.b", "x", "y"}, 2) gives "x y", and a `from` at or past the end gives an empty
// string.
std::string Join(const std::vector<std::string>& words, size_t from) {
    std::string out;
    for (size_t i = from; i < words.size(); ++i) out += (i > from ? " " : "") + words[i];
    return out;
}

// A value reference: a field of a component (or a static of a type), maybe one list element.
struct ValueRef {
    sg::Component* component = nullptr;  // null for statics
    const sg::FieldInfo* field = nullptr;
    // When set, values go through the field's getAt and setAt with `index`; otherwise get and set
    // take the field as a whole.
    bool indexed = false;
    size_t index = 0;
};

// "Type" or "/Path:Type" to a component of the running scene.
bool FindComponent(const std::string& where, sg::Component*& comp, const sg::TypeInfo*& type,
                   std::string& error) {
    // Having no scene is not an error by itself: a bare type name still resolves, with a null
    // component, because a static can be reached without one.
    sg::Scene* scene = sg::Engine::CurrentScene();
    std::string typeName = where;
    sg::GameObject* on = nullptr;
    if (!where.empty() && where[0] == '/') {
        size_t colon = where.find(':');
        // The comma operator stores the text first and then yields false, so one statement both
        // explains and fails. The same form recurs in the functions below.
        if (colon == std::string::npos) return error = "expected /Path:Type in " + where, false;
        typeName = where.substr(colon + 1);
        on = scene ? scene->FindPath(where.substr(0, colon)) : nullptr;
        if (!on) return error = "no object " + where.substr(0, colon), false;
    }
    type = sg::TypeInfo::Find(typeName);
    if (!type) return error = "unknown type " + typeName, false;
    // From here on the lookup succeeds even if nothing is found. Callers must test `comp`
    // themselves and word their own "not in the scene" error.
    comp = nullptr;
    // With a path, the component must sit on that very object. Without one, the search with
    // `false` has priority and the one with `true` is only the fallback.
    if (on)
        comp = on->GetComponentByType(*type);
    else if (scene)
        comp = scene->FindComponentByType(*type, false) ? scene->FindComponentByType(*type, false)
                                                        : scene->FindComponentByType(*type, true);
    return true;
}

// The reference is taken apart from its end: first the index, then the field after the last dot,
// and what remains goes to FindComponent. "/City/Area:Shop.prices[2]" gives index 2, field
// "prices" and the place "/City/Area:Shop".
bool ResolveValue(const std::string& ref, ValueRef& out, std::string& error) {
    std::string body = ref;
    size_t bracket = body.find('[');
    if (bracket != std::string::npos) {
        if (body.back() != ']') return error = "bad index in " + ref, false;
        int i;
        // Takes what stands between the brackets: in "a.b[12]" the bracket is at 3 and the size is
        // 7, so two characters are read from position 4. Empty brackets fail in ParseInt.
        if (!ParseInt(body.substr(bracket + 1, body.size() - bracket - 2), i) || i < 0)
            return error = "bad index in " + ref, false;
        out.indexed = true;
        out.index = static_cast<size_t>(i);
        body = body.substr(0, bracket);
    }
    // Searching from the right lets object names in the path contain dots. A dot at either end
    // would leave the type or the field empty, so both are refused.
    size_t dot = body.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == body.size())
        return error = "expected Type.field in " + ref, false;
    const sg::TypeInfo* type = nullptr;
    if (!FindComponent(body.substr(0, dot), out.component, type, error)) return false;
    out.field = type->FindField(body.substr(dot + 1));
    if (!out.field) return error = type->name + " has no field " + body.substr(dot + 1), false;
    // A static field passes without a component; any other field needs one to read from or write
    // to.
    if (!out.field->isStatic && !out.component) return error = "no " + type->name + " in the scene", false;
    if (out.indexed && !out.field->getAt) return error = out.field->name + " is not a list", false;
    return true;
}

// Null stands for both a missing scene and a missing object, so callers report the two alike.
sg::GameObject* FindObject(const std::string& path) {
    sg::Scene* scene = sg::Engine::CurrentScene();
    return scene ? scene->FindPath(path) : nullptr;
}

bool ScreenPointOfRef(const std::string& ref, sg::Vec2& px, std::string& error) {
    sg::GameObject* obj = FindObject(ref);
    if (!obj) return error = "no object " + ref, false;
    if (!sg::UI::TryScreenPointOf(*obj, px)) return error = ref + " is not on the screen", false;
    return true;
}

struct Command;

// One script line being carried out: its words (the command is w[0]), where it prints, the
// frame time it advances by, and the text of its error.
struct Call {
    // These references point at what Runner::Execute holds for one line. A Call must not be kept
    // after its handler returns.
    const Command& command;
    const std::vector<std::string>& w;
    std::ostream& out;
    float dt;
    std::string& error;

    // Returns false so that a handler can end with `return c.Fail(...)`.
    bool Fail(std::string text) {
        error = std::move(text);
        return false;
    }
    // Defined further down, because it reads a field of Command, which is only declared at this
    // point.
    bool Usage();
    void Advance(int frames) const {
        for (int i = 0; i < frames; ++i) sg::Engine::Frame(dt);
    }
};

// The largest size_t, so the check against maxArgs can never fail for a command that uses it.
constexpr size_t kAnyCount = static_cast<size_t>(-1);

// A row of the command table. A line whose count of arguments (the words after the command)
// is outside minArgs..maxArgs fails with "usage: USAGE" before the handler runs.
struct Command {
    const char* name;
    const char* usage;
    size_t minArgs, maxArgs;
    // The words include the command itself, so arguments begin at w[1]. Handlers index up to
    // w[minArgs] without a check of their own, so lowering minArgs in the table means adding one
    // there.
    bool (*run)(Call&);
    const char* help;
};

bool Call::Usage() {
    return Fail(std::string("usage: ") + command.usage);
}

bool Load(Call& c) {
    const std::string& scene = c.w[1];
    int index;
    // A whole number is always taken as an index, so a scene named with digits alone could not be
    // loaded by name.
    if (ParseInt(scene, index)) {
        if (sg::Scenes::NameOf(index).empty()) return c.Fail("no scene " + scene);
        sg::Scenes::Load(index);
    } else {
        if (sg::Scenes::IndexOf(scene) < 0) return c.Fail("no scene " + scene);
        sg::Scenes::Load(scene);
    }
    return true;
}

bool Run(Call& c) {
    int frames;
    // The seconds become a whole number of equal frames: "1.5" at 1/60 s a frame is 90 frames.
    // Nothing advances if the text is bad or the run too long.
    if (!FramesForSeconds(c.w[1], c.dt, frames, c.error)) return false;
    c.Advance(frames);
    return true;
}

bool Frames(Call& c) {
    int frames;
    if (!ParseFrameCount(c.w[1], c.dt, frames, c.error)) return false;
    c.Advance(frames);
    return true;
}

bool SetClock(Call& c) {
    auto t = sg::Clock::Parse(c.w[1]);
    if (!t) return c.Fail("bad time " + c.w[1]);
    sg::Clock::Set(*t);
    return true;
}

bool CallOp(Call& c) {
    const std::string& target = c.w[1];
    // The last dot separates the operation, so "/Path:Type.Op" works here as well as "Type.Op".
    size_t dot = target.rfind('.');
    if (dot == std::string::npos) return c.Fail("expected Type.Op in " + target);
    sg::Component* comp = nullptr;
    const sg::TypeInfo* type = nullptr;
    if (!FindComponent(target.substr(0, dot), comp, type, c.error)) return false;
    std::string opName = target.substr(dot + 1);
    const sg::OpInfo* op = type->FindOp(opName);
    if (!op) return c.Fail(type->name + " has no operation " + opName);
    // Tested after the operation's name, so a misspelt operation is reported as such even when the
    // scene has no component of that type.
    if (!comp) return c.Fail("no " + type->name + " in the scene");
    // Each remaining word is one argument, and a quoted text with spaces stays whole. The list is
    // empty when only the target is given.
    std::vector<std::string> args(c.w.begin() + 2, c.w.end());
    if (!op->call(comp, args)) return c.Fail("bad arguments for " + target);
    return true;
}

bool Get(Call& c) {
    ValueRef ref;
    if (!ResolveValue(c.w[1], ref, c.error)) return false;
    std::string value;
    if (ref.indexed) {
        auto v = ref.field->getAt(ref.component, ref.index);
        // An empty result from getAt is how an index outside the list shows itself; the list's
        // length is not asked for.
        if (!v) return c.Fail("index out of range in " + c.w[1]);
        value = *v;
    } else {
        value = ref.field->get(ref.component);
    }
    c.out << c.w[1] << " = " << value << "\n";
    return true;
}

bool Set(Call& c) {
    ValueRef ref;
    if (!ResolveValue(c.w[1], ref, c.error)) return false;
    // The value may span several words: `set A.b 1 2` hands the field the text "1 2", and the
    // field decides whether it can read it.
    std::string value = Join(c.w, 2);
    bool ok = ref.indexed ? ref.field->setAt(ref.component, ref.index, value)
                          : ref.field->set(ref.component, value);
    if (!ok) return c.Fail("cannot set " + c.w[1] + " to " + value);
    return true;
}

bool Active(Call& c) {
    sg::GameObject* obj = FindObject(c.w[1]);
    // A missing object fails the line, while an inactive one is a normal answer.
    if (!obj) return c.Fail("no object " + c.w[1]);
    c.out << c.w[1] << (obj->ActiveInHierarchy() ? " active" : " inactive") << "\n";
    return true;
}

bool Tap(Call& c) {
    sg::Vec2 px;
    if (!ScreenPointOfRef(c.w[1], px, c.error)) return false;
    // The frame between press and release lets the game see the pointer held down; without it both
    // would fall before the same frame. The point is worked out once, so an object that moves
    // during the first frame is not followed.
    sg::HeadlessInput::PointerDown(px);
    c.Advance(1);
    sg::HeadlessInput::PointerUp();
    c.Advance(1);
    return true;
}

// `where REF`: the object's point on the screen, in pixels from the bottom left, with the screen's
// size, so a page or a tool can put a real finger on it.
bool Where(Call& c) {
    sg::Vec2 px;
    if (!ScreenPointOfRef(c.w[1], px, c.error)) return false;
    c.out << c.w[1] << " at " << sg::FieldCodec<float>::ToText(px.x) << " "
          << sg::FieldCodec<float>::ToText(px.y) << " of " << sg::Screen::Width() << " "
          << sg::Screen::Height() << "\n";
    return true;
}

bool Click(Call& c) {
    sg::GameObject* obj = FindObject(c.w[1]);
    if (!obj) return c.Fail("no object " + c.w[1]);
    // Unlike `tap`, this goes straight to the button on the named object: no pointer is involved
    // and no frame passes, so a script usually needs `frames` after it.
    auto* button = obj->GetComponent<sg::Button>();
    if (!button) return c.Fail(c.w[1] + " is not a button");
    if (!button->Click()) return c.Fail(c.w[1] + " cannot be clicked (hidden or not interactable)");
    return true;
}

// `down` and `move`: a point "X Y", or "@REF" for the screen point of an object.
bool Pointer(Call& c) {
    sg::Vec2 px;
    // The table lets one or two arguments through. Two are read as X and Y, one must begin with
    // '@', and a lone number ends in the usage message.
    if (c.w.size() == 2 && !c.w[1].empty() && c.w[1][0] == '@') {
        if (!ScreenPointOfRef(c.w[1].substr(1), px, c.error)) return false;
    } else if (c.w.size() == 3) {
        if (!ParsePoint(c.w[1], c.w[2], px.x, px.y)) return c.Fail("bad point");
    } else {
        return c.Usage();
    }
    // Both commands share this handler and the command word chooses between them. Neither advances
    // a frame, so the script sets how long the pointer rests at each point of a trace.
    if (c.w[0] == "down")
        sg::HeadlessInput::PointerDown(px);
    else
        sg::HeadlessInput::PointerMove(px);
    return true;
}

bool Up(Call&) {
    sg::HeadlessInput::PointerUp();
    return true;
}

bool Touch(Call& c) {
    int id;
    sg::Vec2 px;
    if (!ParseInt(c.w[1], id) || id < 0) return c.Fail("bad touch id " + c.w[1]);
    if (!ParsePoint(c.w[3], c.w[4], px.x, px.y)) return c.Fail("bad point");
    sg::TouchPhase phase;
    const std::string& name = c.w[2];
    if (name == "began")
        phase = sg::TouchPhase::Began;
    else if (name == "moved")
        phase = sg::TouchPhase::Moved;
    else if (name == "ended")
        phase = sg::TouchPhase::Ended;
    else
        return c.Fail("bad touch phase " + name);
    // Reached only when id, phase and point have all been read, so a faulty line sends no touch at
    // all.
    sg::HeadlessInput::TouchEvent(id, phase, px);
    return true;
}

bool Saved(Call& c) {
    const std::string& name = c.w[1];
    // Two levels of absence meet here: a null pointer means there is no such name, while an empty
    // optional means the name exists but holds nothing. An empty string is a third case, printed
    // as "empty".
    std::optional<std::string>* value = SaveAndLoad::Find(name);
    if (!value) return c.Fail("no saved value " + name);
    if (c.w.size() == 2) {
        if (!*value)
            c.out << name << " absent\n";
        else if ((*value)->empty())
            c.out << name << " empty\n";
        else
            c.out << name << " = " << **value << "\n";
        return true;
    }
    // `saved NAME =` with nothing after it is accepted and stores an empty string, which is not
    // the same as absent. The change stays in memory until `save` writes it.
    if (c.w[2] != "=") return c.Fail("usage: saved NAME = TEXT");
    *value = Join(c.w, 3);
    return true;
}

bool Save(Call& c) {
    // Checked first so that an unknown name and a failed write give different errors.
    if (!SaveAndLoad::Find(c.w[1])) return c.Fail("no saved value " + c.w[1]);
    if (!SaveAndLoad::SaveByName(c.w[1])) return c.Fail("could not save " + c.w[1]);
    return true;
}

bool LoadSaved(Call& c) {
    if (!SaveAndLoad::Find(c.w[1])) return c.Fail("no saved value " + c.w[1]);
    SaveAndLoad::LoadByName(c.w[1]);  // a missing file keeps what memory holds
    return true;
}

bool Pref(Call& c) {
    const std::string& key = c.w[1];
    if (c.w.size() == 2) {
        if (!sg::Prefs::HasKey(key))
            c.out << "pref " << key << " absent\n";
        else
            c.out << "pref " << key << " = " << sg::Prefs::GetText(key) << "\n";
        return true;
    }
    // At least one word must follow the '=', so an empty preference is written as `pref KEY = ""`.
    if (c.w.size() < 4 || c.w[2] != "=") return c.Usage();
    std::string value = Join(c.w, 3);
    int i;
    float f;
    // The stored type follows from the text: 5 becomes an int, 5.5 a float and "5 6" a string.
    // Quotes are gone by now, so a quoted "5" is still an int. A whole number too large for int
    // falls through to float.
    if (ParseInt(value, i))
        sg::Prefs::SetInt(key, i);
    else if (ParseFloat(value, f))
        sg::Prefs::SetFloat(key, f);
    else
        sg::Prefs::SetString(key, value);
    sg::Prefs::Save();
    return true;
}

bool Count(Call& c) {
    const sg::TypeInfo* type = sg::TypeInfo::Find(c.w[1]);
    if (!type) return c.Fail("unknown type " + c.w[1]);
    sg::Scene* scene = sg::Engine::CurrentScene();
    c.out << "count " << c.w[1] << " = " << (scene ? scene->CountComponents(*type) : 0) << "\n";
    return true;
}

bool Levels(Call& c) {
    // Calling an empty std::function throws, so the missing table is turned into an ordinary
    // script error first.
    if (!Runner::levelTable) return c.Fail("no level tables");
    return Runner::levelTable(c.w[1], c.out, c.error);
}

// `net wait [SECONDS]`: for scripts against a real server. Hands over completions until no
// request is pending, waiting real time (the game's clock and frames stand still meanwhile).
bool Net(Call& c) {
    if (c.w[1] != "wait") return c.Usage();
    float limit = 10;
    // ParseFloat lets neither infinity nor NaN through, so these two comparisons cover the whole
    // range.
    if (c.w.size() == 3 && (!ParseFloat(c.w[2], limit) || limit < 0 || limit > 600))
        return c.Fail("bad wait " + c.w[2] + " (seconds from 0 to 600)");
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(limit);
    for (;;) {
        // Pumping comes before the deadline test, so even `net wait 0` hands over once what has
        // already arrived.
        sg::net::Http::Pump();
        if (sg::net::Http::Pending() == 0) return true;
        if (std::chrono::steady_clock::now() >= until) break;
        // A short sleep keeps the wait from occupying a processor core, at the price of noticing
        // an answer up to about 5 ms late.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return c.Fail(std::to_string(sg::net::Http::Pending()) + " request(s) still pending after " +
                  (c.w.size() == 3 ? c.w[2] : "10") + " s");
}

bool Setting(Call& c) {
    const std::string& key = c.w[1];
    if (c.w.size() == 2) {
        c.out << "setting " << key << " = " << sg::Settings::Get(key) << "\n";
        return true;
    }
    if (c.w[2] != "=") return c.Usage();
    // Everything after '=' is joined into the value, and nothing after it overrides the setting
    // with an empty text.
    sg::Settings::Override(key, Join(c.w, 3));
    return true;
}

// `audit`: the layout's faults as the scene stands, one line each, then their count.
bool Audit(Call& c) {
    sg::Scene* scene = sg::Engine::CurrentScene();
    if (!scene) return c.Fail("no scene");
    // Findings are output, not failure: the command succeeds however many there are, so a caller
    // that wants a clean layout has to read the count.
    int found = 0;
    for (const sg::LayoutFinding& f : sg::AuditLayout(*scene, Runner::AuditOptions())) {
        c.out << f.Line() << "\n";
        ++found;
    }
    c.out << "audit: " << found << (found == 1 ? " finding" : " findings") << "\n";
    return true;
}

// `screen WxH`: the screen takes a new size, as a window resized or a phone turned does; the
// canvas follows at once.
bool SetScreen(Call& c) {
    int width, height;
    if (!ParseScreenSize(c.w[1], width, height))
        return c.Fail("bad screen " + c.w[1] + " (WxH, each from 1 to 16384)");
    sg::Screen::SetSize(width, height);
    return true;
}

// Declared ahead because the table below names Help, while Help itself walks the table.
bool Help(Call& c);

// Every command of the script language; `help` prints this table.
constexpr Command kCommands[] = {
    {"load", "load N", 1, 1, Load, "asks for scene N (index or name); it opens at the next frame"},
    {"run", "run SECONDS", 1, 1, Run, "advances SECONDS of real time (at most a day)"},
    {"frames", "frames N", 1, 1, Frames, "advances N frames (at most a day of them)"},
    {"clock", "clock YYYY-MM-DDTHH:MM[:SS]", 1, 1, SetClock, "sets the device clock"},
    {"call", "call Type.Op [ARG...]", 1, kAnyCount, CallOp,
     "calls a named operation of the first Type in the scene"},
    {"get", "get REF", 1, 1, Get, "prints REF = VALUE"},
    {"set", "set REF VALUE", 2, kAnyCount, Set, "assigns a field or static"},
    {"active", "active REF", 1, 1, Active, "prints REF active or REF inactive"},
    {"tap", "tap REF", 1, 1, Tap, "presses and releases on an object (two frames)"},
    {"click", "click REF", 1, 1, Click, "clicks a UI button"},
    {"where", "where REF", 1, 1, Where, "prints an object's screen point and the screen's size"},
    {"down", "down X Y | down @REF", 1, 2, Pointer, "presses the primary pointer"},
    {"move", "move X Y | move @REF", 1, 2, Pointer, "moves the primary pointer"},
    {"up", "up", 0, 0, Up, "releases the primary pointer"},
    {"touch", "touch ID began|moved|ended X Y", 4, 4, Touch, "a touch"},
    {"saved", "saved NAME [= TEXT]", 1, kAnyCount, Saved,
     "prints NAME absent, NAME empty or NAME = TEXT / assigns in memory"},
    {"save", "save NAME", 1, 1, Save, "saves one saved value"},
    {"loadsaved", "loadsaved NAME", 1, 1, LoadSaved, "loads one saved value"},
    {"pref", "pref KEY | pref KEY = VALUE", 1, kAnyCount, Pref, "reads or writes a preference"},
    {"count", "count Type", 1, 1, Count, "prints how many Type components the scene has"},
    {"levels", "levels LANG", 1, 1, Levels, "prints the word level table of a language"},
    {"setting", "setting KEY [= VALUE]", 1, kAnyCount, Setting,
     "prints or overrides a setting (server_url, network lan|carrier|none...)"},
    {"net", "net wait [SECONDS]", 1, 2, Net,
     "hands over network answers until none is pending (real time, at most SECONDS, 10 by default)"},
    {"screen", "screen WxH", 1, 1, SetScreen,
     "gives the screen a new size (a phone turned, a window resized)"},
    {"audit", "audit", 0, 0, Audit,
     "lists the layout's faults as the scene stands, one a line, and their count"},
    {"help", "help", 0, 0, Help, "prints this list"},
};

bool Help(Call& c) {
    // The widest usage text sets the column, and every row is padded to it plus two spaces. With a
    // width of 30, a usage of 4 characters gets 28 spaces.
    size_t width = 0;
    for (const Command& command : kCommands) width = std::max(width, std::string_view(command.usage).size());
    for (const Command& command : kCommands) {
        const std::string_view usage = command.usage;
        c.out << usage << std::string(width + 2 - usage.size(), ' ') << command.help << "\n";
    }
    return true;
}

// The match is exact and case-sensitive. Null means there is no such command.
const Command* FindCommand(const std::string& name) {
    for (const Command& command : kCommands)
        if (name == command.name) return &command;
    return nullptr;
}

}  // namespace

sg::LayoutAuditOptions Runner::AuditOptions() {
    sg::LayoutAuditOptions options;
    // The word game's letter keys are tapped and traced on a tray: a finger needs 48 points.
    options.worldTargets.push_back({"/Board/Keys", kLetterKeyMin});
    // The language the scene is built in (a scene without a text manager leaves LangTypes behind).
    options.nativeDigits = TranslateMan::BuildLanguage() != 1;  // Persian and Arabic have digits of their own
    return options;
}

Runner::Runner(std::ostream& out, Options options) : out_(out), options_(options) {
    // The sink captures this object, so game log lines land between the commands' own output in
    // the order they happen. It also means the Runner has to stay in place while the sink is set.
    sg::Log::SetSink([this](const std::string& line) { out_ << "log: " << line << "\n"; });
}

Runner::~Runner() {
    // Takes the captured pointer out again; otherwise the next log line would write through a
    // destroyed Runner.
    sg::Log::SetSink({});
}

bool Runner::RunScript(std::istream& script) {
    // RunLine stands to the left of && in the loop below, so a failed line does not stop the later
    // ones from running; it only makes the final result false.
    bool ok = true;
    std::string line;
    int number = 0;
    while (std::getline(script, line)) ok = RunLine(line, ++number) && ok;
    if (script.bad()) {
        // A script that stops reading half-way ran only its first lines: that is no pass.
        ReportError(number + 1, "the script cannot be read past here");
        ok = false;
    }
    out_.flush();
    return ok;
}

void Runner::ReportError(int lineNumber, const std::string& what) {
    out_ << "error: line " << lineNumber << ": " << what << "\n";
}

bool Runner::RunLine(const std::string& line, int lineNumber) {
    std::vector<std::string> words;
    std::string error;
    if (!SplitWords(line, words)) {
        ReportError(lineNumber, "unclosed quote");
        return false;
    }
    // Blank lines and lines holding only a comment count as successes.
    if (words.empty()) return true;
    // A line that does not advance frames is one game step: what it saves is committed as one,
    // as a frame's saves are. Lines that run frames leave the batching to each frame.
    const bool runsFrames = words[0] == "run" || words[0] == "frames" || words[0] == "tap";
    // The batch lives until this function returns, so it covers the whole command even when that
    // fails. A new command that calls Advance must join the list above, or all its frames would
    // share one batch.
    std::optional<SaveBatch> step;
    if (!runsFrames) step.emplace();
    const bool ok = Execute(words, error);
    if (!ok) ReportError(lineNumber, error);
    return ok;
}

bool Runner::Execute(const std::vector<std::string>& words, std::string& error) {
    // words[0] exists because RunLine, the caller, has already turned empty lines away.
    const Command* command = FindCommand(words[0]);
    if (!command) return error = "unknown command " + words[0], false;
    Call call{*command, words, out_, options_.dt, error};
    const size_t args = words.size() - 1;
    // The command word is not counted: `tap` alone has 0 arguments where 1 is the least, so it
    // fails with "usage: tap REF" and the handler is not entered.
    if (args < command->minArgs || args > command->maxArgs) return call.Usage();
    return command->run(call);
}

}  // namespace sim
