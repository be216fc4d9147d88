#pragma once

#include <stdexcept>
#include <utility>

// Runs body; any exception leaves as a runtime_error whose text names the window operation
// ("FeedbackDialog::Init"), so a failure says which step of which window broke.
template <class Body>
decltype(auto) RethrowDialogError(const char* operation, Body&& body) {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        throw std::runtime_error(operation);
    }
}
