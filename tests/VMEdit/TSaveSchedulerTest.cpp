// When the window saves: a second after the last change, at the latest ten seconds after the
// first unsaved one, and again five seconds after a save that failed. Times are given, never
// waited for.

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "VMEdit/TSaveScheduler.h"

namespace {

// One step of a case: "c" a change, "s" a save begins, "ok"/"fail" it ends, "?" asks whether a
// save is due, each at its time in milliseconds.
struct TStep {
    const char* What;
    std::int64_t At;
    bool Due = false;
};

struct TScheduleCase {
    const char* Name;
    std::vector<TStep> Steps;
};

void PrintTo(const TScheduleCase& c, std::ostream* os) {
    *os << c.Name;
}

class TSaveSchedulerTest : public testing::TestWithParam<TScheduleCase> {};

TEST_P(TSaveSchedulerTest, SavesWhenItIsDue) {
    TSaveScheduler scheduler;
    for (const TStep& step : GetParam().Steps) {
        const std::string what = step.What;
        if (what == "c") {
            scheduler.Changed(step.At);
        } else if (what == "s") {
            ASSERT_TRUE(scheduler.Due(step.At)) << "at " << step.At;
            scheduler.Started();
        } else if (what == "ok" || what == "fail") {
            scheduler.Finished(step.At, what == "ok");
        } else {
            EXPECT_EQ(scheduler.Due(step.At), step.Due) << "at " << step.At;
        }
    }
}

const TScheduleCase Cases[] = {
    {"NothingChangedNothingIsDue", {{"?", 0}, {"?", 100000}}},
    {"ASecondAfterTheLastChange",
     {{"c", 0}, {"?", 999}, {"c", 500}, {"?", 1000}, {"?", 1499}, {"?", 1500, true}}},
    {"TypingWithoutAPauseIsSavedAfterTenSeconds",
     {{"c", 0},
      {"c", 900},
      {"c", 1800},
      {"c", 2700},
      {"c", 3600},
      {"c", 4500},
      {"c", 5400},
      {"c", 6300},
      {"c", 7200},
      {"c", 8100},
      {"c", 9000},
      {"c", 9900},
      {"?", 9999},
      {"?", 10000, true}}},
    {"ASaveTakesEveryChangeSoFar", {{"c", 0}, {"s", 1000}, {"ok", 1200}, {"?", 5000}}},
    {"AChangeDuringASaveWaitsForItsEnd",
     {{"c", 0}, {"s", 1000}, {"c", 1100}, {"?", 2200}, {"ok", 2300}, {"?", 2300, true}}},
    {"AFailedSaveIsTriedAgainFiveSecondsLater",
     {{"c", 0}, {"s", 1000}, {"fail", 1100}, {"?", 6099}, {"?", 6100, true}}},
    {"AChangeAfterAFailureDoesNotHurryTheNextAttempt",
     {{"c", 0}, {"s", 1000}, {"fail", 1100}, {"c", 1200}, {"?", 2200}, {"?", 6100, true}}},
};

INSTANTIATE_TEST_SUITE_P(Schedules, TSaveSchedulerTest, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
