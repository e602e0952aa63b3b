#include "message_loop.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <cstring>

#include "box_window.h"
#include "core/core.h"
#include "ending.h"
#include "program_keys.h"
#include "sdl_platform.h"
#include "x11.h"

namespace platform::sdl {

namespace {

[[noreturn]] void end_process_on_close() { end_process(core::status_on_close()); }

void present() {
    program_window& window = the_platform().window;
    core::present_picture([&window](const std::uint32_t* pixels, int width, int height) {
        if (pixels == nullptr || width <= 0 || height <= 0 || !window.texture_for(width, height)) return;
        void* target = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(window.texture(), nullptr, &target, &pitch) != 0) return;
        const std::size_t row_bytes = std::size_t(width) * sizeof(std::uint32_t);
        for (int row = 0; row < height; ++row)
            std::memcpy(static_cast<char*>(target) + std::size_t(row) * std::size_t(pitch),
                        pixels + std::size_t(row) * std::size_t(width), row_bytes);
        SDL_UnlockTexture(window.texture());
    });
    window.repaint();
}

void show_window() {
    sdl_platform& p = the_platform();
    char title[80];
    {
        std::lock_guard guard(p.title_lock);
        std::memcpy(title, p.title, sizeof title);
    }
    p.window.set_title(title);
    p.window.show();
    present();
}

void open_message_box(box_call* call) {
    open_box& box = the_platform().box;
    box.call = call;
    const std::optional<failure> failed = box_window::open(box.window, call->request, the_platform().window.handle(),
                                                           the_platform().font);
    if (failed) {
        // No box can be shown: say so where someone may read it, and take
        // the answer that closing the box would give.
        write_line({call->request.title, ": ", call->request.text, " (", failed->what, ": ", failed->detail, ")"});
        box.call = nullptr;
        call->give(box_choice(lay_out_box(call->request)).closed());
    }
}

// A key counts for a pause only when it was typed after the pause's
// picture was on the screen, however late the loop reads it. Every
// present asked for before the pause has been done by now (requests come
// in order); the server marks the moment it has drawn them in the stream
// of events, and the pause opens when the loop reads that mark: every key
// typed before comes ahead of it and is refused.
void open_pause_once_its_picture_shows() {
    if (!send_event_mark(the_platform().window.handle())) core::open_pause();
}

void close_message_box(box_answer answer) {
    open_box& box = the_platform().box;
    box_call* call = box.call;
    box.window.reset();
    box.call = nullptr;
    program_window& window = the_platform().window;
    if (window.shown()) {
        // The keys go back to the program's window, also where no window
        // manager hands the focus on.
        SDL_RaiseWindow(window.handle());
        SDL_SetWindowInputFocus(window.handle());
        window.repaint();
    }
    call->give(answer);
}

bool is_loop_request(const SDL_Event& event) {
    const Uint32 event_type = the_platform().posting.event_type;
    return event_type != 0 && event.type == event_type;
}

loop_request request_of(const SDL_Event& event) { return loop_request(event.user.code); }

void handle_request(const SDL_Event& event) {
    switch (request_of(event)) {
    case loop_request::present:
        present();
        break;
    case loop_request::show:
        show_window();
        break;
    case loop_request::box:
        open_message_box(static_cast<box_call*>(event.user.data1));
        break;
    case loop_request::beep:
        ring_bell(the_platform().window.handle());
        break;
    case loop_request::finish:
        end_process(int(reinterpret_cast<std::intptr_t>(event.user.data1)));
    case loop_request::end_if_never_shown:
        if (!the_platform().window.shown()) end_process_on_close();
        break;
    case loop_request::pause_begins:
        open_pause_once_its_picture_shows();
        break;
    }
}

// Latin-1 characters from the UTF-8 of a text input event; whatever lies
// beyond Latin-1 cannot be held in the input line and is dropped.
void deliver_text(const char* utf8) {
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    while (*s != 0) {
        unsigned code = *s;
        int more = 0;
        if (code >= 0xF0) {
            code &= 0x07;
            more = 3;
        } else if (code >= 0xE0) {
            code &= 0x0F;
            more = 2;
        } else if (code >= 0xC0) {
            code &= 0x1F;
            more = 1;
        } else if (code >= 0x80) {
            ++s;  // a stray continuation byte
            continue;
        }
        ++s;
        for (; more > 0 && (*s & 0xC0) == 0x80; --more, ++s) code = (code << 6) | (*s & 0x3F);
        if (more != 0) continue;
        if ((code >= 0x20 && code < 0x7F) || (code >= 0xA0 && code <= 0xFF)) core::deliver_key(int(code));
    }
}

void handle_program_key(const SDL_KeyboardEvent& key) {
    switch (classify_program_key(key.keysym.sym, key.keysym.mod, the_platform().window.full_screen())) {
    case program_key::window:
        the_platform().window.leave_full_screen();
        break;
    case program_key::enter:
        core::deliver_key(core::key_enter);
        break;
    case program_key::backspace:
        core::deliver_key(core::key_backspace);
        break;
    case program_key::tab:
        core::deliver_key(core::key_tab);
        break;
    case program_key::no_character:
        core::deliver_key(core::key_no_character);
        break;
    case program_key::text:
    case program_key::ignored:
        break;
    }
}

void handle_program_window_event(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        end_process_on_close();
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        the_platform().window.repaint();
        break;
    default:
        break;
    }
}

