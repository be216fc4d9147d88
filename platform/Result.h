#pragma once

#include <expected>
#include <string>
#include <utility>

// Why an operation at the edge of the program (the network, a child process, a new file) failed: a
// code the caller can act on and a message a person can read. What the user sees is the caller's
// choice; the message is for logs and results.
struct Failure {
    int code = 0;
    std::string message;
};

// The value of an operation, or why there is none.
template <class T>
using Result = std::expected<T, Failure>;

// The failed outcome of any Result: `return Fail(errno, "cannot create " + path);`.
inline std::unexpected<Failure> Fail(int code, std::string message) {
    return std::unexpected<Failure>(Failure{code, std::move(message)});
}
