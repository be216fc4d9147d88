#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

// Runs body; an exception leaves it as a runtime_error whose text names the window operation first and
// keeps the original text after it ("FeedbackDialog::Init: no control feedbackBtn"), so a failure says
// which step of which window broke and why.
template <class Body>
decltype(auto) RethrowAs(const char* operation, Body&& body) {
    try {
        return std::forward<Body>(body)();
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(operation) + ": " + e.what());
    } catch (...) {
        throw std::runtime_error(operation);
    }
}
