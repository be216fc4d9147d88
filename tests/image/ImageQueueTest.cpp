// The image queue with its dispatcher and workers: running limits, order, settings taken at dispatch,
// failures that must not block the queue, and the handling of the result message.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <latch>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <Magick++.h>

#include "engine/CancelledRunEnd.h"
#include "engine/EngineEvents.h"
#include "engine/ImageCompressor.h"
#include "engine/ImageDispatcher.h"
#include "engine/ImageFailure.h"
#include "engine/ImageJobFinish.h"
#include "engine/ImageQueue.h"
#include "platform/EventQueue.h"
#include "settings/ConfigKeys.h"
#include "support/TempDir.h"
#include "support/TestImages.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Upper bound for every wait on the runner and the event queue, so a dispatcher that never starts
// or finishes a job fails the test instead of hanging it.
constexpr auto kLimit = 60s;

// Default image options writing into folder.
ImageSettings SettingsInto(const std::filesystem::path& folder) {
    // Used by the tests that compress for real, so every written file lands in one folder the test
    // can check for being empty or holding a single name.
    ImageSettings settings;
    settings.outputDir = folder.string();
    return settings;
}

// A job runner that records each job it starts and then holds it until the test opens its gate.
class GatedRunner {
  public:
    // Runs on the dispatcher's worker thread for each job. The job is counted as running before it
    // waits, so running_ and maxRunning_ show how many jobs the dispatcher let run at once, and
    // notify_all wakes WaitForStarts. Only Open with this task id releases the wait. The result
    // always carries an error text and is never marked written, so no output file is made.
    ImageJobResult Run(const ImageJob& job) {
        std::unique_lock lock(mutex_);
        started_.push_back(job);
        ++running_;
        runningAtStart_.push_back(running_);
        maxRunning_ = std::max(maxRunning_, running_);
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_.count(job.taskId) > 0; });
        open_.erase(job.taskId);
        --running_;
        ImageJobResult result;
        result.taskId = job.taskId;
        result.error = "held by the test";
        return result;
    }

    // Opening before the job has started works too: the id stays in open_ until that job's wait
    // sees it, which the memory test relies on when it opens later jobs ahead of their start.
    // notify_all is needed because every held run waits on the same condition and checks only its
    // own id.
    void Open(int32_t taskId) {
        std::lock_guard lock(mutex_);
        open_.insert(taskId);
        changed_.notify_all();
    }

    // Waits until `count` jobs have started; false when they did not within the limit.
    bool WaitForStarts(size_t count) {
        std::unique_lock lock(mutex_);
        // wait_for returns the predicate's last value, so starts that arrive just at the timeout
        // still report true.
        return changed_.wait_for(lock, kLimit, [&] { return started_.size() >= count; });
    }

    std::vector<int32_t> StartedIds() {
        std::lock_guard lock(mutex_);
        std::vector<int32_t> ids;
        for (const ImageJob& job : started_) {
            ids.push_back(job.taskId);
        }
        return ids;
    }

    ImageJob Started(size_t index) {
        std::lock_guard lock(mutex_);
        return started_.at(index);
    }

    // How many jobs ran, this one included, as each job started.
    std::vector<int> RunningAtStart() {
        std::lock_guard lock(mutex_);
        return runningAtStart_;
    }

    int MaxRunning() {
        std::lock_guard lock(mutex_);
        return maxRunning_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<ImageJob> started_;
    // Ids whose gate has been opened and not yet taken by a run of that id.
    std::multiset<int32_t> open_;
    std::vector<int> runningAtStart_;
    int running_ = 0;
    int maxRunning_ = 0;
};

class ImageQueueTest : public ::testing::Test {
  protected:
    // Stops the dispatcher before the queue, event queue and runner it was given are destroyed.
    // Tests that leave runs held open their gates first, because Run never looks at the job's stop
    // request.
    void TearDown() override {
        if (dispatcher_) {
            dispatcher_->Stop();
        }
    }

