#pragma once

#include <mutex>
#include <string>

// Who is signed in. The signed-in user is the desktop session's login user; the identifier is empty
// while nobody is (no login name in the session), and SignOut empties it.
class AccountState {
  public:
    // The process-wide state, made on first use from the session's login name.
    static AccountState& Instance();

    explicit AccountState(std::string userId) : userId_(std::move(userId)) {}

    std::string UserId() const;
    void SignIn(std::string userId);
    void SignOut();

    // The login name of the desktop session ($LOGNAME, else $USER), or empty.
    static std::string SessionLoginName();

  private:
    mutable std::mutex lock_;
    std::string userId_;
};
