#pragma once

// One callable out of several lambdas, for std::visit: each alternative of a variant goes to the lambda
// that takes it, and an alternative without one does not compile.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;
