/*
 * Turns text into measured lines and then into a texture, finding the font files and keeping
 * opened fonts for reuse. Layout cuts the text into unbreakable pieces, measures each with the
 * main or fallback font, and packs them into lines; Render later draws those lines at the stored
 * positions. Both get their fonts through FontsFor, which resolves a family to a file
 * (FontFiles.json first, then fontconfig) and opens it through the shared cache. Cached fonts read
 * straight from mapped files, so a font must be closed before its mapping goes.
 */
#include "engine/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/resources/file_access.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_def.h"
#include "engine/scene/scene_reader.h"

namespace engine {
namespace {

// Size and style are part of the key because an open TTF_Font carries both: setting bold on a
// handle shared with the normal style would change that text too.
struct FontKey {
    std::string file;
    int size;
    FontStyle style;
    bool operator<(const FontKey& o) const {
        return std::tie(file, size, style) < std::tie(o.file, o.size, o.style);
    }
};

// A font file mapped into memory. Read through a file stream, every glyph the
// font renderer loads costs a seek and a read; mapped, it costs nothing, and
// each size of one file shares the same pages.
struct MappedFile {
    // Null means the file is not mapped; OpenFontFile then opens it by path.
    void* data = nullptr;
    size_t size = 0;
};

#ifdef __GLIBC__
// Copies `size` bytes of `from` into a new memory file; its descriptor, or -1.
// Fewer bytes (the file was cut meanwhile) give a shorter copy.
int CopyToMemoryFile(int from, size_t& size) {
    // On entry `size` is the number of bytes wanted, on return the number copied. The caller owns
    // the returned descriptor.
    const int copy = ::memfd_create("font", MFD_CLOEXEC);
    if (copy < 0)
        return -1;
    char buffer[64 * 1024];
    size_t done = 0;
    // A read may deliver less than asked, so the loop goes on until `size` bytes have arrived or
    // the source has no more.
    while (done < size) {
        const ssize_t n = ::read(from, buffer, std::min(sizeof buffer, size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        // A write may also take only part of the buffer; `put` marks where the rest begins.
        for (ssize_t put = 0; put < n;) {
            const ssize_t w = ::write(copy, buffer + put, static_cast<size_t>(n - put));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                ::close(copy);
                return -1;
            }
            put += w;
        }
        done += static_cast<size_t>(n);
    }
    // The caller maps exactly this many bytes. Mapping more would leave pages past the end of the
    // copy, and touching those raises SIGBUS.
    size = done;
    return copy;
}
#endif

// Gives an empty MappedFile on any failure, and always on Windows, so callers need only test
// `data`.
MappedFile MapFile(const std::string& file) {
    MappedFile mapped;
#ifndef _WIN32
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return mapped;
    struct stat st {};
    // SDL_RWFromConstMem takes its length as an int, hence the upper limit; mmap refuses a length
    // of zero, hence the lower one.
    if (::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= INT_MAX) {
        size_t size = static_cast<size_t>(st.st_size);
        // Stays the font file itself when no memory copy can be made.
        int source = fd;
#ifdef __GLIBC__
        // A mapping of the font file itself kills the process at the next glyph
        // read once the file is cut short (a package update, a full disk): map
        // a copy the game owns. As with the file, only pages read count as the
        // game's memory.
        if (const int copy = CopyToMemoryFile(fd, size); copy >= 0)
            source = copy;
#endif
        // The size is tested again because the copy may have come out empty if the file was
        // emptied after fstat.
        void* data =
            size > 0 ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, source, 0) : MAP_FAILED;
        if (data != MAP_FAILED) {
            mapped.data = data;
            mapped.size = size;
        }
        // Closing the descriptors is fine here: a mapping stays valid without them.
        if (source != fd)
            ::close(source);
    }
    ::close(fd);
#else
    (void)file;
#endif
    return mapped;
}

// Resets the record as well, so a second call does nothing.
void UnmapFile(MappedFile& mapped) {
#ifndef _WIN32
    if (mapped.data)
        ::munmap(mapped.data, mapped.size);
#endif
    mapped = MappedFile{};
}

// Open fonts for the run; closed, with the font renderer, when the program ends.
struct FontCache {
    // A null value stands for a font that failed to open.
    std::map<FontKey, TTF_Font*> fonts;
    // Keyed by path and shared by every size and style of that file. A failed mapping is kept as
    // an empty entry.
    std::map<std::string, MappedFile> files;
    // Fonts must be closed while the renderer still runs, so CloseAll comes before TTF_Quit.
    ~FontCache() {
        CloseAll();
        if (TTF_WasInit())
            TTF_Quit();
        FcFini();
    }
    void CloseAll() {
        for (auto& [key, font] : fonts) {
            if (font)
                TTF_CloseFont(font);
        }
        fonts.clear();
        // Only once no font reads from them.
        for (auto& [file, mapped] : files)
            UnmapFile(mapped);
        files.clear();
    }
};

FontCache& Cache() {
    static FontCache cache;
    return cache;
}

std::map<FontKey, TTF_Font*>& OpenFonts() {
    return Cache().fonts;
}

// Answers of Fonts::FindFile by family and style; an empty string records that nothing was found.
// CloseAll does not touch it, as it holds paths and no open resources.
std::map<std::pair<std::string, FontStyle>, std::string>& FileCache() {
    static std::map<std::pair<std::string, FontStyle>, std::string> cache;
    return cache;
}

// Opens a font from its mapped file, or from the file itself when it cannot be
// mapped (the renderer then reports the error).
TTF_Font* OpenFontFile(const std::string& file, int size) {
    auto& files = Cache().files;
    auto it = files.find(file);
    // The result is stored even when mapping failed, so it is not tried again until CloseAll.
    if (it == files.end())
        it = files.emplace(file, MapFile(file)).first;
    const MappedFile& mapped = it->second;
    if (!mapped.data)
        return TTF_OpenFont(file.c_str(), size);
    SDL_RWops* rw = SDL_RWFromConstMem(mapped.data, static_cast<int>(mapped.size));
    // The 1 hands `rw` to SDL_ttf, which frees it with the font or on failure. The mapped bytes
    // are not freed with it; they belong to the cache.
    return rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
}

bool EnsureTtf() {
    Cache();  // built first, so it outlives every use and quits the renderer last
    if (TTF_WasInit())
        return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
        return false;
    }
    return true;
}

// The font files named in FontFiles.json at the assets root: found there, a
// family needs no fontconfig, whose start (reading its whole configuration)
// costs more than the rest of a headless start-up. A file named but missing
// falls back to fontconfig.
struct NamedFonts {
    // The assets root these entries were read for; Named() reads again when it differs from the
    // current one.
    std::string root;
    std::map<std::pair<std::string, FontStyle>, std::string> files;
    std::string fallback;
};

// Gives an empty string for a null value, a value that is not a string, an empty name or a missing
// file. Relative names are taken from the assets root: "fonts/a.ttf" under "/game" becomes
// "/game/fonts/a.ttf".
std::string ExistingFile(const FieldValue* value) {
    const std::string* name = value ? value->AsString() : nullptr;
    if (!name || name->empty())
        return {};
    std::filesystem::path file(*name);
    if (file.is_relative())
        file = std::filesystem::path(Resources::Root()) / file;
    // With an error code, an unreadable path counts as missing instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) ? file.string() : std::string();
}

const NamedFonts& Named() {
    static NamedFonts named;
    // An empty root never counts as loaded, so entries are looked for again once a root is set.
    if (!named.root.empty() && named.root == Resources::Root())
        return named;
    // The root is recorded before the file is read, so a missing or malformed file is handled once
    // per root and its warning is not repeated.
    named = NamedFonts{Resources::Root(), {}, {}};
    if (named.root.empty())
        return named;
    const std::string file = named.root + "/FontFiles.json";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return named;
    auto text = FileAccess::ReadAll(file);
    ValueReadResult read = text ? ReadFieldValue(*text, "FontFiles.json") : ValueReadResult{};
    if (!read.value || !read.value->IsMap()) {
        Log::Warning("FontFiles.json: not a JSON object of font files; fontconfig finds them");
        return named;
    }
    named.fallback = ExistingFile(read.value->Find("fallback"));
    const std::pair<const char*, FontStyle> styles[] = {{"normal", FontStyle::Normal},
                                                        {"bold", FontStyle::Bold},
                                                        {"italic", FontStyle::Italic},
                                                        {"boldItalic", FontStyle::BoldAndItalic}};
    for (const auto& [family, faces] : std::get<FieldValue::Map>(read.value->value)) {
        // "fallback" is a reserved key at the same level as the families, read above as a path.
        if (family == "fallback" || !faces.IsMap())
            continue;
        for (const auto& [key, style] : styles) {
            // A style left out gets no entry. A family that names only "normal" is still looked up
            // through fontconfig when bold is asked for.
            std::string path = ExistingFile(faces.Find(key));
            if (!path.empty())
                named.files[{family, style}] = std::move(path);
        }
    }
    return named;
}

// One fontconfig match. The family goes in as a value, never parsed as a pattern.
std::string Match(const char* family, const char* lang, FontStyle style) {
    // Safe to repeat: FcInit returns at once when the library is already set up. A null `family`
    // or `lang` leaves that condition out of the pattern.
    if (!FcInit())
        return {};
    FcPattern* pattern = FcPatternCreate();
    if (family)
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (lang)
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) {
        FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    }
    if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) {
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ITALIC);
    }
    // FcFontMatch expects both substitutions to have been applied to the pattern first.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Fontconfig answers with the closest font it has, which may be of another family; FindFile
    // compares the names afterwards.
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    if (match) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
            // `path` points into `match`, so it is copied before the pattern is destroyed.
            file = reinterpret_cast<const char*>(path);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

