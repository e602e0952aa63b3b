/*
 * Carries requests to the message loop as SDL user events of one registered type, with the request
 * in the event's code and its data in data1. Posting and closing share a lock, so once
 * close_posting returns no later post pushes an event.
 */
#include "loop_requests.h"

#include "sdl_platform.h"

namespace platform::sdl {

void register_loop_requests() { the_platform().posting.event_type = SDL_RegisterEvents(1); }

bool is_loop_request(const SDL_Event& event) {
    const Uint32 event_type = the_platform().posting.event_type;
    // Zero until registration, so no event matches before it.
    return event_type != 0 && event.type == event_type;
}

loop_request request_of(const SDL_Event& event) { return loop_request(event.user.code); }

bool post(loop_request what, void* data) {
    loop_posting& posting = the_platform().posting;
    std::lock_guard lock(posting.lock);
    if (posting.closed) return false;
    SDL_Event event{};
    event.type = posting.event_type;
    event.user.code = Sint32(what);
    event.user.data1 = data;
    return SDL_PushEvent(&event) == 1;
}

void close_posting() {
    loop_posting& posting = the_platform().posting;
    std::lock_guard lock(posting.lock);
    posting.closed = true;
}

}  // namespace platform::sdl
