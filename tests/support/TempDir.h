#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

// A fresh folder under the system temporary folder, removed with everything in it at the end.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvo-test-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) {
            path_ = made;
        }
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// Sets an environment variable for the life of the object and restores the old value after.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// A whole fresh account: HOME, XDG_CONFIG_HOME and the registry root all inside one temporary folder.
class TempAccount {
  public:
    TempAccount()
        : home_("HOME", dir_.path().string()),
          config_("XDG_CONFIG_HOME", (dir_.path() / ".config").string()),
          registry_("TARVO_REGISTRY_ROOT", (dir_.path() / "registry").string()),
          runtime_("XDG_RUNTIME_DIR", dir_.path().string()) {}

    const std::filesystem::path& home() const { return dir_.path(); }
    std::filesystem::path configHome() const { return dir_.path() / ".config"; }
    std::filesystem::path registryRoot() const { return dir_.path() / "registry"; }

  private:
    TempDir dir_;
    ScopedEnv home_;
    ScopedEnv config_;
    ScopedEnv registry_;
    ScopedEnv runtime_;
};
