#include "engine/EncoderWatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::chrono_literals;
using Action = EncoderWatch::Action;

// One look at the encoder: the time since the start, whether it showed progress just before, whether its
// run was stopped, and what the watch then says to do.
struct Step {
    std::chrono::milliseconds at;
    bool moved;
    bool stopped;
    Action action;
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
    bool stalled;
};

// Stall limit 10 s, grace 2 s. The encoder is asked to end only after the whole stall limit without
// progress, and killed only after the whole grace time; both only once.
TEST(EncoderWatchTest, EndsAnEncoderOnlyWhenItIsStuck) {
    const Scenario scenarios[] = {
        {"ProgressKeepsItRunning",
         {{9'900ms, true, false, Action::None},
          {19'800ms, false, false, Action::None},
          {19'900ms, false, false, Action::Terminate},
          {21'800ms, false, false, Action::None},
          {21'900ms, false, false, Action::Kill},
          {60'000ms, false, false, Action::None}},
         true},
        {"EndsAtTheGraceAfterATerminateItIgnored",
         {{10'000ms, false, false, Action::Terminate},
          {11'000ms, true, false, Action::None},
          {12'000ms, false, false, Action::Kill}},
         true},
        {"KillsAStoppedRunThatDoesNotEnd",
         {{1'000ms, false, true, Action::None},
          {2'900ms, false, true, Action::None},
          {3'000ms, false, true, Action::Kill},
          {4'000ms, false, true, Action::None}},
         false},
        {"AMovingEncoderIsLeftAlone",
         {{5'000ms, true, false, Action::None},
          {14'000ms, true, false, Action::None},
          {23'000ms, true, false, Action::None},
          {32'999ms, false, false, Action::None}},
         false},
    };
    const EncoderWatch::TimePoint start{};
    for (const Scenario& scenario : scenarios) {
        EncoderWatch watch({10s, 2s}, start);
        for (const Step& step : scenario.steps) {
            if (step.moved) {
                watch.Moved(start + step.at);
            }
            EXPECT_EQ(watch.Check(start + step.at, step.stopped), step.action)
                << scenario.name << " at " << step.at.count() << " ms";
        }
        EXPECT_EQ(watch.Stalled(), scenario.stalled) << scenario.name;
    }
}

}  // namespace
