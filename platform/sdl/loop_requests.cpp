#include "loop_requests.h"

#include <mutex>

namespace platform::sdl {

namespace {
Uint32 event_type = 0;
std::mutex posting;
bool closed = false;
}  // namespace

void register_loop_requests() { event_type = SDL_RegisterEvents(1); }

bool is_loop_request(const SDL_Event& event) { return event_type != 0 && event.type == event_type; }

loop_request request_of(const SDL_Event& event) { return loop_request(event.user.code); }

bool post(loop_request what, void* data) {
    std::lock_guard lock(posting);
    if (closed) return false;
    SDL_Event event{};
    event.type = event_type;
    event.user.code = Sint32(what);
    event.user.data1 = data;
    return SDL_PushEvent(&event) == 1;
}

void close_posting() {
    std::lock_guard lock(posting);
    closed = true;
}

}  // namespace platform::sdl
