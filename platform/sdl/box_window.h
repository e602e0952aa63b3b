// A message box: asked for by the main routine's thread and answered on
// the message loop, shown as a small window of our own on the first
// thread, drawn by us, centred over the program's window and kept above it.
#pragma once
#include <SDL2/SDL.h>

#include <condition_variable>
#include <mutex>
#include <optional>

#include "box_choice.h"
#include "box_layout.h"
#include "failure.h"
#include "window_font.h"

namespace platform::sdl {

// The asking thread waits on the call until the answer is in.
struct box_call {
    box_request request;
    box_answer answer = box_answer::ok;
    bool answered = false;
    std::mutex lock;
    std::condition_variable done;

    // Notifies under the lock: the asker may return, and its call object
    // go away, as soon as it sees the answer.
    void give(box_answer a) {
        std::lock_guard guard(lock);
        answer = a;
        answered = true;
        done.notify_one();
    }

    box_answer wait() {
        std::unique_lock guard(lock);
        done.wait(guard, [this] { return answered; });
        return answer;
    }
};

class box_window {
public:
    // Shows the box in `into`; the failure, with SDL's reason, when it
    // cannot be shown (`into` is then empty).
    static std::optional<failure> open(std::optional<box_window>& into, const box_request& request, SDL_Window* owner,
                                       const window_font& font);

    box_window(const box_request& request, const window_font& font);
    ~box_window();
    box_window(const box_window&) = delete;
    box_window& operator=(const box_window&) = delete;

    Uint32 id() const { return id_; }
    unsigned long x_window() const { return x_window_; }
    void raise();

    // An event for this box; the answer once the user has given one.
    std::optional<box_answer> handle(const SDL_Event& event);
    void repaint();

private:
    std::optional<failure> show(SDL_Window* owner);

    box_request request_;
    box_layout layout_;
    box_choice choice_;
    const window_font& font_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Uint32 id_ = 0;
    unsigned long x_window_ = 0;
};

// The box on the screen, if any, and the call its answer goes to.
struct open_box {
    box_call* call = nullptr;
    std::optional<box_window> window;
};

}  // namespace platform::sdl
