/*
 * Rethrows the current exception as a runtime_error prefixed with the operation; exceptions of
 * unknown type keep only the operation name.
 */
#include "settings/dialogs/DialogErrors.h"

#include <exception>
#include <stdexcept>
#include <string>

void RethrowAs(const char* operation) {
    try {
        throw;
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(operation) + ": " + e.what());
    } catch (...) {
        throw std::runtime_error(operation);
    }
}
