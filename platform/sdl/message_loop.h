// The message loop on the process's first thread: presents the picture,
// turns keys into the line editor's keys, leaves full screen, runs the
// message boxes and ends the process. Other threads reach it by requests,
// carried as SDL user events (SDL_PushEvent is safe from any thread). Once
// the process starts to end nothing more is posted, so no thread touches
// SDL while the process goes.
#pragma once
#include <SDL2/SDL_events.h>

#include <mutex>

namespace platform::sdl {

[[noreturn]] void run_message_loop();

// The loop's own event type, and the gate that closes as the process ends.
struct loop_posting {
    Uint32 event_type = 0;
    std::mutex lock;
    bool closed = false;
};

enum class loop_request : Sint32 {
    present,             // the picture turned dirty
    show,                // show the window (data: nothing; the title is kept by the window)
    box,                 // show a message box (data: box_call*)
    beep,                // ring the bell on the loop's X connection
    finish,              // close the window and end the process (data: status as intptr_t)
    end_if_never_shown,  // the program has ended; end the process unless a window shows its picture
};

// Once, on the first thread, after SDL_Init and before any other thread.
void register_loop_requests();

bool is_loop_request(const SDL_Event& event);
loop_request request_of(const SDL_Event& event);

// From any thread. False once posting is closed (the process is ending).
bool post(loop_request what, void* data = nullptr);

// On the first thread, as the process ends: no post gets through
// afterwards, and a post under way has finished.
void close_posting();

}  // namespace platform::sdl
