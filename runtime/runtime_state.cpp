#include "runtime_state.h"

#include "open_files.h"
#include "runtime/reset.h"

namespace runtime {

constinit runtime_state state;

void reset() {
    open_files::close_all();
    state = runtime_state{};
}

}  // namespace runtime
