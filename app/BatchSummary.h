#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>

#include <QCoreApplication>

// The tally of one list's batch: the jobs queued since the list was last idle, how many ended and how,
// and the bytes saved. A job queued while nothing waits or runs starts a new batch.
class BatchSummary {
    Q_DECLARE_TR_FUNCTIONS(BatchSummary)

  public:
    enum class Outcome { Finished, Failed, Kept };

    void Queued(int32_t taskId);
    // A queued job ended; savedBytes is source minus result (negative when the result grew).
    void Ended(int32_t taskId, Outcome outcome, int64_t savedBytes = 0);
    // A queued job left the queue without running (cancelled).
    void Dropped(int32_t taskId);

    bool Running() const { return !pending_.empty(); }
    int Total() const { return total_; }
    int EndedCount() const { return total_ - static_cast<int>(pending_.size()); }
    // The line under the list: the progress while the batch runs, the outcome once it ended; empty
    // before the first batch.
    std::string Text() const;

  private:
    std::unordered_set<int32_t> pending_;
    int total_ = 0;
    int finished_ = 0;
    int failed_ = 0;
    int kept_ = 0;
    int64_t savedBytes_ = 0;
};

// The window title's percentage of the jobs ended over both lists' running batches; nullopt when
// neither runs.
std::optional<int> OverallPercent(const BatchSummary& videos, const BatchSummary& images);
