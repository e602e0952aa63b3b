#include "runtime_state.h"

#include <unistd.h>

#include "runtime/reset.h"

namespace runtime {

constinit runtime_state state;

void reset() {
    for (int descriptor : state.open_files)
        if (descriptor != free_slot) ::close(descriptor);
    state = runtime_state{};
}

}  // namespace runtime
