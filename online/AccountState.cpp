#include "online/AccountState.h"

#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<AccountState*> g_instance{nullptr};
std::mutex g_instanceLock;

}  // namespace

AccountState& AccountState::Instance() {
    if (AccountState* state = g_instance.load()) {
        return *state;
    }
    std::lock_guard guard(g_instanceLock);
    if (g_instance.load() == nullptr) {
        g_instance.store(new AccountState(SessionLoginName()));  // lives until the process ends
    }
    return *g_instance.load();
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
