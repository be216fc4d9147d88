#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

// The key (canonical path) of each row of a list, so that one file is one row however it is added.
class RowKeys {
  public:
    // Takes the key for the task id; false when a row has it already.
    bool Take(const std::string& key, int32_t taskId) {
        if (!rowOfKey_.emplace(key, taskId).second) {
            return false;
        }
        keyOfRow_.emplace(taskId, key);
        return true;
    }
    // The row went: its key is free again.
    void Release(int32_t taskId) {
        if (const auto found = keyOfRow_.find(taskId); found != keyOfRow_.end()) {
            rowOfKey_.erase(found->second);
            keyOfRow_.erase(found);
        }
    }
    bool Has(const std::string& key) const { return rowOfKey_.contains(key); }

  private:
    std::unordered_map<std::string, int32_t> rowOfKey_;
    std::unordered_map<int32_t, std::string> keyOfRow_;
};
