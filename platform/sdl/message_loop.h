// The message loop on the process's first thread: presents the picture,
// turns keys into the line editor's keys, leaves full screen, runs the
// message boxes and ends the process. Other threads reach it by requests,
// carried as SDL user events (SDL_PushEvent is safe from any thread). Once
// the process starts to end nothing more is posted.
#pragma once
#include <SDL2/SDL_events.h>

namespace platform::sdl {

[[noreturn]] void run_message_loop();

// The loop's own event type.
struct loop_posting {
    Uint32 event_type = 0;
};

enum class loop_request : Sint32 {
    present,             // the picture turned dirty
    show,                // show the window (data: nothing; the title is kept by the window)
    box,                 // show a message box (data: box_call*)
    beep,                // ring the bell on the loop's X connection
    finish,              // close the window and end the process (data: status as intptr_t)
    end_if_never_shown,  // the program has ended; end the process unless a window shows its picture
    pause_begins,        // a pause waits: open it once its picture is on the screen
};

// Once, on the first thread, after SDL_Init and before any other thread.
void register_loop_requests();

// From any thread. False once the process is ending. Takes no lock: it is
// called under the window's lock, and a lost connection met inside it ends
// the process there.
bool post(loop_request what, void* data = nullptr);

}  // namespace platform::sdl
