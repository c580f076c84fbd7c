/*
 * Turns a line of text into a width or a white bitmap through SDL_ttf. Load hands out fonts from
 * one process-wide cache, and each font opens its fallback faces on first need and keeps them.
 * Measuring and drawing both ask DrawnAlone first and go run by run only when it says no, so the
 * two agree on how a line is split. The private helpers that pick faces expect the font's mutex_
 * to be held; the cache's mutex is taken inside it, never the other way round.
 */
#include "engine/render/text/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/text/TextRuns.h"
#include "engine/storage/Paths.h"

namespace engine {

namespace {

// Fonts are kept by file and clamped size until the program ends. Load and FallbackFace share the
// warned paths, so each is logged once.
struct FontCache {
    std::mutex mutex;
    std::map<std::pair<std::string, int>, std::shared_ptr<Font>> fonts;
    std::set<std::string> warned;
};

FontCache& Cache() {
    static FontCache cache;
    return cache;
}

bool EnsureTtf() {
    // The lambda runs once, so a failed start is remembered and warned about a single time.
    // TTF_WasInit is asked first because other code may have started the library already.
    static const bool ready = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Warning(std::string("no text drawing: ") + TTF_GetError());
        return false;
    }();
    return ready;
}

TTF_Font* Ttf(void* p) {
    return static_cast<TTF_Font*>(p);
}

// The faces a line falls back to, by index (0 is the font itself). They are the Debian packages'
// fonts-noto-core and fonts-noto-cjk; a copy under the assets folder's "fonts/" is taken first.
enum FaceIndex {
    // These numbers index kFallbackFiles, so both lists must keep one order. ChooseFace also tries
    // the faces in this order when a script's own lacks a glyph.
    kOwn = 0,
    kDevanagari,
    kThai,
    kArabic,
    kHebrew,
    kJapanese,
    kKorean,
    kChinese,
    kChineseTraditional,
    kFaceCount
};

struct FallbackFile {
    const char* name;
    const char* folder;
    long index;  // face in a collection
};

constexpr FallbackFile kFallbackFiles[kFaceCount] = {
    {"", "", 0},
    {"NotoSansDevanagari-Regular.ttf", "/usr/share/fonts/truetype/noto", 0},
    {"NotoSansThai-Regular.ttf", "/usr/share/fonts/truetype/noto", 0},
    {"NotoSansArabic-Regular.ttf", "/usr/share/fonts/truetype/noto", 0},
    {"NotoSansHebrew-Regular.ttf", "/usr/share/fonts/truetype/noto", 0},
    {"NotoSansCJK-Regular.ttc", "/usr/share/fonts/opentype/noto", 0},  // JP
    {"NotoSansCJK-Regular.ttc", "/usr/share/fonts/opentype/noto", 1},  // KR
    {"NotoSansCJK-Regular.ttc", "/usr/share/fonts/opentype/noto", 2},  // SC
    {"NotoSansCJK-Regular.ttc", "/usr/share/fonts/opentype/noto", 3},  // TC
};

// The face for ideographs in a line with neither kana nor hangul, by the language being shown.
std::atomic<int> hanFace{kChinese};

// Only the packaged copy is checked for; a missing system file shows when FallbackFace fails to
// open it. With ec, an error while looking counts as no copy instead of throwing.
std::string FallbackPath(const FallbackFile& file) {
    std::error_code ec;
    const auto packaged = Paths::AssetsFolder() / "fonts" / file.name;
    if (std::filesystem::exists(packaged, ec)) return packaged.string();
    return std::string(file.folder) + "/" + file.name;
}

int FaceForScript(Script script, bool lineHasKana, bool lineHasHangul) {
    switch (script) {
        case Script::Devanagari:
            return kDevanagari;
        case Script::Thai:
            return kThai;
        case Script::Arabic:
            return kArabic;
        case Script::Hebrew:
            return kHebrew;
        case Script::Kana:
            return kJapanese;
        case Script::Hangul:
            return kKorean;
        // Ideographs look as the language around them expects: Japanese with kana, Korean with hangul.
        case Script::Han:
            // Kana wins when a line has both; with neither, the language given to UseHanFaceOf
            // decides.
            return lineHasKana ? kJapanese : lineHasHangul ? kKorean : hanFace.load();
        default:
            return kOwn;
    }
}

bool IsAscii(std::string_view s) {
    // char may be signed, and then a byte such as 0xC3 is negative and would pass; the cast makes
    // it 195.
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool Provides(TTF_Font* ttf, char32_t c) {
    return ttf && TTF_GlyphIsProvided32(ttf, c) != 0;
}

// Takes ownership of the surface and frees it even when the conversion fails. Null, from a failed
// render, gives an empty bitmap.
Bitmap ToBitmap(SDL_Surface* line) {
    if (!line) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(line);
    if (!rgba) return {};
    Bitmap bitmap(rgba->w, rgba->h);
    // Copied row by row because SDL may pad rows: pitch, the bytes from one row to the next, can
    // exceed w * 4.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&bitmap.pixels()[static_cast<std::size_t>(y) * rgba->w],
                    static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return bitmap;
}

}  // namespace

// A fallback face with its metrics read once at opening. It owns the TTF_Font, hence no copies:
// two would close it twice.
struct Font::Face {
    TTF_Font* ttf = nullptr;
    int ascent = 0, descent = 0, lineSkip = 0;

