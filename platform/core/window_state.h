// The window's state, all of it under the window's lock. Internal to the
// core: back ends reach it through core.h.
#pragma once
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/world_mapping.h"
#include "platform/program.h"
#include "platform/window_config.h"

namespace platform::core {

inline constexpr std::uint32_t black = 0x000000;
inline constexpr std::uint32_t white = 0xFFFFFF;

struct window_data {
    bool has_window = false;  // a configuration has been applied
    windowconfig record{};    // as read back (bytes 0..107)

    int width = 0, height = 0;
    std::vector<std::uint32_t> picture;  // row-major, 0x00BBGGRR
    bool dirty = false;

    int text_columns = 0, text_rows = 0;
    std::vector<char> cells;            // the character in each text cell
    int text_row = 1, text_column = 1;  // 1-based; the column may stand one past the last (deferred wrap)

    double x1 = 0.0, y1 = 0.0, x2 = 1.0, y2 = 1.0;  // world window, x1 < x2, y1 < y2
    world_mapping mapping;
    std::uint32_t colour = white;

    // A pause has begun (the main routine waits) and, once its picture is
    // on the screen, waits for keys: only then do they count.
    bool pause_begun = false;
    bool pause_waiting = false;
    bool line_ended = false;
    std::string input_line;
    bool window_closed = false;

    // The libraries that keep state through this run, in registration order.
    std::array<run_state_owner, max_run_state_owners> run_owners{};
    int run_owner_count = 0;
};

// A code published once, read without the lock.
struct published_code {
    std::atomic<bool> known{false};
    std::atomic<int> code{0};

    void publish(int value) {
        code.store(value);
        known.store(true);
    }
    std::optional<int> read() const { return known.load() ? std::optional<int>(code.load()) : std::nullopt; }
    void forget() {
        known.store(false);
        code.store(0);
    }
};

struct window_state {
    std::mutex lock;
    // Wakes the main routine's pause: its line ended, or the window closed.
    std::condition_variable pause_over;
    // What the process ends with, outside the lock: an ending may begin
    // inside any call, also one that holds it, and must not wait for it.
    published_code exit_code;     // the program's, once it has ended
    published_code failing_code;  // the program's while it reports its failure
    // Set once the program (or a first drawing call) has set the window up;
    // lets drawing calls skip the default set-up cheaply.
    std::atomic<bool> setup_tried{false};
    window_data data;
};

// The core's state: one object of static storage, reached only through
// this.
window_state& the_window();

// Applies the default configuration when the program draws or reads the
// record before setting one. Call without the lock.
void ensure_configured();

// Marks the picture changed; tells the back end on the clean-to-dirty step.
// Lock held.
void mark_dirty(window_data& w);

// Calls this step of every run state owner, the last registered first.
// Call without the lock.
void call_run_owners(void (*run_state_owner::*step)());

// Forms the scales from the viewport and the world window. Lock held.
void update_scales(window_data& w);

}  // namespace platform::core
