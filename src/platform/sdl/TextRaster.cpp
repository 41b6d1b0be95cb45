#include "platform/sdl/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>

#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/device/Settings.h"
#include "platform/sdl/BidiText.h"

namespace sg::desktop {
namespace {

constexpr size_t kOpenSizes = 8;
constexpr int kMinPixels = 1;
constexpr int kMaxPixels = 400;
constexpr int kMaxBlock = 8192;  // widest and tallest block drawn (textures this size work everywhere)

bool Readable(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return f.good();
}

// Sets the shaping direction and script of the font for one run.
void ShapeAs(TTF_Font* font, const TextRun& run) {
    TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, run.arabicScript ? "Arab" : "Latn");
}

int RunWidth(TTF_Font* font, const TextRun& run) {
    ShapeAs(font, run);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, utf8::Encode(run.text).c_str(), &w, &h) != 0) return 0;
    return w;
}

int LineRunsWidth(TTF_Font* font, const std::vector<TextRun>& runs) {
    int w = 0;
    for (const TextRun& r : runs) w += RunWidth(font, r);
    return w;
}

std::vector<std::u32string> Paragraphs(std::string_view utf8) {
    std::vector<std::u32string> out(1);
    for (char32_t c : utf8::Decode(utf8)) {
        if (c == '\n') {
            out.emplace_back();
        } else if (c != '\r') {
            out.back().push_back(c);
        }
    }
    return out;
}

}  // namespace

std::string TextRaster::FindFontFile() {
    const std::string configured = Settings::Get("font");
    if (!configured.empty()) {
        if (Readable(configured)) return configured;
        Log::Write("text: the font file " + configured +
                   " (font setting) cannot be read; looking for DejaVu Sans");
    }
    for (const char* path : {
             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",    // Debian, Ubuntu
             "/usr/share/fonts/TTF/DejaVuSans.ttf",                // Arch
             "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",  // Fedora
             "/usr/share/fonts/dejavu/DejaVuSans.ttf",
             "/usr/local/share/fonts/DejaVuSans.ttf",
             "/Library/Fonts/DejaVuSans.ttf",
         })
        if (Readable(path)) return path;
    Log::Write("text: no font found (install fonts-dejavu-core or set font = FILE); texts are not drawn");
    return {};
}

TextRaster::TextRaster(std::string fontFile) : file_(std::move(fontFile)) {
    if (TTF_Init() != 0) {
        Log::Write(std::string("text: SDL_ttf did not start (") + TTF_GetError() + ")");
        return;
    }
    if (file_.empty()) return;
    if (TTF_Font* f = TTF_OpenFont(file_.c_str(), 24)) {
        fonts_.push_front({24, f});
        ok_ = true;
    } else {
        Log::Write("text: the font " + file_ + " does not open (" + TTF_GetError() + ")");
    }
}

TextRaster::~TextRaster() {
    for (Open& o : fonts_) TTF_CloseFont(o.font);
    fonts_.clear();
    TTF_Quit();
}

TTF_Font* TextRaster::Font(int pixelSize) {
    if (!ok_) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
        if (it->size == pixelSize) {
            fonts_.splice(fonts_.begin(), fonts_, it);
            return it->font;
        }
    TTF_Font* f = TTF_OpenFont(file_.c_str(), pixelSize);
    if (!f) {
        Log::Write("text: the font " + file_ + " does not open at " + std::to_string(pixelSize) + " px (" +
                   TTF_GetError() + ")");
        return nullptr;
    }
    fonts_.push_front({pixelSize, f});
    if (fonts_.size() > kOpenSizes) {
        TTF_CloseFont(fonts_.back().font);
        fonts_.pop_back();
    }
    return f;
}

bool TextRaster::HasGlyph(char32_t c) {
    TTF_Font* f = Font(24);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)) != 0;
}

int TextRaster::LineWidth(std::string_view utf8, int pixelSize, bool rightToLeft) {
    TTF_Font* font = Font(pixelSize);
    if (!font) return 0;
    const BidiParagraph para(utf8::Decode(utf8), rightToLeft);
    return LineRunsWidth(font, para.VisualRuns());
}

TextImage TextRaster::Render(std::string_view utf8, int pixelSize, bool rightToLeft, int wrapWidth,
                             LineAlign align) {
    TextImage img;
    TTF_Font* font = Font(pixelSize);
    if (!font) return img;

    // Lay out: every line's runs in visual order, with their widths.
    struct Line {
        std::vector<TextRun> runs;
        int width = 0;
    };
    std::vector<Line> lines;
    for (std::u32string& text : Paragraphs(utf8)) {
        const BidiParagraph para(std::move(text), rightToLeft);
        const auto spans = WrapLines(para.Text(), static_cast<float>(wrapWidth), [&](size_t b, size_t e) {
            return static_cast<float>(LineRunsWidth(font, para.VisualRuns(b, e)));
        });
        for (const LineSpan& s : spans) {
            Line line;
            line.runs = para.VisualRuns(s.begin, s.end);
            line.width = LineRunsWidth(font, line.runs);
            lines.push_back(std::move(line));
        }
    }

    const int skip = TTF_FontLineSkip(font), height = TTF_FontHeight(font);
    for (const Line& l : lines) img.width = std::max(img.width, l.width);
    img.width = std::max(img.width, 1);
    img.height = skip * static_cast<int>(lines.size() - 1) + height;
    if (img.width > kMaxBlock || img.height > kMaxBlock) {
        Log::Write("text: a text of " + std::to_string(utf8.size()) + " bytes is too large to draw whole (" +
                   std::to_string(img.width) + "x" + std::to_string(img.height) + " px); it is cut");
        img.width = std::min(img.width, kMaxBlock);
        img.height = std::min(img.height, kMaxBlock);
    }
    img.lines = static_cast<int>(lines.size());
    img.lineSkip = skip;
    img.alpha.assign(static_cast<size_t>(img.width) * img.height, 0);

    const SDL_Color white{255, 255, 255, 255};
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        int x = align == LineAlign::Left     ? 0
                : align == LineAlign::Center ? (img.width - line.width) / 2
                                             : img.width - line.width;
        const int top = skip * static_cast<int>(li);
        if (top >= img.height) break;
        for (const TextRun& run : line.runs) {
            if (x >= img.width) break;
            const int advance = RunWidth(font, run);  // also sets the run's direction and script
            SDL_Surface* s =
                advance > 0 ? TTF_RenderUTF8_Blended(font, utf8::Encode(run.text).c_str(), white) : nullptr;
            if (s) {
                SDL_LockSurface(s);
                const SDL_PixelFormat* f = s->format;
                for (int y = 0; y < s->h && top + y < img.height; ++y) {
                    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) +
                                                                      static_cast<size_t>(y) * s->pitch);
                    for (int sx = 0; sx < s->w; ++sx) {
                        const int px = x + sx;
                        if (px < 0 || px >= img.width) continue;
                        const auto a = static_cast<uint8_t>((row[sx] & f->Amask) >> f->Ashift);
                        uint8_t& dst = img.alpha[static_cast<size_t>(top + y) * img.width + px];
                        dst = std::max(dst, a);
                    }
                }
                SDL_UnlockSurface(s);
                SDL_FreeSurface(s);
            }
            x += advance;
        }
    }
    return img;
}

}  // namespace sg::desktop
