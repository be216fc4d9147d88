#include "online/AccountState.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

AccountState& AccountState::Instance() {
    static AccountState state(SessionLoginName());  // made once, by whichever thread comes first
    return state;
}

std::string AccountState::UserId() const {
    std::lock_guard guard(lock_);
    return userId_;
}

void AccountState::SignIn(std::string userId) {
    std::lock_guard guard(lock_);
    userId_ = std::move(userId);
}

void AccountState::SignOut() {
    SignIn({});
}

std::string AccountState::SessionLoginName() {
    for (const char* name : {"LOGNAME", "USER"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    // Started from a service, a timer or a launcher that sets neither: the account's own name.
    const passwd* account = getpwuid(getuid());
    return account && account->pw_name ? account->pw_name : std::string();
}
