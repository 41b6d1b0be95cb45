/*
 * Finds the interface's font files, opens each one in both FreeType and HarfBuzz, and hands the
 * opened faces out by index. The file search settles the paths first; the constructor then opens
 * them in the order text, icons, fallback and leaves out the ones that fail, so an index counts
 * opened faces only. Each handle remembers the pixel size it was last set to and is changed in
 * place when another size is asked for. A returned handle therefore has to be used before the same
 * face is requested at a different size.
 */
#include "platform/type/FontSet.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>

#include "platform/base/Log.h"
#include "platform/device/Settings.h"

// Where the build put the faces it brings (cmake/Fonts.cmake): each a list of places split by
// '|', the first readable one taken (the browser build's page has them at its own paths, its
// runner under node where they are on disk).
#ifndef SANGAR_TEXT_FONT
#define SANGAR_TEXT_FONT ""
#endif
#ifndef SANGAR_ICON_FONT
#define SANGAR_ICON_FONT ""
#endif
#ifndef SANGAR_FALLBACK_FONT
#define SANGAR_FALLBACK_FONT ""
#endif

namespace sg::type {

// One font file opened twice: the HarfBuzz font reads the file itself and does not lean on the
// FreeType face, so the two keep separate sizes. A size of 0 means none has been set yet.
struct FontSet::Loaded {
    std::string file;
    FT_Face ft = nullptr;
    int ftSize = 0;  // the pixel size the FreeType face is set to
    hb_font_t* hb = nullptr;
    int hbSize = 0;
    int unitsPerEm = 0;
    int ascender = 0, descender = 0, height = 0;  // font units; descender as a positive depth

    // Either handle may be missing: a face turned down for not being scalable is closed here
    // before any HarfBuzz font was made for it.
    ~Loaded() {
        if (hb) hb_font_destroy(hb);
        if (ft) FT_Done_Face(ft);
    }
};

namespace {

bool Readable(const std::string& path) {
    if (path.empty()) return false;
    std::ifstream f(path, std::ios::binary);
    return f.good();
}

// The first readable place of a '|'-separated list; empty when none is.
std::string FirstReadable(std::string_view places) {
    while (!places.empty()) {
        const size_t cut = places.find('|');
        const std::string place(places.substr(0, cut));
        if (Readable(place)) return place;
        // For "a.ttf|b.ttf" the first turn tries "a.ttf" and leaves "b.ttf". Without a further '|'
        // the rest becomes empty, which ends the loop.
        places = cut == std::string_view::npos ? std::string_view{} : places.substr(cut + 1);
    }
    return {};
}

}  // namespace

FontFiles FontFiles::Find() {
    FontFiles files;
    const std::string builtText = FirstReadable(SANGAR_TEXT_FONT);
    const std::string configured = Settings::Get("font");
    if (!configured.empty()) {
        if (Readable(configured))
            files.text = configured;
        else
            Log::Write("text: the font file " + configured + " (font setting) cannot be read; using " +
                       (builtText.empty() ? std::string("the fallback") : builtText));
    }
    if (files.text.empty()) files.text = builtText;
    files.icons = FirstReadable(SANGAR_ICON_FONT);
    files.fallback = FirstReadable(SANGAR_FALLBACK_FONT);
    // The check for an empty fallback comes first, so the first readable place wins and the later
    // ones are not opened.
    for (const char* path : {
             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",    // Debian, Ubuntu
             "/usr/share/fonts/TTF/DejaVuSans.ttf",                // Arch
             "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",  // Fedora
             "/usr/share/fonts/dejavu/DejaVuSans.ttf",
             "/usr/local/share/fonts/DejaVuSans.ttf",
             "/Library/Fonts/DejaVuSans.ttf",
         })
        if (files.fallback.empty() && Readable(path)) files.fallback = path;
    if (files.text.empty())
        Log::Write(
            "text: the interface font (Vazirmatn) cannot be read (run tools/deps.sh, or set font = FILE)");
    if (files.icons.empty())
        Log::Write("text: the icon font cannot be read (run tools/deps.sh); icons show as boxes");
    if (files.fallback.empty()) Log::Write("text: DejaVu Sans is not found (install fonts-dejavu-core)");
    return files;
}

FontSet::FontSet(const FontFiles& files) {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        Log::Write("text: FreeType did not start; texts are not drawn");
        return;
    }
    for (const std::string* file : {&files.text, &files.icons, &files.fallback}) {
        if (file->empty()) continue;
        auto face = std::make_unique<Loaded>();
        face->file = *file;
        // Outline fonts only: the metrics below are in font units and Line() divides by the units
        // per em, which a bitmap-only font does not give.
        if (FT_New_Face(library_, file->c_str(), 0, &face->ft) != 0 || !FT_IS_SCALABLE(face->ft)) {
            Log::Write("text: the font " + *file + " does not open");
            continue;
        }
        hb_blob_t* blob = hb_blob_create_from_file(file->c_str());
        hb_face_t* hbFace = hb_face_create(blob, 0);
        face->hb = hb_font_create(hbFace);
        // The font keeps its own reference to the face, and the face to the blob, so both can be
        // let go here; destroying the font later frees all three.
        hb_face_destroy(hbFace);
        hb_blob_destroy(blob);
        face->unitsPerEm = face->ft->units_per_EM;
        face->ascender = face->ft->ascender;
        // FreeType counts downwards as negative: a descender of -500 is kept as 500.
        face->descender = -face->ft->descender;
        face->height = face->ft->height;
        faces_.push_back(std::move(face));
    }
    if (faces_.empty()) Log::Write("text: no font opens; texts are not drawn");
}

