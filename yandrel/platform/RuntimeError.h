#pragma once

#include <stdexcept>
#include <string>

namespace yandrel {

// A failing platform operation (file, database, browser document, pattern). Handlers decide
// per step whether such a failure is skipped or ends the handler; none escapes a handler.
class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace yandrel
