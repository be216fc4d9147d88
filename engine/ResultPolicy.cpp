/*
 * Builds a ResultPolicy from two configuration flags and applies it to a written result. The size
 * rule runs first and may replace the result with a copy of its source. The date rule runs second
 * and gives whatever file now sits at resultPath the source's modification time. Filesystem errors
 * come back through error_code and are returned as failures, never thrown.
 */
#include "engine/ResultPolicy.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "settings/ConfigKeys.h"

namespace fs = std::filesystem;

namespace {

// Keeps the error code's errno value, or EIO when that value is 0, so a failure always carries a
// non-zero code.
Result<bool> Failed(const std::error_code& error, const std::string& what) {
    return Fail(error.value() ? error.value() : EIO, what + ": " + error.message());
}

}  // namespace

ResultPolicy ResultPolicyFrom(const ConfigSnapshot& config) {
    return ResultPolicy{config.Flag(kKeepSmaller), config.Flag(kKeepDates)};
}

Result<bool> ApplyResultPolicy(const std::string& resultPath, const std::string& sourcePath,
                               ResultPolicy policy) {
    std::error_code error;
    bool kept = false;
    if (policy.keepSmaller) {
        const auto resultSize = fs::file_size(resultPath, error);
        // The source's size is read only if the result's size was; one error check then covers
        // both reads.
        const auto sourceSize = error ? 0 : fs::file_size(sourcePath, error);
        if (error) {
            return Failed(error, "cannot compare the sizes");
        }
        // Only a strictly larger result gives way; on equal sizes the result is kept.
        if (resultSize > sourceSize) {
            fs::copy_file(sourcePath, resultPath, fs::copy_options::overwrite_existing, error);
            if (error) {
                return Failed(error, "cannot copy the original");
            }
            kept = true;
        }
    }
    // This runs after any copy, so the time it sets is not followed by another write to the file.
    if (policy.keepDates) {
        const auto modified = fs::last_write_time(sourcePath, error);
        if (!error) {
            fs::last_write_time(resultPath, modified, error);
        }
        if (error) {
            return Failed(error, "cannot keep the modification time");
        }
    }
    return kept;
}