    // The dispatcher calls the provider each time it starts a job, as the settings test shows. The
    // provider copies settings_ under settingsLock_, the same lock the tests take to change it,
    // and always replaces outputDir with the temp folder. The temp folder passed beside it becomes
    // each job's tempDir.
    void StartDispatcher(ImageJobRunner runner) {
        dispatcher_ = std::make_unique<ImageDispatcher>(
            queue_, events_, dir_.path().string(),
            [this] {
                std::lock_guard lock(settingsLock_);
                ImageSettings settings = settings_;
                settings.outputDir = dir_.path().string();
                return settings;
            },
            std::move(runner));
        dispatcher_->Start();
    }

    void StartGatedDispatcher() {
        // Every job goes to gates_, so no image is read and each job stays held until the test
        // opens it.
        StartDispatcher([this](const ImageJob& job) { return gates_.Run(job); });
    }

    // Every id points at the same f.png, which is never created, because the gated runner never
    // reads the source. The size is fixed at 100.
    void AddFiles(int32_t count) {
        for (int32_t id = 0; id < count; ++id) {
            queue_.AddFile(id, FileEntry{"f.png", (dir_ / "f.png").string(), 100});
        }
    }

    // Takes events until the next result arrives, noting the order in which jobs were taken.
    std::optional<ImageJobResult> TakeNextResult() {
        // Each event is awaited for the full limit. Ids from ImageJobTaken are appended to taken_,
        // so tests can check the order in which the queue handed out jobs. Any other event is
        // dropped.
        while (std::optional<EngineEvent> event = events_.TakeFor(kLimit)) {
            if (const auto* result = std::get_if<ImageJobResult>(&*event)) {
                return *result;
            }
            if (const auto* taken = std::get_if<ImageJobTaken>(&*event)) {
                taken_.push_back(taken->taskId);
            }
        }
        ADD_FAILURE() << "no result arrived";
        return std::nullopt;
    }

    // The result is handled on the test thread, as the application's handler would handle it, and
    // only that handling frees the job's running place.
    std::optional<ImageRowResult> HandleNextResult() {
        const std::optional<ImageJobResult> record = TakeNextResult();
        return record ? HandleImageJobResult(queue_, *record) : std::nullopt;
    }

