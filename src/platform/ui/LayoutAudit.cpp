/*
 * Flattens the shown UI of a scene into one list in draw order, then runs the layout checks over
 * that list and returns what they find. Each audit uses its own Auditor: the walk fills elements_
 * first, and the checks then read it without changing it. The order of the list carries meaning,
 * since later elements draw over earlier ones and a parent comes before its children. Text sizes
 * come from the caller's measure function or, without one, from the per-character estimate at the
 * end. Lengths are compared in reference units, so pixel values are divided by the canvas scale
 * factor first.
 */
#include "platform/ui/LayoutAudit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "platform/base/Utf8.h"
#include "platform/media/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollContent.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UIRect.h"

namespace sg {
namespace {

// Edges that meet, and boxes that differ by rounding, are no fault.
constexpr float kSlack = 0.5f;

// Rounds before printing because "%.0f" alone sends halves to the even neighbour on usual
// platforms: 2.5 would print as 2, here it prints as 3.
std::string Figure(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", std::round(v));
    return buf;
}

std::string Size(Vec2 s) {
    return Figure(s.x) + "x" + Figure(s.y);
}

// Accepts null, so the result of GetComponent can be passed straight in.
bool Live(const Component* c) {
    return c && c->isActiveAndEnabled();
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The slack widens the outer box on all four sides, so an edge at -0.4 still counts as inside one
// at 0.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// Starts at the parent, so an object is not its own ancestor.
bool IsAncestor(const GameObject* a, const GameObject* of) {
    for (const GameObject* p = of->Parent(); p; p = p->Parent())
        if (p == a) return true;
    return false;
}

// A shown element of the UI, in draw order.
struct Element {
    // The pointers here are borrowed from the scene, which must stay unchanged while the audit
    // runs.
    const GameObject* obj = nullptr;
    Rect rect;  // reference units, clipped by any scroll viewport around it
    Rect full;  // reference units, not clipped
    bool clipped = false;
    const Text* text = nullptr;
    Rect ink;    // where a text's letters draw
    Vec2 needs;  // a text's size wrapped at its width
    bool control = false;
    bool dimmer = false;
    bool opaque = false;                // a dimmer that hides what is behind it
    const GameObject* owner = nullptr;  // the nearest control at or above the element
};

bool Shows(const Color& c) {
    return c.a > 0.001f;
}

// Text advance widths per character in ems, under those of the typefaces the interface draws
// with (joined Persian letters are the narrowest run), so the estimate never calls a text cut
// that fits.
float Advance(char32_t c) {
    if (c == U' ' || c == U'\t') return 0.26f;
    // This test and the digit test must stay ahead of the Arabic range below: many of these marks
    // and digits lie inside 0x0600..0x06FF and would otherwise be given 0.3.
    if (c == 0x200C || c == 0x200D || (c >= 0x200E && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
        (c >= 0x2066 && c <= 0x2069) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
        (c >= 0x06D6 && c <= 0x06ED) || c == 0xFE0F)
        return 0;  // joiners, direction marks and vowel signs take no room of their own
    if ((c >= U'0' && c <= U'9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9)) return 0.5f;
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
        return 0.3f;
    if (c >= U'A' && c <= U'Z') return 0.55f;
    switch (c) {
        case U'i':
        case U'j':
        case U'l':
        case U'f':
        case U't':
        case U'r':
        case U'I':
        case U'.':
        case U',':
        case U':':
        case U';':
        case U'!':
        case U'|':
        case U'\'':
            return 0.25f;
        default:
            break;
    }
    if (c >= 0xE000 && c <= 0xF8FF) return 0.8f;  // icons of an icon font
    if (c >= 0xF0000) return 0.8f;
    return 0.45f;
}

// The drawn box of a text: its size placed in the rectangle as its alignment places it.
Rect InkBox(const Text& t, const Rect& r, Vec2 size) {
    // The alignment value is read as row * 3 + column, with rows from the top, so the order of
    // that enum matters: 5 gives row 1, column 2, which is middle right.
    const int i = static_cast<int>(t.alignment);
    int col = i % 3;
    const int row = i / 3;
    // Right-to-left text mirrors only the left column; centred and right-aligned text stay where
    // they are.
    if (t.rightToLeft && col == 0) col = 2;
    const float w = size.x;
    const float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
    // y grows upwards, so the top row is placed down from the rectangle's upper edge. A text
    // taller than its rectangle spills out at the bottom in row 0, equally at both ends in row 1
    // and at the top in row 2.
    const float y = row == 0 ? r.y + r.height - size.y : row == 1 ? r.y + (r.height - size.y) * 0.5f : r.y;
    return {x, y, w, size.y};
}

// Good for one Run: the lists are not cleared beforehand and the findings are moved out at the
// end. It keeps references to the scene and the options, so both must outlive it.
class Auditor {
  public:
    Auditor(const Scene& scene, const LayoutAuditOptions& options) : scene_(scene), options_(options) {}

    std::vector<LayoutFinding> Run() {
        Collect();
        size_t front = 0;
        bool dimmed = false;
        // The list is in draw order, so the last dimmer found is the frontmost one.
        for (size_t i = 0; i < elements_.size(); ++i)
            if (elements_[i].dimmer) front = i, dimmed = true;
        // Behind an opaque cover nothing shows at all.
        const size_t shown = !elements_.empty() && elements_[front].opaque ? front : 0;
        // Behind a see-through dimmer, texts and controls are still visible, so these checks start
        // earlier than the tap target and overlap checks, which begin at the dimmer.
        for (size_t i = shown; i < elements_.size(); ++i) CheckAlone(elements_[i]);
        for (size_t i = front; i < elements_.size(); ++i) CheckTarget(elements_[i]);
        if (!dimmed) CheckWorldTargets();  // the world lies behind every panel
        CheckOverlaps(front);
        return std::move(findings_);
    }

  private:
    void Collect() {
        std::vector<Canvas*> canvases;
        for (Canvas* c : scene_.FindComponents<Canvas>())
            if (c->enabled()) canvases.push_back(c);
        // The sort is stable so that canvases with equal sortingOrder keep the order in which they
        // were found.
        std::stable_sort(canvases.begin(), canvases.end(),
                         [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
        for (Canvas* c : canvases) Walk(c->gameObject(), nullptr, nullptr, true);
    }

    // Goes depth first. clip and owner are passed by value, so a change made for one object
    // reaches its descendants but not its siblings. An object without an enabled UIRect adds no
    // element, yet its children are still walked with the clip and owner it received.
    void Walk(const GameObject& o, const Rect* clip, const GameObject* owner, bool canvasRoot) {
        if (!o.ActiveInHierarchy()) return;
        if (!canvasRoot && o.GetComponent<Canvas>()) return;  // drawn in its own canvas's turn
        const UIRect* r = o.GetComponent<UIRect>();
        Rect viewport;
        if (r && r->enabled()) {
            const float sf = Canvas::ScaleFactor();
            const Rect px = r->ScreenRect();
            const Rect full{px.x / sf, px.y / sf, px.width / sf, px.height / sf};
            // Leaves out the whole branch, as children would be placed against a rectangle that
            // has no usable numbers.
            if (!std::isfinite(full.x) || !std::isfinite(full.y) || !std::isfinite(full.width) ||
                !std::isfinite(full.height))
                return;
            const bool control = Live(o.GetComponent<Button>()) || Live(o.GetComponent<Slider>()) ||
                                 Live(o.GetComponent<TextInput>());
            // Set before the size test, so children know their control even when the control
            // itself isn't listed. A listed control is its own owner.
            if (control) owner = &o;
            const Rect shown = clip ? Intersect(full, *clip) : full;
            if (shown.width > 0 && shown.height > 0 && full.width > 0.01f && full.height > 0.01f) {
                Element e;
                e.obj = &o;
                e.full = full;
                e.rect = shown;
                // Set when the viewport changed the box; CheckAlone then skips the off-screen
                // test.
                e.clipped = clip && !(shown == full);
                e.control = control;
                e.owner = owner;
                const Image* img = o.GetComponent<Image>();
                const bool image = Live(img) && Shows(img->color) && img->fillAmount() > 0;
                const Text* text = o.GetComponent<Text>();
                if (Live(text) && !text->text.empty() && Shows(text->color) && text->fontSize > 0) {
                    e.text = text;
                    // Uses the unclipped width, since scrolling a text partly out of view doesn't
                    // change where its lines wrap.
                    e.needs = Measure(*text, full.width);
                    e.ink = InkBox(*text, full, e.needs);
                }
                e.dimmer = image && r->raycastTarget && Inside(Canvas::ReferenceRect(), full);
                // A dimmer implies a live image, so img is not null here. An image with a sprite
                // doesn't count as opaque, because its picture may have see-through parts.
                e.opaque = e.dimmer && img->color.a >= 0.99f && img->sprite.empty();
                // Plain images are kept for their role as dimmers; the checks on single elements
                // and pairs look at texts and controls.
                if (image || e.text || control) elements_.push_back(e);
            }
            if (Live(o.GetComponent<ScrollContent>())) {
                // Done after the element is stored, so a viewport is cut only by the viewports
                // around it. Nested viewports narrow the clip step by step. clip points at this
                // call's local variable, which lives until the children below have been walked.
                viewport = clip ? Intersect(full, *clip) : full;
                clip = &viewport;
            }
        }
        for (const auto& child : o.Children()) Walk(*child, clip, owner, false);
    }

    Vec2 Measure(const Text& t, float width) const {
        if (options_.measure) return options_.measure(t, width);
        return EstimateTextSize(t.text, t.fontSize, width);
    }

    void Add(LayoutFinding::Kind kind, const GameObject& o, std::string detail,
             const GameObject* other = nullptr) {
        // Copies the paths, so findings stay valid after the scene's objects are gone.
        findings_.push_back({kind, o.Path(), other ? other->Path() : std::string(), std::move(detail)});
    }

    void CheckAlone(const Element& e) {
        const Rect screen = Canvas::ReferenceRect();
        if (e.text) {
            if (e.needs.x > e.full.width + kSlack || e.needs.y > e.full.height + kSlack)
                Add(LayoutFinding::Kind::CutText, *e.obj,
                    "needs " + Size(e.needs) + " in " + Size(e.full.Size()) + " at size " +
                        std::to_string(e.text->fontSize));
            // Testing single bytes is enough in UTF-8: the bytes of a multi-byte character are all
            // 0x80 or above, so none can look like a Latin digit.
            if (options_.nativeDigits && std::any_of(e.text->text.begin(), e.text->text.end(),
                                                     [](char c) { return c >= '0' && c <= '9'; }))
                Add(LayoutFinding::Kind::LatinDigits, *e.obj, "\"" + Shortened(e.text->text) + "\"");
        }
        // What a scroll viewport clips is meant to be out of sight; the rest must be on the screen.
        // A label of a control already off the screen is no second finding.
        if (!e.clipped && (e.control || e.text) &&
            !(e.owner && e.owner != e.obj && offScreen_.count(e.owner))) {
            // A control is judged by its whole rectangle, a text by its letters: a wide label may
            // reach past the screen as long as its words don't.
            const Rect box = e.control ? e.full : e.ink;
            if (!Inside(box, screen)) {
                // Parents come first in the list, so a control is recorded here before its labels
                // are checked against offScreen_.
                if (e.control) offScreen_.insert(e.obj);
                Add(LayoutFinding::Kind::OffScreen, *e.obj,
                    "at " + Figure(box.x) + "," + Figure(box.y) + " " + Size(box.Size()) + " on " +
                        Size(screen.Size()));
            }
        }
    }

    static std::string Shortened(const std::string& text) {
        // Counts characters, not bytes, so that a multi-byte character isn't split by the cut.
        if (utf8::Count(text) <= 40) return text;
        return text.substr(0, utf8::PrefixBytes(text, 40)) + "...";
    }

    void CheckTarget(const Element& e) {
        if (!e.control || e.dimmer) return;  // a dimmer that closes its panel covers the screen
        const Vec2 s = e.full.Size();
        // Measures the unclipped size, so a button scrolled halfway out of view isn't reported as
        // small. With a minimum of 82, a side of 81.5 passes and 81.4 is reported.
        if (s.x + kSlack < options_.minTarget || s.y + kSlack < options_.minTarget)
            Add(LayoutFinding::Kind::SmallTarget, *e.obj, Size(s) + ", under " + Figure(options_.minTarget));
    }

    void CheckWorldTargets() {
        const Camera* cam = Camera::Main();
        if (!cam || options_.worldTargets.empty()) return;
        const float sf = Canvas::ScaleFactor();
        for (const WorldTapTargets& group : options_.worldTargets) {
            const GameObject* parent = scene_.FindPath(group.parent);
            if (!parent || !parent->ActiveInHierarchy()) continue;
            for (const auto& child : parent->Children()) {
                if (!child->ActiveInHierarchy()) continue;
                const auto* box = child->GetComponent<BoxCollider>();
                if (!box || !box->enabled()) continue;
                float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
                bool behind = false;
                for (int k = 0; k < 8; ++k) {
                    // The three low bits of k choose the sign on each axis, which visits all eight
                    // corners: k = 5 is +x, -y, +z. The screen box around the projected corners is
                    // the size that gets compared.
                    const Vec3 half{box->size.x * 0.5f * ((k & 1) ? 1 : -1),
                                    box->size.y * 0.5f * ((k & 2) ? 1 : -1),
                                    box->size.z * 0.5f * ((k & 4) ? 1 : -1)};
                    const Vec3 p = cam->WorldToScreenPoint(child->TransformPoint(box->center + half));
                    if (p.z <= 0) behind = true;
                    x0 = std::min(x0, p.x);
                    y0 = std::min(y0, p.y);
                    x1 = std::max(x1, p.x);
                    y1 = std::max(y1, p.y);
                }
                // A corner level with or behind the camera has no usable screen position, so the
                // whole box is skipped rather than measured wrongly.
                if (behind) continue;
                // Pixels to reference units: 120 pixels at a scale factor of 2 are 60, which is
                // under a minimum of 82.
                const Vec2 s{(x1 - x0) / sf, (y1 - y0) / sf};
                if (s.x + kSlack < group.minSize || s.y + kSlack < group.minSize)
                    Add(LayoutFinding::Kind::SmallTarget, *child,
                        Size(s) + ", under " + Figure(group.minSize));
            }
        }
    }

    // The box an element takes in a comparison: a text's letters, a control's rectangle.
    static Rect Box(const Element& e) {
        // An unclipped text is intersected with itself, which leaves its letters' box whole even
        // where it spills out of the rectangle.
        return e.control ? e.rect : Intersect(e.ink, e.clipped ? e.rect : e.ink);
    }

    static bool Overlap(const Rect& a, const Rect& b) {
        // The shared area must exceed one unit both ways, so neighbours that touch or overlap by
        // rounding are not reported.
        const Rect i = Intersect(a, b);
        return i.width > 1 && i.height > 1;
    }

    void CheckOverlaps(size_t front) {
        // Points into elements_, which must not grow from here on.
        std::vector<const Element*> items;
        for (size_t i = front; i < elements_.size(); ++i)
            if ((elements_[i].control || elements_[i].text) && !elements_[i].dimmer)
                items.push_back(&elements_[i]);
        // Two controls that overlap are one finding, not one more for each text they hold; a text
        // over a control likewise. So pairs of two controls go first, then of one, then texts,
        // and a pair whose controls (or whose text and control) already make a finding is left.
        std::set<std::pair<const GameObject*, const GameObject*>> reported;
        // Tells whether a reported pair already explains this one, through the elements or their
        // owners. If buttons A and B were reported, A's label over B is covered, and so are their
        // two labels over each other. The pair itself is left out of the search, and both orders
        // are tried because pairs are stored in list order.
        auto covered = [&](const Element& a, const Element& b) {
            for (const GameObject* x : {a.obj, a.owner})
                for (const GameObject* y : {b.obj, b.owner})
                    if (x && y && (x != a.obj || y != b.obj) &&
                        (reported.count({x, y}) || reported.count({y, x})))
                        return true;
            return false;
        };
        for (int controls = 2; controls >= 0; --controls) {
            for (size_t i = 0; i < items.size(); ++i) {
                for (size_t j = i + 1; j < items.size(); ++j) {
                    const Element& a = *items[i];
                    const Element& b = *items[j];
                    // Each pass takes only pairs with this many controls, so the broader findings
                    // are in reported before the narrower pairs are tested.
                    if (int{a.control} + int{b.control} != controls) continue;
                    if (IsAncestor(a.obj, b.obj) || IsAncestor(b.obj, a.obj)) continue;
                    if ((a.control && b.owner == a.obj) || (b.control && a.owner == b.obj)) continue;
                    if (covered(a, b) || !Overlap(Box(a), Box(b))) continue;
                    reported.insert({a.obj, b.obj});
                    Add(LayoutFinding::Kind::Overlap, *a.obj,
                        Size(Intersect(Box(a), Box(b)).Size()) + " in common", b.obj);
                }
            }
        }
    }

    const Scene& scene_;
    const LayoutAuditOptions& options_;
    std::vector<Element> elements_;
    std::vector<LayoutFinding> findings_;
    std::set<const GameObject*> offScreen_;
};

}  // namespace

const char* LayoutFinding::KindName(Kind kind) {
    // These labels begin both Line() and Key(), so rewording one changes the keys of its findings.
    switch (kind) {
        case Kind::SmallTarget:
            return "small target";
        case Kind::Overlap:
            return "overlap";
        case Kind::CutText:
            return "text cut";
        case Kind::OffScreen:
            return "off screen";
        case Kind::LatinDigits:
            return "latin digits";
    }
    // Reached only by a value outside the enum.
    return "?";
}

std::string LayoutFinding::Line() const {
    std::string line = std::string(KindName(kind)) + ": " + path;
    if (!other.empty()) line += " and " + other;
    if (!detail.empty()) line += " " + detail;
    return line;
}

std::string LayoutFinding::Key() const {
    std::string key = std::string(KindName(kind)) + ": " + path;
    if (!other.empty()) key += " and " + other;
    return key;
}

std::vector<LayoutFinding> AuditLayout(const Scene& scene, const LayoutAuditOptions& options) {
    return Auditor(scene, options).Run();
}

Vec2 EstimateTextSize(const std::string& utf8Text, int fontSize, float wrapWidth) {
    const float em = static_cast<float>(std::max(fontSize, 0));
    float widest = 0;
    int lines = 0;
    // Paragraphs by '\n', each wrapped at spaces as the renderer wraps them.
    size_t start = 0;
    // Runs at least once, so an empty text still counts as one line, and a trailing '\n' adds an
    // empty line.
    for (;;) {
        const size_t end = utf8Text.find('\n', start);
        const std::u32string p =
            utf8::Decode(utf8Text.substr(start, end == std::string::npos ? end : end - start));
        // Words and the spaces before them.
        float line = 0;
        // Stops a wrap before the first word: one wider than wrapWidth stays on its line and makes
        // the result too wide, instead of leaving an empty line above it.
        bool any = false;
        size_t i = 0;
        ++lines;
        while (i < p.size()) {
            float space = 0;
            while (i < p.size() && (p[i] == U' ' || p[i] == U'\t')) space += Advance(p[i++]) * em;
            float word = 0;
            while (i < p.size() && p[i] != U' ' && p[i] != U'\t') word += Advance(p[i++]) * em;
            if (any && wrapWidth > 0 && line + space + word > wrapWidth) {
                widest = std::max(widest, line);
                ++lines;
                // The spaces before a wrapped word are dropped, so they widen neither line.
                line = word;
            } else {
                line += space + word;
            }
            any = true;
        }
        widest = std::max(widest, line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // The first line takes an em; each further one the line gap of the typefaces (1.1 em and more).
    return {widest, em + static_cast<float>(lines - 1) * em * 1.1f};
}

}  // namespace sg