// Null for an empty path, a size of zero or less, a renderer that will not start, or a file that
// will not open. Only the last is remembered in the cache. The cache owns the handle, so callers
// must not close it.
TTF_Font* Open(const std::string& file, int size, FontStyle style) {
    if (file.empty() || size <= 0 || !EnsureTtf())
        return nullptr;
    FontKey key{file, size, style};
    auto& fonts = OpenFonts();
    if (auto it = fonts.find(key); it != fonts.end())
        return it->second;
    TTF_Font* font = OpenFontFile(file, size);
    if (!font) {
        Log::Error("cannot open font " + file + ": " + TTF_GetError());
    } else {
        // Synthesised styles only where the matched file is a regular face.
        int flags = TTF_STYLE_NORMAL;
        const char* styleName = TTF_FontFaceStyleName(font);
        std::string faceStyle = styleName ? styleName : "";
        bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
        bool italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
        // For BoldAndItalic, a face named "Bold Italic" gets no flags, "Bold" gets only the italic
        // one, and "Regular" gets both. Adding bold to a face that is already bold would thicken
        // it twice.
        if (bold && faceStyle.find("Bold") == std::string::npos)
            flags |= TTF_STYLE_BOLD;
        if (italic && faceStyle.find("Italic") == std::string::npos &&
            faceStyle.find("Oblique") == std::string::npos) {
            flags |= TTF_STYLE_ITALIC;
        }
        TTF_SetFontStyle(font, flags);
    }
    fonts[key] = font;  // a failed open is remembered too, so it logs once
    return font;
}