// The faces close before the library, because FT_Done_FreeType frees any face still open and
// closing it afterwards would free it twice.
FontSet::~FontSet() {
    faces_.clear();
    if (library_) FT_Done_FreeType(library_);
}

FontSet& FontSet::Shared() {
    static FontSet shared;
    return shared;
}

const std::string& FontSet::FileOf(int face) const {
    static const std::string none;
    return face >= 0 && face < FaceCount() ? faces_[static_cast<size_t>(face)]->file : none;
}

// FreeType answers glyph 0 for a character the face lacks, so 0 counts as not found.
int FontSet::FaceFor(char32_t c) const {
    for (size_t i = 0; i < faces_.size(); ++i)
        if (FT_Get_Char_Index(faces_[i]->ft, static_cast<FT_ULong>(c)) != 0) return static_cast<int>(i);
    return -1;
}

bool FontSet::Covers(int face, char32_t c) const {
    return face >= 0 && face < FaceCount() &&
           FT_Get_Char_Index(faces_[static_cast<size_t>(face)]->ft, static_cast<FT_ULong>(c)) != 0;
}

FT_Face FontSet::Face(int face, int pixelSize) {
    if (face < 0 || face >= FaceCount()) return nullptr;
    Loaded& f = *faces_[static_cast<size_t>(face)];
    if (f.ftSize != pixelSize) {
        // On failure the remembered size stays as it was, so the next call tries again.
        if (FT_Set_Pixel_Sizes(f.ft, 0, static_cast<FT_UInt>(pixelSize)) != 0) return nullptr;
        f.ftSize = pixelSize;
    }
    return f.ft;
}

hb_font_t* FontSet::Shaper(int face, int pixelSize) {
    if (face < 0 || face >= FaceCount()) return nullptr;
    Loaded& f = *faces_[static_cast<size_t>(face)];
    if (f.hbSize != pixelSize) {
        // 64 units to the pixel: at 20 pixels the scale is 1280, and an advance of half an em
        // comes out as 640, which is 10 pixels.
        hb_font_set_scale(f.hb, pixelSize * 64, pixelSize * 64);
        hb_font_set_ppem(f.hb, static_cast<unsigned>(pixelSize), static_cast<unsigned>(pixelSize));
        f.hbSize = pixelSize;
    }
    return f.hb;
}

// Takes the largest value over all faces, whichever of them a text uses, so lines of one size are
// equally high. Without faces everything stays 0.
LineMetrics FontSet::Line(int pixelSize) const {
    double ascent = 0, descent = 0, skip = 0;
    for (const auto& f : faces_) {
        const double scale = static_cast<double>(pixelSize) / f->unitsPerEm;
        ascent = std::max(ascent, f->ascender * scale);
        descent = std::max(descent, f->descender * scale);
        skip = std::max(skip, f->height * scale);
    }
    LineMetrics m;
    m.ascent = static_cast<int>(std::ceil(ascent));
    m.descent = static_cast<int>(std::ceil(descent));
    // Rounding up can make the height exceed the skip: 18.2 and 5.1 become 19 and 6, so 25, while
    // a skip of 23.3 rounds to 23. The larger one keeps neighbouring lines from overlapping.
    m.lineSkip = std::max(m.Height(), static_cast<int>(std::lround(skip)));
    return m;
}

}  // namespace sg::type