Uint32 window_of(const SDL_Event& event) {
    switch (event.type) {
    case SDL_WINDOWEVENT:
        return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return event.key.windowID;
    case SDL_TEXTINPUT:
        return event.text.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.windowID;
    case SDL_MOUSEMOTION:
        return event.motion.windowID;
    default:
        return 0;
    }
}

// The X events SDL keeps to itself: the mark that opens a pause, and a
// window destroyed by another client (xdotool windowclose, XDestroyWindow),
// of which SDL tells nothing.
void handle_x_event(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11) return;
    if (is_event_mark(the_platform().window.handle(), message.msg.x11.event)) {
        core::open_pause();
        return;
    }
    if (message.msg.x11.event.type != DestroyNotify) return;
    const unsigned long gone = message.msg.x11.event.xdestroywindow.window;
    if (gone == 0) return;
    if (gone == the_platform().window.x_window()) end_process_window_lost("the window was destroyed");
    const open_box& box = the_platform().box;
    if (box.window && gone == box.window->x_window()) end_process_window_lost("the message box was destroyed");
}

void handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) end_process_on_close();
    if (event.type == SDL_SYSWMEVENT) {
        if (event.syswm.msg != nullptr) handle_x_event(*event.syswm.msg);
        return;
    }
    if (is_loop_request(event)) {
        handle_request(event);
        return;
    }
    const Uint32 target = window_of(event);
    open_box& box = the_platform().box;
    if (box.window && target == box.window->id()) {
        if (auto answer = box.window->handle(event)) close_message_box(*answer);
        return;
    }
    if (target != the_platform().window.id()) return;

    if (event.type == SDL_WINDOWEVENT) {
        handle_program_window_event(event.window);
        return;
    }
    if (box.window) {
        // The box is modal: the program's window takes no input meanwhile.
        if (event.type == SDL_MOUSEBUTTONDOWN) box.window->raise();
        return;
    }
    switch (event.type) {
    case SDL_KEYDOWN:
        handle_program_key(event.key);
        break;
    case SDL_TEXTINPUT:
        deliver_text(event.text.text);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT || event.button.button == SDL_BUTTON_RIGHT)
            the_platform().window.leave_full_screen();
        break;
    default:
        break;
    }
}

}  // namespace

void register_loop_requests() { the_platform().posting.event_type = SDL_RegisterEvents(1); }

bool post(loop_request what, void* data) {
    if (process_ending()) return false;
    SDL_Event event{};
    event.type = the_platform().posting.event_type;
    event.user.code = Sint32(what);
    event.user.data1 = data;
    return SDL_PushEvent(&event) == 1;
}

void run_message_loop() {
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    for (;;) {
        SDL_Event event;
        if (!SDL_WaitEvent(&event)) continue;
        try {
            handle(event);
        } catch (...) {
            end_process_on_exception("the window's message loop failed");
        }
    }
}

}  // namespace platform::sdl