// Decodes one UTF-8 code point at `i`, advancing it; malformed bytes read as U+FFFD.
Uint32 NextCodePoint(std::string_view s, size_t& i) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a character. `i` must be below s.size() on entry.
    int extra = c < 0x80           ? 0
                : (c >> 5) == 0x6  ? 1
                : (c >> 4) == 0xE  ? 2
                : (c >> 3) == 0x1E ? 3
                                   : -1;
    if (extra == 0) {
        ++i;
        return c;
    }
    // The last continuation byte sits at i + extra, so that index must lie inside the text.
    // Malformed input advances a single byte, so a valid character right after it is still read.
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. E4 B8 AD starts
    // with 4, then gives 0x138 and finally 0x4E2D.
    Uint32 cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += extra + 1;
    return cp;
}

bool IsWide(Uint32 cp) {
    // CJK ideographs, kana, hangul and full-width forms break anywhere.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Marks such as the ideographic comma and full stop, full-width punctuation and closing brackets
// and quotes. The last three code points are not wide by IsWide, so text after them stays in the
// same piece.
bool IsClosingPunctuation(Uint32 cp) {
    switch (cp) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF09:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x300B:
        case 0x3009:
        case 0x201D:
        case 0x2019:
        case 0x2026:
            return true;
        default:
            return false;
    }
}

