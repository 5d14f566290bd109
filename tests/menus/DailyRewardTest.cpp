// The daily reward panel against a stand-in time service: the cycle, the
// cooldown, the date rules and replies that must not be trusted.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/menus/DailyRewardScript.h"
#include "game/menus/TimeReply.h"
#include "tests/menus/MenuGame.h"

namespace googly::test {
namespace {

const char* kDays[] = {"RewardDay1", "RewardDay2", "RewardDay3", "RewardDay4",
                       "RewardDay5", "RewardDay6", "RewardDay7"};

// -1: no day usable.
int UsableDay(const MenuGame& g) {
    int found = -1;
    for (int i = 0; i < 7; ++i)
        if (g.ButtonOf(kDays[i])->interactable) {
            if (found >= 0) return -2;  // more than one: never right
            found = i;
        }
    return found;
}

DailyRewardScript& Panel(MenuGame& g) { return *g.engine->FindFirst<DailyRewardScript>(); }
float Fill(MenuGame& g) { return g.FindAny("CooldownFill")->Get<Image>()->fillAmount; }

void ExpectOpen(MenuGame& g, int day) {
    EXPECT_EQ(g.Text("TimeLabel"), "CLAIM REWARD");
    EXPECT_EQ(UsableDay(g), day);
    EXPECT_TRUE(g.ImageShown("RewardMarker"));
    EXPECT_TRUE(g.LabelShown("RewardAvail"));
    EXPECT_FALSE(g.LabelShown("RewardNotAvail"));
}

void ExpectClosed(MenuGame& g, const char* label) {
    EXPECT_EQ(g.Text("TimeLabel"), label);
    EXPECT_EQ(UsableDay(g), -1);
    EXPECT_FALSE(g.ImageShown("RewardMarker"));
    EXPECT_FALSE(g.LabelShown("RewardAvail"));
    EXPECT_TRUE(g.LabelShown("RewardNotAvail"));
}

void Stamp(MenuGame& g, const std::string& timer, int date, int day) {
    g.store().SetString("_timer", timer);
    g.store().SetInt("_date", date);
    g.store().SetInt("GetRewardNo", day);
}

// The menu opened on a stamped claim, with the service's reply: the panel waits.
void OpenWaiting(MenuGame& g, const std::string& timer, int day, const std::string& reply) {
    Stamp(g, timer, 20261222, day);
    g.time->reply = reply;
    g.Open("MainMenu");
    g.Frames(3);
    ExpectClosed(g, "NOT READY");
}

TEST(DailyReward, FirstVisitOpensAtOnceAndTheClaimIsStampedByTheService) {
    MenuGame game;
    std::vector<std::string> lines;
    int sink = GlobalLog().AddSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    game.time->hold = true;  // the service has not answered yet
    game.Open("MainMenu");
    ExpectOpen(game, 0);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "==> Enableing button"), lines.end());

    game.Run("tap DailyRewardButton; wait 0.5; tap RewardDay1");
    GlobalLog().RemoveSink(sink);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "==> Claim Button Clicked"), lines.end());
    // Paid and moved on at once; the stamp waits for the service.
    EXPECT_EQ(game.store().GetInt("SolKeyNo", 0), 4);
    EXPECT_EQ(game.Text("SolHintText"), "4");
    EXPECT_EQ(game.store().GetInt("GetRewardNo", -1), 1);
    EXPECT_EQ(game.store().GetString("_timer"), "Standby");
    ExpectClosed(game, "Checking the time");

    game.time->reply = "2026-12-22/14:00:00";
    game.time->hold = false;
    game.Frames(3);
    EXPECT_EQ(game.store().GetString("_timer"), "14:00:00");
    EXPECT_EQ(game.store().GetInt("_date", 0), 20261222);
    ExpectClosed(game, "NOT READY");
    EXPECT_NEAR(Fill(game), 1.0f, 0.001f);
    EXPECT_EQ(game.time->urls.back(), game.engine->settings().Get("time.url"));
}

