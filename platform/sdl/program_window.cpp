#include "program_window.h"

#include <string>

#include "x11.h"

namespace platform::sdl {

std::optional<failure> program_window::create(int desktop_width, int desktop_height) {
    desktop_width_ = desktop_width;
    desktop_height_ = desktop_height;
    // Full screen from the start, but hidden until the program applies its
    // configuration. At (0,0) with the desktop's size it also covers the
    // screen where no window manager acts on the full-screen request.
    window_ = SDL_CreateWindow("", 0, 0, desktop_width, desktop_height,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (window_ == nullptr) return failure{"cannot create the window", SDL_GetError()};
    id_ = SDL_GetWindowID(window_);
    // The picture goes to the screen pixel for pixel: a software renderer
    // does that without loading a GL stack of tens of megabytes.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) return failure{"cannot create the window's renderer", SDL_GetError()};
    // Only now: a renderer may make the window anew, under another X id.
    x_window_ = x11_of(window_).window;
    return std::nullopt;
}

void program_window::set_title(const char (&title)[80]) {
    // The title field is Latin-1 text of exactly 80 characters; the caption
    // wants UTF-8. A zero byte would cut the caption short, so it shows as
    // a blank.
    std::string caption;
    for (unsigned char c : title) {
        if (c == 0) c = ' ';
        if (c < 0x80) {
            caption += char(c);
        } else {
            caption += char(0xC0 | (c >> 6));
            caption += char(0x80 | (c & 0x3F));
        }
    }
    SDL_SetWindowTitle(window_, caption.c_str());
}

void program_window::show() {
    if (shown_) return;
    shown_ = true;
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    repaint();
}

void program_window::leave_full_screen() {
    if (!full_screen_) return;
    full_screen_ = false;
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowResizable(window_, SDL_TRUE);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    if (window_manager_running(window_)) {
        SDL_MaximizeWindow(window_);
    } else {
        // Nobody acts on a maximise request: the maximised window of a
        // bare display is the whole screen.
        SDL_SetWindowPosition(window_, 0, 0);
        SDL_SetWindowSize(window_, desktop_width_, desktop_height_);
    }
    repaint();
}

bool program_window::texture_for(int width, int height) {
    if (texture_ != nullptr && width == picture_width_ && height == picture_height_) return true;
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XBGR8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    picture_width_ = texture_ != nullptr ? width : 0;
    picture_height_ = texture_ != nullptr ? height : 0;
    return texture_ != nullptr;
}

void program_window::repaint() {
    if (!shown_) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_ != nullptr) {
        // Pixel for pixel from the top-left corner; a window smaller than
        // the picture shows its top-left part.
        const SDL_Rect area{0, 0, picture_width_, picture_height_};
        SDL_RenderCopy(renderer_, texture_, &area, &area);
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace platform::sdl
