/*
 * Turns a box request into an SDL window that shows the painted box and answers its events. open
 * builds the box in place and runs show, which creates the window, renderer and texture in that
 * order and only then makes the window visible. On any failure the box is dropped, and the
 * destructor frees whatever was made. After that, each event goes through handle, which passes it
 * to the choice state and repaints the whole picture until an answer comes.
 */
#include "box_window.h"

#include "box_painting.h"
#include "x11.h"

namespace platform::sdl {

std::optional<failure> box_window::open(std::optional<box_window>& into, const box_request& request, SDL_Window* owner,
                                        const window_font& font) {
    into.emplace(request, font);
    std::optional<failure> failed = into->show(owner);
    if (failed) into.reset();
    return failed;
}

// Members are built in declaration order, and that order is what lets layout_ be made from
// request_ and choice_ from layout_.
box_window::box_window(const box_request& request, const window_font& font)
    : request_(request), layout_(lay_out_box(request_)), choice_(layout_), font_(font) {}

std::optional<failure> box_window::show(SDL_Window* owner) {
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    // A hidden owner gives no position to centre on, so in that case the box centres on the
    // screen.
    if (owner != nullptr && (SDL_GetWindowFlags(owner) & SDL_WINDOW_SHOWN)) {
        int ox = 0, oy = 0, ow = 0, oh = 0;
        SDL_GetWindowPosition(owner, &ox, &oy);
        SDL_GetWindowSize(owner, &ow, &oh);
        x = ox + (ow - layout_.width) / 2;
        y = oy + (oh - layout_.height) / 2;
    }
    window_ = SDL_CreateWindow(request_.title.c_str(), x, y, layout_.width, layout_.height,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR);
    if (window_ == nullptr) return failure{"cannot create the box's window", SDL_GetError()};
    id_ = SDL_GetWindowID(window_);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) return failure{"cannot create the box's renderer", SDL_GetError()};
    // Only now: a renderer may make the window anew, under another X id.
    x_window_ = x11_of(window_).window;
    if (owner != nullptr) SDL_SetWindowModalFor(window_, owner);
    // XBGR8888 reads each pixel as 0x00BBGGRR, the format paint_box writes, and the pitch passed
    // later is four bytes per pixel.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XBGR8888, SDL_TEXTUREACCESS_STATIC, layout_.width,
                                 layout_.height);
    if (texture_ == nullptr) return failure{"cannot create the box's picture", SDL_GetError()};
    SDL_ShowWindow(window_);
    raise();
    repaint();
    return std::nullopt;
}

box_window::~box_window() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void box_window::raise() {
    SDL_RaiseWindow(window_);
    SDL_SetWindowInputFocus(window_);
}

void box_window::repaint() {
    if (renderer_ == nullptr) return;
    if (texture_ != nullptr) {
        const auto pixels = paint_box(layout_, request_.icon, choice_.marked(), font_);
        SDL_UpdateTexture(texture_, nullptr, pixels.data(), layout_.width * 4);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

std::optional<box_answer> box_window::handle(const SDL_Event& event) {
    std::optional<box_answer> answer;
    switch (event.type) {
    case SDL_KEYDOWN:
        answer = choice_.key(event.key.keysym.sym, event.key.keysym.mod);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) choice_.mouse_down(event.button.x, event.button.y);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) answer = choice_.mouse_up(event.button.x, event.button.y);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) answer = choice_.closed();
        break;
    default:
        break;
    }
    // Every event that brings no answer, even one the switch ignores, repaints the full box, so a
    // changed mark shows at once.
    if (!answer) repaint();
    return answer;
}

}  // namespace platform::sdl