struct CheckCase {
    const char* name;
    const char* stampTime;
    int stampDate;
    const char* reply;
    bool opens;
    float fill;  // when it stays closed
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class Cooldown : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Cooldown, AMenuStartDecidesOnTheServicesDateAndTime) {
    const CheckCase& c = GetParam();
    MenuGame game;
    Stamp(game, c.stampTime, c.stampDate, 3);
    game.time->reply = c.reply;
    game.time->hold = true;
    game.Open("MainMenu");
    ExpectClosed(game, "Checking the time");
    game.time->hold = false;
    game.Frames(3);
    if (c.opens) {
        ExpectOpen(game, 3);
    } else {
        ExpectClosed(game, "NOT READY");
        EXPECT_NEAR(Fill(game), c.fill, 1e-4f);
    }
    // A check never restamps a stamped claim, nor pays.
    EXPECT_EQ(game.store().GetString("_timer"), c.stampTime);
    EXPECT_EQ(game.store().GetInt("_date", 0), c.stampDate);
    EXPECT_FALSE(game.store().Has("SolKeyNo"));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, Cooldown,
    ::testing::Values(CheckCase{"OneSecondLeft", "14:00:00", 20261222, "2026-12-22/21:59:59", false, 1.0f / 28800},
                      CheckCase{"ExactlyDone", "14:00:00", 20261222, "2026-12-22/22:00:00", true, 0},
                      CheckCase{"LongDone", "14:00:00", 20261222, "2026-12-22/23:59:59", true, 0},
                      CheckCase{"HalfWay", "14:00:00", 20261222, "2026-12-22/18:00:00", false, 0.5f},
                      CheckCase{"NextDayAfterAnHour", "23:00:00", 20261222, "2026-12-23/00:00:10", true, 0},
                      CheckCase{"MonthEnd", "23:59:00", 20270228, "2027-03-01/00:00:01", true, 0},
                      CheckCase{"YearEnd", "23:59:59", 20261231, "2027-01-01/00:00:00", true, 0},
                      CheckCase{"ReplyWithTrailingPieces", "14:00:00", 20261222, "2026-12-22-x/22:00:00/extra\n", true,
                                0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DailyReward, AStampDatedAfterTheReplyKeepsThePanelChecking) {
    MenuGame game;
    Stamp(game, "10:00:00", 20261223, 2);
    game.time->reply = "2026-12-22/23:00:00";
    game.Open("MainMenu");
    game.Seconds(2);
    ExpectClosed(game, "Checking the time");
    EXPECT_FALSE(Panel(game)._timerIsReady);
}

TEST(DailyReward, TheWeekRunsZeroToSixAndBackWithEachDaysAmount) {
    const int amounts[] = {1, 1, 2, 2, 3, 3, 5};
    MenuGame game;
    game.Open("MainMenu");
    int keys = 3;
    for (int round = 0; round < 8; ++round) {
        const int day = round % 7;
        game.Run("tap DailyRewardButton; wait 0.5");
        // Each claim is stamped on a later date than the last, so the next visit opens.
        game.time->reply = "2027-12-" + std::to_string(20 + round) + "/09:00:00";
        ExpectOpen(game, day);
        game.Run(std::string("tap ") + kDays[day]);
        keys += amounts[day];
        EXPECT_EQ(game.store().GetInt("SolKeyNo", 0), keys);
        EXPECT_EQ(game.store().GetInt("GetRewardNo", -1), (day + 1) % 7);
        game.Frames(2);
        ExpectClosed(game, "NOT READY");
        game.time->reply = "2027-12-" + std::to_string(21 + round) + "/08:00:00";
        game.Open("MainMenu");
    }
    EXPECT_EQ(game.Text("SolHintText"), std::to_string(keys));
}

TEST(DailyReward, TheCountdownEndingAsksTheServiceAgain) {
    MenuGame game(SettingList{{"reward.hours", "0"}, {"reward.minutes", "0"}, {"reward.seconds", "2"}});
    OpenWaiting(game, "14:00:00", 5, "2026-12-22/14:00:01");
    EXPECT_NEAR(Fill(game), 0.5f, 0.02f);
    const int asked = game.time->requests;

    // The device ran fast: the service says half a second is still left.
    game.time->reply = "2026-12-22/14:00:01";
    game.Seconds(1.2f);
    EXPECT_EQ(game.time->requests, asked + 1);
    ExpectClosed(game, "NOT READY");

    game.time->reply = "2026-12-22/14:00:03";
    game.Seconds(1.2f);
    EXPECT_EQ(game.time->requests, asked + 2);
    ExpectOpen(game, 5);
    game.Seconds(3);
    EXPECT_EQ(game.time->requests, asked + 2);  // open: nothing counts down
}

TEST(DailyReward, ComingBackToTheGameAsksTheServiceAgain) {
    MenuGame game(SettingList{{"reward.hours", "1"}, {"reward.minutes", "0"}, {"reward.seconds", "0"}});
    OpenWaiting(game, "14:00:00", 2, "2026-12-22/14:30:00");
    const int asked = game.time->requests;

    // The tab was hidden for an hour: no frames ran, the service knows.
    game.engine->ApplicationPaused(true);
    EXPECT_EQ(game.time->requests, asked);
    game.time->reply = "2026-12-22/15:30:00";
    game.engine->ApplicationPaused(false);
    game.Frames(3);
    EXPECT_EQ(game.time->requests, asked + 1);
    ExpectOpen(game, 2);
}

TEST(DailyReward, AStandbyLeftByARestartIsStampedByTheNextCheck) {
    MenuGame game;
    Stamp(game, "Standby", 0, 4);
    game.time->reply = "2026-12-22/19:30:00";
    game.Open("MainMenu");
    game.Frames(3);
    EXPECT_EQ(game.store().GetString("_timer"), "19:30:00");
    EXPECT_EQ(game.store().GetInt("_date", 0), 20261222);
    ExpectClosed(game, "NOT READY");
    EXPECT_NEAR(Fill(game), 1.0f, 0.001f);
}

TEST(DailyReward, ADamagedStoreNeitherCrashesNorPointsPastTheWeek) {
    MenuGame game;
    Stamp(game, "Standby", 0, 9);
    game.store().SetString("_timer", "half past");
    game.time->reply = "2026-12-22/19:30:00";
    game.Open("MainMenu");
    game.Frames(3);
    // The unreadable stamp is stamped afresh; the day starts over.
    EXPECT_EQ(game.store().GetString("_timer"), "19:30:00");
    EXPECT_EQ(Panel(game).bNo, 0);
}

class UntrustedReply : public ::testing::TestWithParam<std::string> {};

TEST_P(UntrustedReply, ChangesNothingAndPaysNothing) {
    for (const char* stamp : {"Standby", "14:00:00"}) {
        MenuGame game;
        Stamp(game, stamp, 20261222, 2);
        game.store().SetInt("SolKeyNo", 7);
        const auto before = game.store().All();
        if (GetParam() == "<unreachable>") game.time->fail = true;
        else game.time->reply = GetParam();
        game.Open("MainMenu");
        game.Seconds(1);
        ExpectClosed(game, "Checking the time");
        EXPECT_EQ(game.store().All(), before) << stamp;
        EXPECT_EQ(game.Text("SolHintText"), "7");
        EXPECT_FALSE(Panel(game)._timerIsReady);

        // The next menu start asks again and a good reply is taken.
        game.time->fail = false;
        game.time->reply = "2026-12-23/08:00:00";
        game.Open("MainMenu");
        game.Frames(3);
        if (std::string(stamp) == "Standby") {
            EXPECT_EQ(game.store().GetString("_timer"), "08:00:00");
            ExpectClosed(game, "NOT READY");
        } else {
            ExpectOpen(game, 2);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, UntrustedReply,
                         ::testing::Values("<unreachable>", "", "garbage", "2026-12-22", "2026-12-22/", "/14:00:00",
                                           "2026-12/14:00:00", "26-12-22/14:00:00", "2026-1-5/14:00:00",
                                           "2026-13-01/14:00:00", "2026-12-22/24:00:00", "2026-12-22/14:60:00",
                                           "2026-12-22/14:00", "2026-12-22/-1:00:00", "2026-12-22/14:00:00:00",
                                           "99999-12-22/14:00:00", "2026-+1-22/14:00:00", "2026-12-22/1e3:00:00",
                                           "<html>2026-12-22/14:00:00</html>",
                                           // Dates no true clock shows while the game is played.
                                           "1000-01-01/14:00:00", "1970-01-01/00:00:00", "2026-12-21/23:59:59",
                                           "2101-01-01/00:00:00", "9999-12-31/14:00:00",
                                           std::string(100000, '9') + "-12-22/14:00:00",
                                           std::string("2026-12-22\0/14:00:00", 20)));

// A run of menu visits and claims against a clock that lies now and then.
enum class Shown { Open, Cooling, Checking };

struct ClockStep {
    const char* reply;
    bool claim;  // claims the open day with this reply stamping it; else a menu visit
    Shown shown;
    const char* timerAfter;  // "_timer" and "_date" after the step
    int dateAfter;
};

struct ClockCase {
    const char* name;
    const char* timer;  // the stamp before the first step
    int date;
    std::vector<ClockStep> steps;
};

class LyingClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(LyingClock, PaysOnlyWhatTheTrueClockAllows) {
    const ClockCase& c = GetParam();
    MenuGame game;  // a cooldown of 8 hours
    Stamp(game, c.timer, c.date, 0);
    int keys = 3, day = 0;
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const ClockStep& step = c.steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + step.reply);
        game.time->reply = step.reply;
        if (step.claim) {
            game.Run(std::string("tap DailyRewardButton; wait 0.5; tap ") + kDays[day]);
            keys += 1;  // days 1 and 2 pay one key each
            ++day;
        } else {
            game.Open("MainMenu");
        }
        game.Frames(3);
        switch (step.shown) {
            case Shown::Open: ExpectOpen(game, day); break;
            case Shown::Cooling: ExpectClosed(game, "NOT READY"); break;
            case Shown::Checking: ExpectClosed(game, "Checking the time"); break;
        }
        EXPECT_EQ(game.store().GetString("_timer"), step.timerAfter);
        EXPECT_EQ(game.store().GetInt("_date", 0), step.dateAfter);
        EXPECT_EQ(game.store().GetInt("SolKeyNo", 3), keys);
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, LyingClock,
                         ::testing::Values(
                             // An offline claim, then a reply from long ago: refused, and the true
                             // clock five minutes on starts the cooldown instead of a new day.
                             ClockCase{"OfflineClaimThenTheYear1000",
                                       "Standby",
                                       20271221,
                                       {{"1000-01-01/10:00:00", false, Shown::Checking, "Standby", 20271221},
                                        {"2027-12-22/10:05:00", false, Shown::Cooling, "10:05:00", 20271222}}},
                             // The far future is refused, both to open the reward and to stamp a claim.
                             ClockCase{"TheYear9999",
                                       "10:00:00",
                                       20271222,
                                       {{"9999-12-31/10:00:00", false, Shown::Checking, "10:00:00", 20271222},
                                        {"2027-12-22/18:00:00", false, Shown::Open, "10:00:00", 20271222},
                                        {"9999-12-31/18:01:00", true, Shown::Checking, "Standby", 20271222},
                                        {"2027-12-22/18:05:00", false, Shown::Cooling, "18:05:00", 20271222},
                                        {"2027-12-23/09:00:00", false, Shown::Open, "18:05:00", 20271222}}},
                             // A claim at 10:00 stamped by a clock reading midnight: the wait still
                             // runs from no earlier than the claim.
                             ClockCase{"MidnightAfterATenOClockClaim",
                                       "01:00:00",
                                       20271221,
                                       {{"2027-12-22/10:00:00", false, Shown::Open, "01:00:00", 20271221},
                                        {"2027-12-22/00:00:00", true, Shown::Checking, "Standby", 20271221},
                                        {"2027-12-22/10:02:00", false, Shown::Cooling, "10:02:00", 20271222},
                                        {"2027-12-22/18:01:00", false, Shown::Cooling, "10:02:00", 20271222},
                                        {"2027-12-22/18:02:00", false, Shown::Open, "10:02:00", 20271222}}},
                             // One reply before the stamp, midnight after a 10:00 claim, pays nothing
                             // and moves nothing; the stamp holds when the true clock comes back.
                             ClockCase{"MidnightAfterATenOClockStamp",
                                       "10:00:00",
                                       20271222,
                                       {{"2027-12-22/00:00:00", false, Shown::Checking, "10:00:00", 20271222},
                                        {"2027-12-22/10:05:00", false, Shown::Cooling, "10:00:00", 20271222},
                                        {"2027-12-22/18:00:00", false, Shown::Open, "10:00:00", 20271222}}},
                             // A stamp a believable but false future wrote: the second true reply
                             // before it repairs it, so the reward is never locked.
                             ClockCase{"AStampInTheFutureIsRepaired",
                                       "10:00:00",
                                       20991231,
                                       {{"2027-12-22/09:00:00", false, Shown::Checking, "10:00:00", 20991231},
                                        {"2027-12-22/09:30:00", false, Shown::Cooling, "09:30:00", 20271222},
                                        {"2027-12-22/17:30:00", false, Shown::Open, "09:30:00", 20271222}}},
                             // A stamp an earlier build took from a reply now refused tells nothing:
                             // the cooldown runs from the first believable reply.
                             ClockCase{"AStampFromTheYear9999",
                                       "10:00:00",
                                       99991231,
                                       {{"2027-12-22/09:00:00", false, Shown::Cooling, "09:00:00", 20271222},
                                        {"2027-12-22/17:00:00", false, Shown::Open, "09:00:00", 20271222}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimeReply, ReadsTheDateNumberAndTheTimeSpan) {
    EXPECT_EQ(DateNumber("2026-12-22"), 20261222);
    EXPECT_EQ(DateNumber("2026-12-22-junk"), 20261222);  // fields after the third are ignored
    EXPECT_EQ(TimeSpanSeconds("8:0:0"), 8 * 3600);
    EXPECT_EQ(TimeSpanSeconds("23:59:59"), 86399);
    EXPECT_FALSE(TimeSpanSeconds(""));
    EXPECT_EQ(DateNumber("2026-12-22"), kGamesFirstDay);
    EXPECT_EQ(DateNumber("2100-12-31"), kLastBelievableDay);
    EXPECT_FALSE(DateNumber("2026-12-21"));
    EXPECT_FALSE(DateNumber("2101-01-01"));
    auto r = ParseTimeReply(" 2026-12-22 / 14:00:00 \r\n");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->date, "2026-12-22");
    EXPECT_EQ(r->time, "14:00:00");
}

}  // namespace
}  // namespace googly::test
