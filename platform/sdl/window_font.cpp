#include "window_font.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

namespace platform::sdl {

namespace {

constexpr int point_size = 14;  // Liberation Mono at 14 px: advance 8, height 16

// Copies the glyph's coverage into its cell; whatever the rendering puts
// outside the 8 x 16 cell is cut off so a character never spills into its
// neighbours.
void render_glyph(TTF_Font* ttf, std::uint16_t code, glyph& cell) {
    cell.fill(0);
    if (code < 0x20 || (code >= 0x7F && code < 0xA0)) return;
    if (!TTF_GlyphIsProvided(ttf, code)) return;
    SDL_Surface* surface = TTF_RenderGlyph_Solid(ttf, code, SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) return;
    SDL_LockSurface(surface);
    const int rows = surface->h < glyph_height ? surface->h : glyph_height;
    const int columns = surface->w < glyph_width ? surface->w : glyph_width;
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            cell[std::size_t(y * glyph_width + x)] = pixels[y * surface->pitch + x] != 0 ? 1 : 0;
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
}

}  // namespace

std::string find_font_file(const char* family) {
    // A configuration of our own, destroyed after the one look-up, so that
    // nothing of fontconfig stays behind.
    std::string file;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (pattern != nullptr) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        if (match != nullptr) {
            FcChar8* path = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr)
                file = reinterpret_cast<const char*>(path);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return file;
}

std::optional<failure> load_window_font(window_font& font) {
    constexpr const char* what = "cannot load the window font";
    font.file = find_font_file("Courier New");
    if (font.file.empty()) return failure{what, "no font matches \"Courier New\" (install fonts-liberation2)"};
    TTF_Font* ttf = TTF_OpenFont(font.file.c_str(), point_size);
    if (ttf == nullptr) return failure{what, "cannot open font " + font.file + ": " + TTF_GetError()};
    // fontconfig falls back to any font at all; a proportional one would
    // not fit the text cells.
    if (!TTF_FontFaceIsFixedWidth(ttf)) {
        TTF_CloseFont(ttf);
        return failure{what, "the font matched for \"Courier New\" is not fixed-pitch: " + font.file};
    }
    TTF_SetFontHinting(ttf, TTF_HINTING_MONO);
    for (int code = 0; code < 256; ++code) render_glyph(ttf, std::uint16_t(code), font.glyphs[std::size_t(code)]);
    TTF_CloseFont(ttf);
    return std::nullopt;
}

}  // namespace platform::sdl
