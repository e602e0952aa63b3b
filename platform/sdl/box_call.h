// A message box asked for by the main routine's thread and answered on the
// message loop: the asking thread waits on it until the answer is in.
#pragma once
#include <condition_variable>
#include <mutex>

#include "platform/message_box.h"

namespace platform::sdl {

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

}  // namespace platform::sdl