    explicit Face(TTF_Font* f)
        : ttf(f), ascent(TTF_FontAscent(f)), descent(TTF_FontDescent(f)), lineSkip(TTF_FontLineSkip(f)) {}
    ~Face() {
        // The static cache can outlive TTF_Quit at program exit, and a font must not be closed
        // once the library is down.
        if (ttf && TTF_WasInit()) TTF_CloseFont(ttf);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
};

// A stretch of the line with one face, script and direction. The text is a copy because SDL_ttf
// wants a terminated string, and it stays in reading order even when rightToLeft is set. The face
// belongs to the font's fallbacks_.
struct Font::Run {
    std::string text;
    const Face* face = nullptr;  // null for the font itself
    Script script = Script::Latin;
    bool rightToLeft = false;
};

Font::Font(void* ttf, int pixelSize) : ttf_(ttf), pixelSize_(pixelSize) {}

Font::~Font() {
    fallbacks_.clear();
    if (ttf_ && TTF_WasInit()) TTF_CloseFont(Ttf(ttf_));
}

std::string Font::DefaultFile() {
    // Looked up once per assets folder: text layout asks on every measurement.
    static std::mutex mutex;
    static std::filesystem::path folder;
    static std::string found;
    std::lock_guard lock(mutex);
    const auto assets = Paths::AssetsFolder();
    // An empty found means no lookup yet; a changed assets folder forces a new one.
    if (!found.empty() && assets == folder) return found;
    std::error_code ec;
    const auto packaged = assets / "fonts" / "DejaVuSans.ttf";
    found = std::filesystem::exists(packaged, ec) ? packaged.string()
                                                  : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    folder = assets;
    return found;
}

// The tag must match exactly; any other, "en" and "zh-Hans" alike, gives Simplified Chinese. The
// value is atomic because each font reads it under its own mutex, not a shared one.
void Font::UseHanFaceOf(std::string_view language) {
    hanFace = language == "ja"        ? kJapanese
              : language == "ko"      ? kKorean
              : language == "zh-Hant" ? kChineseTraditional
                                      : kChinese;
}

std::shared_ptr<Font> Font::Default(int pixelSize) {
    return Load(DefaultFile(), pixelSize);
}

std::shared_ptr<Font> Font::Load(const std::string& file, int pixelSize) {
    // Clamped before the key is made, so sizes 0 and 1 share one entry, as do 512 and 600.
    pixelSize = std::clamp(pixelSize, 1, 512);
    FontCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    auto key = std::make_pair(file, pixelSize);
    if (auto it = cache.fonts.find(key); it != cache.fonts.end()) return it->second;
    if (!EnsureTtf()) return nullptr;
    TTF_Font* ttf = TTF_OpenFont(file.c_str(), pixelSize);
    if (!ttf) {
        // Failures are not cached, so each call tries the file again, but insert reports true only
        // the first time, whatever the size.
        if (cache.warned.insert(file).second)
            Log::Warning("cannot open font " + file + ": " + TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font(ttf, pixelSize));
    cache.fonts[key] = font;
    return font;
}

// Called with mutex_ held.
const Font::Face* Font::FallbackFace(int index) const {
    // For kOwn, null stands for the font itself; for a fallback index it means the face could not
    // be opened.
    if (index <= kOwn || index >= kFaceCount) return nullptr;
    if (auto it = fallbacks_.find(index); it != fallbacks_.end()) return it->second.get();
    const std::string path = FallbackPath(kFallbackFiles[index]);
    TTF_Font* ttf = TTF_OpenFontIndex(path.c_str(), pixelSize_, kFallbackFiles[index].index);
    std::unique_ptr<Face> face;
    if (ttf) {
        face = std::make_unique<Face>(ttf);
    } else {
        FontCache& cache = Cache();
        std::lock_guard lock(cache.mutex);
        if (cache.warned.insert(path).second)
            Log::Warning("cannot open font " + path +
                         " (fonts-noto-core, fonts-noto-cjk): " + TTF_GetError());
    }
    const Face* found = face.get();
    // A failed face is stored as null, so this font does not try the file again. The raw pointer
    // stays good after the move because the map owns the face until the font is destroyed.
    fallbacks_[index] = std::move(face);
    return found;
}

// Called with mutex_ held. The script's own face when it has the glyph, else the font itself, else the
// first other face that has it; a glyph nobody has is drawn (as a box) by the script's face.
int Font::ChooseFace(char32_t c, int scriptFace) const {
    if (scriptFace != kOwn) {
        if (const Face* f = FallbackFace(scriptFace); f && Provides(f->ttf, c)) return scriptFace;
    }
    if (Provides(Ttf(ttf_), c)) return kOwn;
    // A glyph that no face has sends this loop through all the others, opening each fallback file
    // this font has not tried yet.
    for (int i = kOwn + 1; i < kFaceCount; ++i) {
        if (i == scriptFace) continue;
        if (const Face* f = FallbackFace(i); f && Provides(f->ttf, c)) return i;
    }
    return FallbackFace(scriptFace) ? scriptFace : kOwn;
}

// Called with mutex_ held.
bool Font::DrawnAlone(std::string_view utf8, std::vector<Run>& runs) const {
    // Three tests, cheapest first: plain ASCII, a check of each character, then the full split.
    // Only the last fills runs, and callers read them only after false.
    if (IsAscii(utf8)) return true;
    // Accented Latin, Greek and Cyrillic the font has: no runs to make (layout measures these often).
    bool own = true;
    for (const CodePoint& cp : DecodeUtf8(utf8)) {
        const Script s = ScriptOf(cp.value);
        if ((s != Script::Latin && s != Script::Common && s != Script::Inherited) ||
            !Provides(Ttf(ttf_), cp.value)) {
            own = false;
            break;
        }
    }
    if (own) return true;
    runs = Runs(utf8);
    // A Thai letter that falls to the font itself still counts as drawn alone; a right-to-left run
    // does not, since its direction has to be set.
    return std::all_of(runs.begin(), runs.end(), [](const Run& r) { return !r.face && !r.rightToLeft; });
}

// Called with mutex_ held.
std::vector<Font::Run> Font::Runs(std::string_view utf8) const {
    // The whole line is read first, since an ideograph may stand before the kana or hangul that
    // decides its face.
    bool kana = false, hangul = false;
    for (const CodePoint& cp : DecodeUtf8(utf8)) {
        const Script s = ScriptOf(cp.value);
        kana = kana || s == Script::Kana;
        hangul = hangul || s == Script::Hangul;
    }
    // The runs come back in screen order from left to right, so callers only set the pieces side
    // by side.
    const auto visual = VisualRuns(
        utf8, [&](char32_t c, Script script) { return ChooseFace(c, FaceForScript(script, kana, hangul)); });
    std::vector<Run> runs;
    runs.reserve(visual.size());
    for (const TextRun& r : visual) {
        runs.push_back({std::string(utf8.substr(r.begin, r.end - r.begin)), FallbackFace(r.face), r.script,
                        r.rightToLeft()});
    }
    return runs;
}

namespace {

// Sets the run's shaping on its face. The font's own face keeps the settings it always had: its runs are
// left to right unless a right-to-left letter had no other face.
TTF_Font* PrepareRun(TTF_Font* own, TTF_Font* face, Script script, bool rightToLeft) {
    TTF_Font* ttf = face ? face : own;
    if (face) TTF_SetFontScriptName(ttf, ScriptTag(script));
    if (face || rightToLeft) TTF_SetFontDirection(ttf, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    return ttf;
}

// Call it after each PrepareRun, once the run is measured or drawn. The font's own face goes back
// to left to right because lines drawn alone use it without setting a direction; fallback faces
// are set anew for every run.
void FinishRun(TTF_Font* own, TTF_Font* ttf, bool rightToLeft) {
    if (ttf == own && rightToLeft) TTF_SetFontDirection(own, TTF_DIRECTION_LTR);
}

}  // namespace

int Font::lineHeight() const {
    return TTF_FontLineSkip(Ttf(ttf_));
}

int Font::lineHeight(std::string_view utf8) const {
    int height = lineHeight();
    if (IsAscii(utf8)) return height;
    std::lock_guard lock(mutex_);
    for (const Run& run : Runs(utf8)) {
        if (run.face) height = std::max(height, run.face->lineSkip);
    }
    return height;
}

int Font::MeasureWidth(std::string_view utf8) const {
    if (utf8.empty()) return 0;
    std::lock_guard lock(mutex_);
    std::vector<Run> runs;
    if (DrawnAlone(utf8, runs)) {
        const std::string text(utf8);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(Ttf(ttf_), text.c_str(), &w, &h) != 0) return 0;
        return w;
    }
    int width = 0;
    for (const Run& run : runs) {
        TTF_Font* ttf =
            PrepareRun(Ttf(ttf_), run.face ? run.face->ttf : nullptr, run.script, run.rightToLeft);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(ttf, run.text.c_str(), &w, &h) == 0) width += w;
        FinishRun(Ttf(ttf_), ttf, run.rightToLeft);
    }
    return width;
}

Bitmap Font::RenderLine(std::string_view utf8) const {
    if (utf8.empty()) return {};
    constexpr SDL_Color kWhite{255, 255, 255, 255};
    std::lock_guard lock(mutex_);
    std::vector<Run> runs;
    if (DrawnAlone(utf8, runs)) {
        Bitmap bitmap = ToBitmap(TTF_RenderUTF8_Blended(Ttf(ttf_), std::string(utf8).c_str(), kWhite));
        bitmap.Touch();
        return bitmap;
    }
    // Every run sits on one baseline, as low as the tallest face needs.
    int ascent = TTF_FontAscent(Ttf(ttf_)), descent = TTF_FontDescent(Ttf(ttf_));
    for (const Run& run : runs) {
        if (!run.face) continue;
        ascent = std::max(ascent, run.face->ascent);
        descent = std::min(descent, run.face->descent);
    }
    struct Piece {
        Bitmap bitmap;
        int top;
    };
    std::vector<Piece> pieces;
    int width = 0;
    for (const Run& run : runs) {
        TTF_Font* ttf =
            PrepareRun(Ttf(ttf_), run.face ? run.face->ttf : nullptr, run.script, run.rightToLeft);
        Bitmap piece = ToBitmap(TTF_RenderUTF8_Blended(ttf, run.text.c_str(), kWhite));
        FinishRun(Ttf(ttf_), ttf, run.rightToLeft);
        width += piece.width();
        pieces.push_back(
            {std::move(piece), ascent - (run.face ? run.face->ascent : TTF_FontAscent(Ttf(ttf_)))});
    }
    if (width == 0) return {};
    Bitmap line(width, std::max(1, ascent - descent));
    int x0 = 0;
    for (const Piece& piece : pieces) {
        for (int y = 0; y < piece.bitmap.height(); ++y) {
            const int ty = piece.top + y;
            // A piece may be taller than the metrics allow for; rows outside the line are cut
            // instead of being written out of bounds.
            if (ty < 0 || ty >= line.height()) continue;
            for (int x = 0; x < piece.bitmap.width(); ++x) {
                const Rgba8 p = piece.bitmap.At(x, y);
                if (p.a == 0) continue;
                const Rgba8 old = line.At(x0 + x, ty);
                line.Set(x0 + x, ty, {255, 255, 255, std::max(old.a, p.a)});
            }
        }
        x0 += piece.bitmap.width();
    }
    line.Touch();
    return line;
}

// Asks ChooseFace as Runs does, then checks the face it got. ChooseFace tries every face that
// opens, so a character lands here only if none provides it; one that occurs twice is listed
// twice.
std::vector<char32_t> Font::MissingGlyphs(std::string_view utf8) const {
    std::vector<char32_t> missing;
    std::lock_guard lock(mutex_);
    bool kana = false, hangul = false;
    const auto cps = DecodeUtf8(utf8);
    for (const CodePoint& cp : cps) {
        kana = kana || ScriptOf(cp.value) == Script::Kana;
        hangul = hangul || ScriptOf(cp.value) == Script::Hangul;
    }
    Script carried = Script::Latin;
    for (const CodePoint& cp : cps) {
        const char32_t c = cp.value;
        if (c < 0x20 || c == 0x7F || c == 0xFEFF) continue;
        const Script own = ScriptOf(c);
        // The carried script only settles which face is asked first, not whether a glyph counts as
        // missing.
        if (own != Script::Common && own != Script::Inherited) carried = own;
        const int face = ChooseFace(c, FaceForScript(carried, kana, hangul));
        const Face* f = FallbackFace(face);
        if (!Provides(face == kOwn ? Ttf(ttf_) : (f ? f->ttf : nullptr), c)) missing.push_back(c);
    }
    return missing;
}

}  // namespace engine