    // Worker threads reach the runner in no fixed order, so started ids are compared as sets
    // wherever order is not what is being tested.
    static std::vector<int32_t> Sorted(std::vector<int32_t> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    TempDir dir_;
    ImageQueue queue_;
    EventQueue<EngineEvent> events_;
    GatedRunner gates_;
    std::mutex settingsLock_;
    ImageSettings settings_;
    std::unique_ptr<ImageDispatcher> dispatcher_;
    std::vector<int32_t> taken_;
};

TEST_F(ImageQueueTest, AtMostThreeRunAndTheFourthStartsWhenOneFinishes) {
    AddFiles(5);
    StartGatedDispatcher();
    for (int32_t id = 0; id < 5; ++id) {
        queue_.EnqueueImageJob(id);
    }

    // Five jobs are enqueued but only three start: the dispatcher holds the other two while three
    // are running.
    ASSERT_TRUE(gates_.WaitForStarts(3));
    EXPECT_EQ(Sorted(gates_.StartedIds()), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(queue_.RunningCount(), 3u);
    EXPECT_EQ(queue_.WaitingCount(), 2u);

    gates_.Open(1);
    const std::optional<ImageJobResult> record = TakeNextResult();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->taskId, 1);
    // The worker has ended, but its place is freed only when its result is handled.
    EXPECT_EQ(gates_.StartedIds().size(), 3u);
    EXPECT_EQ(queue_.RunningCount(), 3u);
    // Handling the result is what lets job 3 start; the wait below would time out without it.
    ASSERT_TRUE(HandleImageJobResult(queue_, *record));

    ASSERT_TRUE(gates_.WaitForStarts(4));
    EXPECT_EQ(gates_.StartedIds().back(), 3);
    // Each job is opened and its result handled in turn. Every handled result frees a place, and
    // once job 3 has started only job 4 is left waiting.
    for (int32_t id : {0, 2, 3}) {
        gates_.Open(id);
        ASSERT_TRUE(HandleNextResult());
    }
    ASSERT_TRUE(gates_.WaitForStarts(5));
    gates_.Open(4);
    ASSERT_TRUE(HandleNextResult());

    // taken_ follows enqueue order even though the workers reach the runner in any order.
    EXPECT_EQ(taken_, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(gates_.MaxRunning(), 3);
    EXPECT_EQ(queue_.RunningCount(), 0u);
    EXPECT_EQ(queue_.WaitingCount(), 0u);
}

TEST_F(ImageQueueTest, SettingsAndBoxTextsAreTakenWhenTheJobStarts) {
    AddFiles(4);
    // The first three jobs start under General with box texts of 100 by 100.
    settings_.compressType = CompressLevel::General;
    queue_.SetBoxTexts("100", "100");
    StartGatedDispatcher();
    for (int32_t id = 0; id < 4; ++id) {
        queue_.EnqueueImageJob(id);
    }
    ASSERT_TRUE(gates_.WaitForStarts(3));

    {
        // The settings change under the provider's lock while job 3 is still waiting for a place.
        std::lock_guard lock(settingsLock_);
        settings_.compressType = CompressLevel::Limit;
        settings_.customSizeOn = 1;
        settings_.frameDropOn = 1;
        settings_.frameDropIndex = 4;
    }
    // " 640 " reads as 640 and "abc" as 0, because the box value takes the leading digits after
    // any space.
    queue_.SetBoxTexts(" 640 ", "abc");
    gates_.Open(0);
    ASSERT_TRUE(HandleNextResult());
    // Job 3 starts only after job 0's result is handled, so it picks up the changed settings and
    // texts. Job 0 keeps the values that were in force when it started.
    ASSERT_TRUE(gates_.WaitForStarts(4));

    const ImageJob before = gates_.Started(0);
    EXPECT_EQ(before.compressType, CompressLevel::General);
    EXPECT_EQ(before.boxWidth, 100);
    const ImageJob after = gates_.Started(3);
    EXPECT_EQ(after.taskId, 3);
    EXPECT_EQ(after.compressType, CompressLevel::Limit);
    EXPECT_EQ(after.customSizeOn, 1);
    EXPECT_EQ(after.frameDropIndex, 4);
    EXPECT_EQ(after.boxWidth, 640);
    EXPECT_EQ(after.boxHeight, 0);
    EXPECT_EQ(after.sourcePath, (dir_ / "f.png").string());
    EXPECT_EQ(after.outputDir, dir_.path().string());
    EXPECT_EQ(after.tempDir, dir_.path().string());
    // Releases the held runs so their workers can return before TearDown stops the dispatcher.
    for (int32_t id : {1, 2, 3}) {
        gates_.Open(id);
    }
}

TEST_F(ImageQueueTest, TheConfigurationIsReadAfreshForEveryJob) {
    TempAccount account;
    AddFiles(2);
    // ReadImageSettings is the provider here, so each job start reads the stored configuration at
    // that moment rather than a copy made when the dispatcher was built.
    dispatcher_ = std::make_unique<ImageDispatcher>(queue_, events_, dir_.path().string(), ReadImageSettings,
                                                    [this](const ImageJob& job) { return gates_.Run(job); });
    dispatcher_->Start();
    ASSERT_TRUE(WriteInt(kImageCompressType, 1));
    ASSERT_TRUE(WriteInt(kImageType, 1));
    ASSERT_TRUE(WriteInt(kImageRatioIndex, 3));
    queue_.EnqueueImageJob(0);
    ASSERT_TRUE(gates_.WaitForStarts(1));

    // These values are written after job 0 has started: job 0 must keep the old values and job 1
    // must see the new ones.
    ASSERT_TRUE(WriteInt(kImageCompressType, 2));
    ASSERT_TRUE(WriteInt(kImageDefineParam, 1));
    ASSERT_TRUE(WriteInt(kGifDefineParam, 1));
    ASSERT_TRUE(WriteInt(kGifDropFrameIndex, 2));
    queue_.EnqueueImageJob(1);
    ASSERT_TRUE(gates_.WaitForStarts(2));

    const ImageJob first = gates_.Started(0);
    EXPECT_EQ(first.compressType, CompressLevel::Deep);
    EXPECT_EQ(first.imageType, ImageFormat::Jpg);
    EXPECT_EQ(first.ratioIndex, 3);
    EXPECT_EQ(first.customSizeOn, 0);
    EXPECT_EQ(first.frameDropOn, 0);
    const ImageJob second = gates_.Started(1);
    EXPECT_EQ(second.compressType, CompressLevel::Limit);
    EXPECT_EQ(second.customSizeOn, 1);
    EXPECT_EQ(second.frameDropOn, 1);
    EXPECT_EQ(second.frameDropIndex, 2);
    gates_.Open(0);
    gates_.Open(1);
}

TEST_F(ImageQueueTest, AQueuedJobRunsOnceAndARunningOneRunsAgainAfterItsRun) {
    AddFiles(4);
    StartGatedDispatcher();
    for (int32_t id = 0; id < 3; ++id) {
        queue_.EnqueueImageJob(id);
    }
    ASSERT_TRUE(gates_.WaitForStarts(3));

    // WaitingCount of 2 counts job 0's second run and job 3 once.
    queue_.EnqueueImageJob(0);  // running: queued for a second run
    queue_.EnqueueImageJob(3);
    queue_.EnqueueImageJob(3);  // already waiting: nothing changes
    EXPECT_EQ(queue_.WaitingCount(), 2u);
    // A file whose job is pending or running cannot be removed.
    EXPECT_FALSE(queue_.RemoveFile(0));
    EXPECT_FALSE(queue_.RemoveFile(3));

    // Task 0 is at the head but still running, so the free place goes to task 3.
    gates_.Open(1);
    ASSERT_TRUE(HandleNextResult());
    ASSERT_TRUE(gates_.WaitForStarts(4));
    EXPECT_EQ(gates_.StartedIds().back(), 3);

    // Once job 0's first run is handled, its queued second run can start in the freed place.
    gates_.Open(0);
    ASSERT_TRUE(HandleNextResult());
    ASSERT_TRUE(gates_.WaitForStarts(5));
    EXPECT_EQ(gates_.StartedIds().back(), 0);
    EXPECT_LE(gates_.MaxRunning(), 3);

    // This opens job 0's second run along with the still-held runs of jobs 2 and 3.
    for (int32_t id : {0, 2, 3}) {
        gates_.Open(id);
        ASSERT_TRUE(HandleNextResult());
    }
    // Job 0 appears twice in taken_, once for each run.
    EXPECT_EQ(taken_, (std::vector<int32_t>{0, 1, 2, 3, 0}));
    EXPECT_EQ(queue_.RunningCount(), 0u);
    // The file can be removed only once no run of its job is left.
    EXPECT_TRUE(queue_.RemoveFile(0));
    EXPECT_FALSE(queue_.FindFile(0));
}

TEST_F(ImageQueueTest, AJobWhoseSetUpFailsEndsAsFailedAndTheNextOneRuns) {
    AddFiles(2);
    int calls = 0;  // read by the dispatcher thread only
    // The provider throws on its first call only, so job 0 fails before it reaches the runner and
    // job 1 receives settings normally.
    dispatcher_ = std::make_unique<ImageDispatcher>(
        queue_, events_, dir_.path().string(),
        [&calls] {
            if (calls++ == 0) {
                throw std::runtime_error("configuration unreadable");
            }
            return ImageSettings{};
        },
        [this](const ImageJob& job) { return gates_.Run(job); });
    dispatcher_->Start();
    queue_.EnqueueImageJob(0);
    queue_.EnqueueImageJob(1);

    // Job 0's failure arrives through the ordinary result path, with the exception text in detail.
    // The runner never saw job 0, so its first recorded start is job 1.
    const std::optional<ImageRowResult> first = HandleNextResult();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->taskId, 0);
    EXPECT_TRUE(first->failed);
    EXPECT_NE(first->detail.find("configuration unreadable"), std::string::npos) << first->detail;
    ASSERT_TRUE(gates_.WaitForStarts(1));
    EXPECT_EQ(gates_.Started(0).taskId, 1);
    gates_.Open(1);
    ASSERT_TRUE(HandleNextResult());
    EXPECT_EQ(queue_.RunningCount(), 0u);
}

TEST_F(ImageQueueTest, BrokenImagesFailWithoutBlockingAFourthJob) {
    // Three sources that cannot be compressed (a picture cut in half, text named .png and an
    // oversized BMP) sit beside one good photo. No runner is given, so the dispatcher compresses
    // each file for real.
    const std::vector<std::string> names = {"truncated.png", "notes.png", "huge.bmp", "photo.png"};
    MakePhoto(dir_ / "truncated.png", 600, 400);
    TruncateToHalf(dir_ / "truncated.png");
    std::ofstream(dir_ / "notes.png") << "not a picture\n";
    WriteOversizedBmp(dir_ / "huge.bmp");
    MakePhoto(dir_ / "photo.png", 300, 200);
    const fs::path output = dir_ / "out";
    fs::create_directories(output);
    for (int32_t id = 0; id < 4; ++id) {
        const fs::path source = dir_ / names[id];
        // Real file sizes are recorded, because the handled result measures the saving against the
        // entry's size.
        queue_.AddFile(id,
                       FileEntry{names[id], source.string(), static_cast<int64_t>(fs::file_size(source))});
    }
    dispatcher_ = std::make_unique<ImageDispatcher>(queue_, events_, dir_.path().string(),
                                                    [&] { return SettingsInto(output); });
    dispatcher_->Start();
    for (int32_t id = 0; id < 4; ++id) {
        queue_.EnqueueImageJob(id);
    }

    // Results arrive in any order, so they are kept by task id.
    std::map<int32_t, ImageRowResult> rows;
    for (int i = 0; i < 4; ++i) {
        std::optional<ImageRowResult> row = HandleNextResult();
        ASSERT_TRUE(row);
        rows[row->taskId] = *row;
    }

    for (int32_t id = 0; id < 3; ++id) {
        EXPECT_TRUE(rows[id].failed) << names[id];
        EXPECT_EQ(rows[id].progressText, "压缩失败");
        EXPECT_TRUE(rows[id].compressButtonEnabled);
        EXPECT_EQ(rows[id].resultSizeText, "");
    }
    EXPECT_FALSE(rows[3].failed);
    EXPECT_EQ(rows[3].progressText, "完成");
    EXPECT_EQ(rows[3].compressButtonText, "压缩完成");
    EXPECT_FALSE(rows[3].compressButtonEnabled);
    // The first entry of the output folder is the good photo, written under its own name.
    EXPECT_EQ(fs::directory_iterator(output)->path().filename(), "photo.png");
    EXPECT_EQ(queue_.RunningCount(), 0u);
    // The failures did not hold up the queue: all four jobs were taken in order.
    EXPECT_EQ(taken_, (std::vector<int32_t>{0, 1, 2, 3}));
}

// The library's memory limit is shared by all jobs: each job's pixels (width x height x 8 bytes) must
// fit beside those of the running ones, and a job larger than the limit runs alone.
TEST_F(ImageQueueTest, JobsStartOnlyWhileTheirPixelsFitInTheLibrarysMemoryLimit) {
    // The library's limit is the process's; it goes back to what it was however the test ends.
    struct MemoryLimit {
        // saved is set by its member initializer before the constructor body runs, so it holds the
        // limit that was in force before this test changed it.
        MagickCore::MagickSizeType saved = Magick::ResourceLimits::memory();
        explicit MemoryLimit(MagickCore::MagickSizeType limit) { Magick::ResourceLimits::memory(limit); }
        ~MemoryLimit() { Magick::ResourceLimits::memory(saved); }
    } limit(500000);  // 100x100 takes 80000 bytes, 300x300 720000
    struct Row {
        const char* name;
        size_t side;
        int runningAtStart;  // jobs running as it starts, itself included
    };
    const std::vector<Row> rows = {
        {"small1.png", 100, 1}, {"small2.png", 100, 2}, {"big.png", 300, 1}, {"small3.png", 100, 1}};
    for (int32_t id = 0; id < 4; ++id) {
        const fs::path source = dir_ / rows[id].name;
        MakePhoto(source, rows[id].side, rows[id].side);
        queue_.AddFile(id, FileEntry{rows[id].name, source.string(), 100});
    }
    StartGatedDispatcher();
    for (int32_t id = 0; id < 4; ++id) {
        queue_.EnqueueImageJob(id);
    }

    // The two small ones run together; the big one waits for both, and the last small one for it.
    ASSERT_TRUE(gates_.WaitForStarts(2));
    // Gates are opened in id order, even for jobs that have not started yet. Each open gate is
    // kept until its job arrives, and HandleNextResult waits for that job's result, which frees
    // memory for the next job.
    for (int32_t id = 0; id < 4; ++id) {
        gates_.Open(id);
        ASSERT_TRUE(HandleNextResult());
    }
    ASSERT_TRUE(gates_.WaitForStarts(4));
    // The two small ones reach the runner in either order.
    const std::vector<int32_t> started = gates_.StartedIds();
    EXPECT_EQ(Sorted({started.begin(), started.begin() + 2}), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(std::vector<int32_t>(started.begin() + 2, started.end()), (std::vector<int32_t>{2, 3}));
    std::vector<int> expected;
    for (const Row& row : rows) {
        expected.push_back(row.runningAtStart);
    }
    // The recorded counts of 1, 2, 1, 1 show that big ran alone and small3 started only after big
    // ended.
    EXPECT_EQ(gates_.RunningAtStart(), expected);

    // Compressed for real under that limit, every one of them is written.
    dispatcher_->Stop();
    // The gated dispatcher is destroyed before a second, real one compresses the same files under
    // the same limit.
    dispatcher_.reset();
    // A fresh queue and event queue are used, with every job enqueued before the dispatcher starts
    // and the default compressor doing the work.
    ImageQueue real;
    EventQueue<EngineEvent> events;
    const fs::path output = dir_ / "out";
    fs::create_directories(output);
    for (int32_t id = 0; id < 4; ++id) {
        real.AddFile(id, FileEntry{rows[id].name, (dir_ / rows[id].name).string(), 100});
        real.EnqueueImageJob(id);
    }
    ImageDispatcher dispatcher(real, events, dir_.path().string(), [&] { return SettingsInto(output); });
    dispatcher.Start();
    // Only result events are counted. Every job must be written, big included, even though its
    // pixels alone are over the limit.
    for (int written = 0; written < 4;) {
        const std::optional<EngineEvent> event = events.TakeFor(kLimit);
        ASSERT_TRUE(event) << "no result arrived";
        if (const auto* record = std::get_if<ImageJobResult>(&*event)) {
            EXPECT_TRUE(record->written) << record->taskId << ": " << record->error << " " << record->detail;
            HandleImageJobResult(real, *record);
            ++written;
        }
    }
    dispatcher.Stop();
}

// Stopping the dispatcher asks the running jobs to give up, so it need not wait for them to end.
TEST_F(ImageQueueTest, StoppingTheDispatcherStopsARunningJob) {
    MakePhoto(dir_ / "photo.png", 200, 100);
    queue_.AddFile(0, FileEntry{"photo.png", (dir_ / "photo.png").string(), 100});
    const fs::path output = dir_ / "out";
    fs::create_directories(output);
    // The latch lets the test call Stop only once the job is inside the runner.
    std::latch started(1);
    dispatcher_ = std::make_unique<ImageDispatcher>(
        queue_, events_, dir_.path().string(), [&] { return SettingsInto(output); },
        [&started](const ImageJob& job) {
            // Holds the job until it is asked to stop, then runs it for real.
            std::mutex mutex;
            std::condition_variable_any never;
            std::unique_lock lock(mutex);
            started.count_down();
            // The predicate is never true, so this wait ends only when job.stop is requested,
            // which the stop-token overload of condition_variable_any::wait observes.
            never.wait(lock, job.stop, [] { return false; });
            // The job is then compressed with its stop already requested, and it ends as Stopped
            // without writing anything.
            return CompressImageJob(job);
        });
    dispatcher_->Start();
    queue_.EnqueueImageJob(0);
    started.wait();

    // Stop returns even though the job cannot finish on its own, and the job's result is still
    // left in events_.
    dispatcher_->Stop();

    const std::optional<ImageRowResult> row = HandleNextResult();
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->failed);
    EXPECT_EQ(row->error, PlainImageFailure(ImageFailure::Stopped));
    EXPECT_TRUE(fs::is_empty(output));
}

struct CancelCase {
    const char* name;
    bool writesBeforeTheCancel;  // the job was past its last check when it was cancelled
};

// A cancelled running job ends with a result that is no longer the row's, and leaves no output: given up
// at its next check, or its written result removed once its end is handled.
TEST_F(ImageQueueTest, ACancelledRunningJobLeavesNoOutput) {
    // Each case's index equals its task id, so the runner looks up its case through job.taskId.
    const CancelCase cases[] = {{"cancelled before it writes", false}, {"cancelled after it wrote", true}};
    MakePhoto(dir_ / "photo.png", 200, 100);
    const fs::path output = dir_ / "out";
    fs::create_directories(output);
    dispatcher_ = std::make_unique<ImageDispatcher>(
        queue_, events_, dir_.path().string(), [&] { return SettingsInto(output); },
        [&](const ImageJob& job) {
            // In the case that writes first, the job compresses before the gate, so the cancel
            // comes after output exists. In the other case it compresses after the gate, when the
            // cancel has already been made.
            const bool writesFirst = cases[job.taskId].writesBeforeTheCancel;
            const ImageJobResult written = writesFirst ? CompressImageJob(job) : ImageJobResult{};
            gates_.Run(job);
            return writesFirst ? written : CompressImageJob(job);
        });
    dispatcher_->Start();
    for (int32_t taskId = 0; taskId < 2; ++taskId) {
        const CancelCase& c = cases[taskId];
        // Each case adds and enqueues its file only after the previous case has ended, so at most
        // one job is running.
        queue_.AddFile(taskId, FileEntry{"photo.png", (dir_ / "photo.png").string(), 100});
        queue_.EnqueueImageJob(taskId);
        ASSERT_TRUE(gates_.WaitForStarts(taskId + 1)) << c.name;

        // Cancelling a running job reports wasRunning and takes it off the pending list, but the
        // job keeps its running place.
        EXPECT_TRUE(queue_.CancelImageJob(taskId).wasRunning) << c.name;
        EXPECT_FALSE(queue_.IsPending(taskId)) << c.name;
        EXPECT_TRUE(queue_.IsRunning(taskId)) << c.name << ": the run keeps its place until it ends";
        gates_.Open(taskId);
        const std::optional<ImageJobResult> record = TakeNextResult();
        ASSERT_TRUE(record) << c.name;
        EXPECT_EQ(record->written, c.writesBeforeTheCancel) << c.name;
        // The result is handed to EndCancelledImageRun instead of HandleImageJobResult, because it
        // no longer belongs to the row. That call frees the place and, in the case that wrote,
        // removes the file; the empty-folder check covers both cases.
        EXPECT_TRUE(EndCancelledImageRun(queue_, *record)) << c.name;
        EXPECT_EQ(queue_.RunningCount(), 0u) << c.name;
        EXPECT_TRUE(fs::is_empty(output)) << c.name;
    }
}

// A job cancelled while the dispatcher holds it, waiting for memory, is not started once memory is free.
TEST_F(ImageQueueTest, AJobCancelledWhileWaitingForMemoryNeverStarts) {
    struct MemoryLimit {
        MagickCore::MagickSizeType saved = Magick::ResourceLimits::memory();
        explicit MemoryLimit(MagickCore::MagickSizeType limit) { Magick::ResourceLimits::memory(limit); }
        ~MemoryLimit() { Magick::ResourceLimits::memory(saved); }
    } limit(500000);  // 100x100 takes 80000 bytes, 300x300 720000: the big one runs alone
    const char* names[] = {"small.png", "big.png", "next.png"};
    const size_t sides[] = {100, 300, 100};
    for (int32_t id = 0; id < 3; ++id) {
        MakePhoto(dir_ / names[id], sides[id], sides[id]);
        queue_.AddFile(id, FileEntry{names[id], (dir_ / names[id]).string(), 100});
    }
    StartGatedDispatcher();
    queue_.EnqueueImageJob(0);
    queue_.EnqueueImageJob(1);
    ASSERT_TRUE(gates_.WaitForStarts(1));
    // The pending list holds the running job 0 and the held job 1, in that order.
    EXPECT_EQ(queue_.PendingTaskIds(), (std::vector<int32_t>{0, 1}));
    // Job 1 was held for memory rather than started, so cancelling it reports wasWaiting.
    EXPECT_TRUE(queue_.CancelImageJob(1).wasWaiting);
    // Job 2 is enqueued after the cancel. Once job 0's result frees memory, job 2 is the job that
    // starts.
    queue_.EnqueueImageJob(2);
    gates_.Open(0);
    ASSERT_TRUE(HandleNextResult());
    ASSERT_TRUE(gates_.WaitForStarts(2));
    gates_.Open(2);
    ASSERT_TRUE(HandleNextResult());
    EXPECT_EQ(gates_.StartedIds(), (std::vector<int32_t>{0, 2}));
    // Job 1 never produced a taken event, so it was dropped before the dispatcher handed it out.
    EXPECT_EQ(taken_, (std::vector<int32_t>{0, 2}));
}

// The result handler on its own: a running job is set up by hand, then its result is handled.
class ImageResultTest : public ::testing::Test {
  protected:
    // Sets up task 9 by hand as a running job (added, enqueued, then started with an empty
    // ImageJob) and hands its result to HandleImageJobResult. The result always claims to be
    // written. The output file exists only when resultBytes is given, and then it holds that many
    // bytes.
    std::optional<ImageRowResult> Handle(int64_t sourceSize, std::optional<size_t> resultBytes) {
        const int32_t taskId = 9;
        queue_.AddFile(taskId, FileEntry{"a.png", "/in/a.png", sourceSize});
        queue_.EnqueueImageJob(taskId);
        queue_.StartImageJob(taskId, std::make_unique<ImageJob>());
        ImageJobResult record;
        record.taskId = taskId;
        record.written = true;
        record.outputPath = (dir_ / "a.png").string();
        if (resultBytes) {
            std::ofstream(record.outputPath, std::ios::binary) << std::string(*resultBytes, 'x');
        }
        return HandleImageJobResult(queue_, record);
    }

