/*
 * Turns an uncaught exception into text by rethrowing it and catching by type, from the most
 * specific type to the catch-all.
 */
#include "core/exception_text.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>

namespace platform::core {

std::string_view describe_exception(std::exception_ptr error, char (&buffer)[256]) {
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        // This catch must stay above std::exception, which bad_alloc derives from; this strerror_r
        // returns a char pointer, to the buffer or to the library's own text.
        return strerror_r(ENOMEM, buffer, sizeof buffer);
    } catch (const std::system_error& e) {
        const std::error_category& category = e.code().category();
        // Only the generic and system categories hold errno values; a code of any other category
        // would give unrelated errno text.
        if (category == std::generic_category() || category == std::system_category())
            return strerror_r(e.code().value(), buffer, sizeof buffer);
        return e.what();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

}  // namespace platform::core