// The main font of a style, and the CJK fallback opened only once a text
// needs a character the main font lacks.
struct Fonts2 {
    // Null when neither the main nor the fallback font opens; equal to `fallback` when only the
    // fallback does.
    TTF_Font* main = nullptr;
    std::string fallbackFile;
    int size = 0;
    FontStyle style = FontStyle::Normal;
    mutable TTF_Font* fallback = nullptr;
    // Set before the attempt, so a missing or broken fallback is not tried for every character.
    mutable bool fallbackTried = false;

    TTF_Font* Fallback() const {
        if (!fallbackTried) {
            fallbackTried = true;
            if (!fallbackFile.empty())
                fallback = Open(fallbackFile, size, style);
        }
        return fallback;
    }
};

Fonts2 FontsFor(const TextStyle& style) {
    Fonts2 f;
    std::string file = Fonts::FindFile(style.font, style.style);
    f.main = Open(file, style.size, style.style);
    f.size = style.size;
    f.style = style.style;
    std::string fb = Fonts::FallbackFile();
    // When both names lead to the same file the fallback stays empty, since it could add no
    // glyphs.
    if (!fb.empty() && fb != file)
        f.fallbackFile = fb;
    if (!f.main)
        f.main = f.Fallback();
    return f;
}

// Width in pixels; 0 without a font, for empty text, or when SDL_ttf reports an error.
float Measure(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0)
        return 0;
    return static_cast<float>(w);
}

// A piece that cannot be broken: a word with its trailing spaces, or one wide character.
struct Piece {
    std::vector<TextRun> runs;  // split by font
    float width = 0;
    float trailingSpace = 0;  // width of the trailing spaces, dropped at a line end
    // A piece with no runs and this flag set is a blank line.
    bool newline = false;     // a forced break follows
};

// Starts a new run whenever the font changes, since one run is drawn with one font. Its position
// and width stay 0 until MeasurePiece.
void AppendChar(Piece& piece, const std::string& utf8, bool fallback) {
    if (piece.runs.empty() || piece.runs.back().fallback != fallback) {
        piece.runs.push_back({{}, fallback, 0, 0});
    }
    piece.runs.back().text += utf8;
}

// Run positions count from the start of the piece; AddToLine shifts them to the line.
// trailingSpace is not cleared here, so only a piece where it is still 0 may be measured again.
void MeasurePiece(Piece& p, const Fonts2& f) {
    p.width = 0;
    for (auto& run : p.runs) {
        run.x = p.width;
        run.width = Measure(run.fallback ? f.Fallback() : f.main, run.text);
        p.width += run.width;
    }
    // Spaces at the end belong to the last run.
    if (!p.runs.empty()) {
        const std::string& t = p.runs.back().text;
        size_t end = t.find_last_not_of(' ');
        std::string trimmed = end == std::string::npos ? std::string() : t.substr(0, end + 1);
        if (trimmed.size() != t.size()) {
            TTF_Font* font = p.runs.back().fallback ? f.Fallback() : f.main;
            // Taken as a difference of two measurements: if "cat " is 40 wide and "cat" 34, the
            // trailing space is 6. A run of spaces alone counts in full.
            p.trailingSpace = p.runs.back().width - Measure(font, trimmed);
        }
    }
}

