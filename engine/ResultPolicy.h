#pragma once

#include <string>

#include "platform/Result.h"
#include "settings/ConfigSnapshot.h"

// What becomes of a complete result before it takes its final name: a result larger than its source
// can give way to a copy of the source, and the result can take the source's modification time.
struct ResultPolicy {
    bool keepSmaller = false;
    bool keepDates = false;
};

// The policy a snapshot of configure.ini holds ("keep-smaller", "keep-dates").
ResultPolicy ResultPolicyFrom(const ConfigSnapshot& config);

// Applies the policy to the written file at resultPath. True when the source was kept (the result is
// now a copy of it); a failure carries the errno value.
Result<bool> ApplyResultPolicy(const std::string& resultPath, const std::string& sourcePath,
                               ResultPolicy policy);