    TempDir dir_;
    ImageQueue queue_;
};

TEST_F(ImageResultTest, ShowsSizeAndSavingOrTheFailure) {
    struct Row {
        const char* name;
        int64_t sourceSize;
        std::optional<size_t> resultBytes;
        bool failed;
        const char* sizeText;
        const char* savingText;
        uint32_t colour;
    };
    // Worked examples: 4000 bytes down to 1000 saves (4000-1000)/4000 = 75.00%. 1000 bytes up to
    // 1500 gives -50.00%, and 1500 bytes shows as 1KB. 2048 bytes from a 5 GiB source rounds to
    // 100.00%, which needs a 64-bit source size. An empty source shows 0.00%. A missing file fails
    // the row even though the result claimed to be written.
    const std::vector<Row> rows = {
        {"Saved", 4000, 1000, false, "1000B", "75.00%", 0xFF10C00B},
        {"Grew", 1000, 1500, false, "1KB", "-50.00%", 0xFFFF0000},
        {"SourceOver4GiB", 5LL * 1024 * 1024 * 1024, 2048, false, "2KB", "100.00%", 0xFF10C00B},
        {"EmptySource", 0, 10, false, "10B", "0.00%", 0xFF10C00B},
        {"OutputMissing", 4000, std::nullopt, true, "", "", 0},
    };
    for (const Row& row : rows) {
        // The previous row's file is removed first, so the OutputMissing row really has no file;
        // the error_code overload keeps a missing file from throwing.
        std::error_code ignored;
        fs::remove(dir_ / "a.png", ignored);
        const std::optional<ImageRowResult> result = Handle(row.sourceSize, row.resultBytes);
        ASSERT_TRUE(result) << row.name;
        EXPECT_EQ(result->failed, row.failed) << row.name;
        EXPECT_EQ(result->progressText, row.failed ? "压缩失败" : "完成") << row.name;
        EXPECT_EQ(result->resultSizeText, row.sizeText) << row.name;
        EXPECT_EQ(result->savingText, row.savingText) << row.name;
        EXPECT_EQ(result->savingColour, row.colour) << row.name;
        // Every handled result ends the job, so task 9 can be added and started again for the next
        // row.
        EXPECT_EQ(queue_.RunningCount(), 0u) << row.name;
        EXPECT_FALSE(queue_.HasImageJob(9)) << row.name;
    }
}

// Task 3 has a file but no running job, so its result is ignored and no row update comes back.
TEST_F(ImageResultTest, AResultWithoutARunningJobShowsNothing) {
    queue_.AddFile(3, FileEntry{"a.png", "/in/a.png", 10});
    ImageJobResult record;
    record.taskId = 3;
    EXPECT_FALSE(HandleImageJobResult(queue_, record));
}

}  // namespace