// "Hi 中国。" gives the pieces "Hi ", "中" and "国。". `f.main` must not be null. `usedFallback` is only
// ever set to true, so the caller starts it at false.
std::vector<Piece> SplitPieces(std::string_view text, const Fonts2& f, bool& usedFallback) {
    std::vector<Piece> pieces;
    Piece cur;
    bool inSpaces = false;
    auto flush = [&](bool newline) {
        cur.newline = newline;
        // Flushing with nothing collected adds no piece, except for a forced break, which must
        // survive as a blank line.
        if (!cur.runs.empty() || newline) {
            MeasurePiece(cur, f);
            pieces.push_back(std::move(cur));
        }
        cur = Piece{};
        inSpaces = false;
    };
    size_t i = 0;
    while (i < text.size()) {
        size_t start = i;
        Uint32 cp = NextCodePoint(text, i);
        std::string utf8(text.substr(start, i - start));
        // A malformed byte is replaced by the encoding of U+FFFD, so SDL_ttf receives valid UTF-8.
        if (cp == 0xFFFD && utf8 != "\xEF\xBF\xBD")
            utf8 = "\xEF\xBF\xBD";
        // Dropping it makes "\r\n" a single break.
        if (cp == '\r')
            continue;
        if (cp == '\n') {
            flush(true);
            continue;
        }
        if (cp == '\t') {
            cp = ' ';
            utf8 = " ";
        }
        bool space = cp == ' ';
        // Spaces stay with the word before them, so the next piece starts at the first character
        // that is not a space. A wide character also closes whatever precedes it.
        if (!space && (inSpaces || IsWide(cp)))
            flush(false);
        // Closing punctuation never starts a line: it joins the piece before it.
        if (IsClosingPunctuation(cp) && cur.runs.empty() && !pieces.empty() &&
            !pieces.back().newline && pieces.back().trailingSpace == 0) {
            // The previous piece is reopened and measured again at the next flush. One that ends
            // in a break or in spaces is left alone: the mark does not follow its text directly.
            cur = std::move(pieces.back());
            pieces.pop_back();
            cur.width = 0;
        }
        // A character missing from both fonts stays with the main one. The order of the tests
        // matters: the fallback file is opened only after the main font lacks a glyph.
        bool fallback = !TTF_GlyphIsProvided32(f.main, cp) && f.Fallback() &&
                        f.Fallback() != f.main && TTF_GlyphIsProvided32(f.Fallback(), cp);
        if (fallback)
            usedFallback = true;
        AppendChar(cur, utf8, fallback);
        if (space)
            inSpaces = true;
        // Closing the piece right after a wide character is what allows a break between two of
        // them.
        if (!space && IsWide(cp))
            flush(false);
    }
    flush(false);
    if (!pieces.empty() && pieces.back().runs.empty() && !pieces.back().newline)
        pieces.pop_back();
    return pieces;
}

// Joins neighbouring runs of the same font, so Render draws fewer surfaces. The joined width is
// the sum of the measured parts, not a new measurement.
void AddToLine(TextLine& line, const Piece& p) {
    for (const auto& run : p.runs) {
        if (!line.runs.empty() && line.runs.back().fallback == run.fallback) {
            line.runs.back().text += run.text;
            line.runs.back().width += run.width;
        } else {
            TextRun r = run;
            // line.width is still the width before this piece, because it grows only after the
            // loop.
            r.x = line.width + run.x;
            line.runs.push_back(std::move(r));
        }
    }
    line.width += p.width;
}

// `trailing` must be the trailingSpace of the last piece added, so that the widths shrink by what
// the removed spaces took up.
void TrimLineEnd(TextLine& line, float trailing) {
    if (line.runs.empty() || trailing <= 0)
        return;
    std::string& t = line.runs.back().text;
    size_t end = t.find_last_not_of(' ');
    t = end == std::string::npos ? std::string() : t.substr(0, end + 1);
    line.runs.back().width -= trailing;
    line.width -= trailing;
    if (t.empty())
        line.runs.pop_back();
}

}  // namespace

