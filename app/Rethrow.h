#pragma once

#include <stdexcept>
#include <utility>

// Runs body; any exception leaves as a runtime_error whose text names the operation
// ("CMainWnd::Init"), so a failure at start says which window step broke.
template <class Body>
decltype(auto) RethrowAs(const char* operation, Body&& body) {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        throw std::runtime_error(operation);
    }
}
