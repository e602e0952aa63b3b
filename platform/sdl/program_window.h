// The program's window on the first thread: created hidden at start,
// shown full screen when the configuration is applied, left for a
// maximised window with a caption on Esc, Alt+Enter or a click, and
// repainted pixel for pixel from the platform's picture.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>

#include "ending.h"

namespace platform::sdl {

class program_window {
public:
    // The desktop's size; the window covers it. A failure when SDL cannot
    // create the window or its renderer.
    std::optional<failure> create(int desktop_width, int desktop_height);

    // The caption outside full screen: all 80 characters of the title.
    void set_title(const char (&title)[80]);
    void show();
    bool shown() const { return shown_; }
    bool full_screen() const { return full_screen_; }
    void leave_full_screen();

    // The picture to show; copied into the streaming texture by the
    // caller, which holds the picture's lock meanwhile.
    bool texture_for(int width, int height);
    SDL_Texture* texture() const { return texture_; }

    // Draws the texture at the top-left corner, one picture pixel on one
    // screen pixel, and presents.
    void repaint();

    SDL_Window* handle() const { return window_; }
    Uint32 id() const { return id_; }
    unsigned long x_window() const { return x_window_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Uint32 id_ = 0;
    unsigned long x_window_ = 0;
    int desktop_width_ = 0, desktop_height_ = 0;
    int picture_width_ = 0, picture_height_ = 0;
    bool shown_ = false;
    bool full_screen_ = true;
};

}  // namespace platform::sdl