// Looks in the cache, then in FontFiles.json, then asks fontconfig.
std::string Fonts::FindFile(std::string_view family, FontStyle style) {
    auto key = std::make_pair(std::string(family), style);
    auto& cache = FileCache();
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    const NamedFonts& named = Named();
    if (auto it = named.files.find(key); it != named.files.end())
        return cache[key] = it->second;
    std::string file = Match(key.first.c_str(), nullptr, style);
    if (file.empty()) {
        // One line for the family, whichever styles are asked for.
        static std::set<std::string> reported;
        if (reported.insert(key.first).second)
            Log::Error("no font found for \"" + key.first + "\": text will not show");
    } else {
        // Opening the found file is the way to learn its real family; the check runs once per
        // family and style because the answer is cached below.
        std::string got = FamilyOf(file);
        if (!got.empty() && !key.first.empty() && got != key.first) {
            Log::Warning("font \"" + key.first + "\" not installed; using \"" + got + "\"");
        }
    }
    cache[key] = file;
    return file;
}

std::string Fonts::FallbackFile() {
    // Worked out once, on the first call, and kept for the run, so the assets root has to be set
    // before then for FontFiles.json to count.
    static std::string file = [] {
        if (!Named().fallback.empty())
            return Named().fallback;
        std::string f = Match(nullptr, "zh-cn", FontStyle::Normal);
        if (f.empty())
            Log::Warning("no CJK font found: Chinese text will show as boxes");
        return f;
    }();
    return file;
}

std::string Fonts::FamilyOf(const std::string& file) {
    if (!EnsureTtf())
        return {};
    // Only the name is read, so the size does not matter. This handle bypasses the font cache and
    // is closed here, while the mapping stays for later opens.
    TTF_Font* font = OpenFontFile(file, 12);
    if (!font)
        return {};
    const char* name = TTF_FontFaceFamilyName(font);
    // Copied before the font is closed, since the name belongs to it.
    std::string family = name ? name : "";
    TTF_CloseFont(font);
    return family;
}

TextLayout Fonts::Layout(std::string_view text, const TextStyle& style, float boxWidth) {
    TextLayout layout;
    Fonts2 f = FontsFor(style);
    if (!f.main)
        return layout;
    std::vector<Piece> pieces = SplitPieces(text, f, layout.usedFallback);
    // Every line gets the same height, enough for the taller of the two fonts when the fallback is
    // used.
    int skip = TTF_FontLineSkip(f.main);
    if (layout.usedFallback && f.Fallback())
        skip = std::max(skip, TTF_FontLineSkip(f.Fallback()));
    // Rounded so that lines start on whole pixels: a skip of 23 at spacing 1.1 gives 25. Negative
    // spacing counts as 0.
    layout.lineHeight = std::round(skip * std::max(0.0f, style.lineSpacing));
    const bool wrap = style.wrap && boxWidth > 0;

    TextLine line;
    // Width of the spaces at the end of the open line. They are kept while the line may still grow
    // and cut off when it ends.
    float pendingTrailing = 0;
    auto endLine = [&]() {
        TrimLineEnd(line, pendingTrailing);
        pendingTrailing = 0;
        layout.width = std::max(layout.width, line.width);
        layout.lines.push_back(std::move(line));
        line = TextLine{};
    };
    for (const Piece& p : pieces) {
        if (!p.runs.empty()) {
            float visible = p.width - p.trailingSpace;
            // An empty line accepts a piece of any width, so a word wider than the box sticks out
            // instead of leaving a blank line above it.
            if (wrap && !line.runs.empty() && line.width - pendingTrailing + visible > boxWidth) {
                endLine();
            }
            AddToLine(line, p);
            pendingTrailing = p.trailingSpace;
        }
        if (p.newline)
            endLine();
    }
    // Ends the last open line. A final newline adds an empty line, so "a\n" has two. With no
    // pieces there are no lines either, and that test comes first, so back() is never called on an
    // empty vector.
    if (!line.runs.empty() || layout.lines.empty() || pieces.back().newline)
        endLine();
    // Empty text has no lines and no height, though lineHeight is still filled in.
    if (text.empty())
        layout.lines.clear();
    layout.height = layout.lineHeight * static_cast<float>(layout.lines.size());
    return layout;
}

float Fonts::PreferredWidth(std::string_view text, const TextStyle& style) {
    // Only wrapping is turned off; forced breaks remain, so the result is the width of the widest
    // line.
    TextStyle oneLine = style;
    oneLine.wrap = false;
    return Layout(text, oneLine, 0).width;
}

float Fonts::PreferredHeight(std::string_view text, const TextStyle& style, float boxWidth) {
    return Layout(text, style, boxWidth).height;
}

void Fonts::AlignInBox(const TextLayout& layout, TextAnchor anchor, float boxWidth, float boxHeight,
                       float& x, float& y) {
    // Takes the anchor's value as row * 3 + column. Value 4 is the middle of both: a 60 by 20
    // layout in a 100 by 50 box lands at (20, 15). A layout larger than the box gives negative
    // offsets except at column or row 0.
    int col = static_cast<int>(anchor) % 3;
    int row = static_cast<int>(anchor) / 3;
    x = col == 0 ? 0 : col == 1 ? (boxWidth - layout.width) * 0.5f : boxWidth - layout.width;
    y = row == 0 ? 0 : row == 1 ? (boxHeight - layout.height) * 0.5f : boxHeight - layout.height;
    x = std::round(x);
    y = std::round(y);
}

std::shared_ptr<Texture> Fonts::Render(const TextLayout& layout, const TextStyle& style) {
    // Null when there is nothing to draw or a step fails, so callers must check. `style` should be
    // the one given to Layout, since the run positions were measured with its fonts.
    if (layout.lines.empty() || layout.width <= 0 || layout.height <= 0)
        return nullptr;
    Fonts2 f = FontsFor(style);
    if (!f.main)
        return nullptr;
    // A text wider or taller than any texture is refused by SDL below, not wrapped here.
    const int w = CeilToInt(layout.width);
    const int h = CeilToInt(layout.height);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target)
        return nullptr;
    SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 255, 255, 255, 0));
    int ascent = TTF_FontAscent(f.main);
    // Both fonts share one baseline, set by the larger ascent. With ascents of 20 and 24, runs of
    // the first font are drawn 4 pixels lower.
    if (layout.usedFallback && f.Fallback())
        ascent = std::max(ascent, TTF_FontAscent(f.Fallback()));
    int col = static_cast<int>(style.alignment) % 3;
    const SDL_Color white{255, 255, 255, 255};
    for (size_t li = 0; li < layout.lines.size(); ++li) {
        const TextLine& line = layout.lines[li];
        // Lines are aligned against the widest line, not the box; AlignInBox places the whole
        // block.
        float lineX = col == 0   ? 0
                      : col == 1 ? (layout.width - line.width) * 0.5f
                                 : layout.width - line.width;
        const int top = SaturateToInt(layout.lineHeight * static_cast<float>(li));
        for (const TextRun& run : line.runs) {
            TTF_Font* font = run.fallback ? f.Fallback() : f.main;
            if (!font || run.text.empty())
                continue;
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), white);
            if (!glyphs)
                continue;
            SDL_Rect dst{RoundToInt(lineX + run.x), top + ascent - TTF_FontAscent(font), glyphs->w,
                         glyphs->h};
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
            // Freed before the check, so a failed conversion leaks nothing and costs only this
            // run.
            SDL_FreeSurface(glyphs);
            if (!converted)
                continue;
            // White glyphs blended onto transparent white keep their coverage as alpha.
            SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(converted, nullptr, target, &dst);
            SDL_FreeSurface(converted);
        }
    }
    return std::make_shared<Texture>(target, "text");
}

void Fonts::Shutdown() {
    // Leaves SDL_ttf running and the found paths in place, so later calls open fonts again. Any
    // TTF_Font pointer obtained earlier is invalid afterwards.
    Cache().CloseAll();
}

const std::vector<std::pair<std::string, TextAnchor>>& TextAnchorNames() {
    static const std::vector<std::pair<std::string, TextAnchor>> names = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    return names;
}

}  // namespace engine
