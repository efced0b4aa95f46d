/*
 * Drives the clock's one-second tick with a fake clock and reads what it did from a recording
 * host. A test sets the settings, moves the clock and calls the timer handler; the host then lists
 * hints, redraws, sounds, windows and timer switches in the order they came. The tick remembers
 * earlier ticks, so the order of the moments in a test matters: a small skip still strikes a
 * chime, while a long jump leaves skipped alarms silent. Snoozes are tested last, as they depend
 * on an alarm that has already rung.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "base/DateTime.h"
#include "native/support/EventsFakes.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class TickTest : public ::testing::Test {
 protected:
  TickTest() {
    settings.ZihouWave1 = "w1.wav";
    settings.ZihouWave2 = "w2.wav";
    settings.ZihouWave3 = "w3.wav";
  }

  // One tick at a time of day on 2026-12-15 (a Tuesday). The first one
  // comes a second after the program started.
  void TickAt(int hour, int min, int sec, int msec = 0) {
    // Times are days with a fraction, hence 86400000 milliseconds to the day.
    const double moment = EncodeDate(2026, 12, 15) + EventsTime(hour, min, sec) + msec / 86400000.0;
    // Later calls keep the same tick, so a test can step the clock through several moments and the
    // tick sees the gaps between them.
    if (!tick) StartAt(moment - 1.0 / 86400);
    clock.now = moment;
    tick->Timer1Timer();
  }

  // Replaces any earlier tick and with it what that one remembered. The host is kept, and so are
  // its recorded calls and open windows.
  void StartAt(double moment) {
    clock.now = moment;
    tick.emplace(host, host, clock, settings, locale, fields);
  }

  void ChimesOn(bool zihou012, bool zihou01, bool zihou30) {
    settings.Zihou012 = zihou012;
    settings.Zihou01 = zihou01;
    settings.Zihou30 = zihou30;
  }

  EventsRecorder host;
  FixedClock clock;
  ClockSettings settings;
  LocaleData locale = JapaneseLocale();
  TimeFields fields;
  // Declared last, so it is destroyed before the host, clock and fields it works with.
  std::optional<ClockTick> tick;
};

struct ChimeCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  int hour, min, sec;
  bool zihou012, zihou01, zihou30;
  bool msg012, msg01, msg30;
  const wchar_t* wave;  // the one sound struck, or nullptr
  bool window;
};

const ChimeCase kChimeCases[] = {
    {"NoonTakesTheZeroTwelveChime", 12, 0, 0, true, true, true, true, true, true, L"wave w1.wav", true},
    {"MidnightTakesTheZeroTwelveChime", 0, 0, 0, true, true, true, false, false, false, L"wave w1.wav", false},
    {"MidnightWithZeroTwelveOffIsHourly", 0, 0, 0, false, true, false, false, false, false, L"wave w2.wav", false},
    {"HalfPastNoonIsOnlyTheHalfHour", 12, 30, 0, true, true, true, false, false, true, L"wave w3.wav", true},
    {"HourlyChime", 15, 0, 0, false, true, false, false, true, false, L"wave w2.wav", true},
    {"ZeroTwelveChimeOnlyAtZeroAndTwelve", 13, 0, 0, true, false, false, true, false, false, nullptr, false},
    {"FirstRuleWinsEvenWithoutItsWindow", 12, 0, 0, true, true, false, false, true, false, L"wave w1.wav", false},
    {"WindowSettingOfARuleThatDoesNotHold", 9, 30, 0, false, false, false, false, false, true, nullptr, false},
    {"OnlyAtSecondZero", 12, 0, 1, true, true, true, true, true, true, nullptr, false},
    {"NotAtOtherMinutes", 12, 15, 0, true, true, true, true, true, true, nullptr, false},
};

class ChimeTest : public TickTest, public ::testing::WithParamInterface<ChimeCase> {};

TEST_P(ChimeTest, StrikesAtMostTheFirstRuleThatHolds) {
  const ChimeCase& c = GetParam();
  ChimesOn(c.zihou012, c.zihou01, c.zihou30);
  settings.Zihou012Msg = c.msg012;
  settings.Zihou01Msg = c.msg01;
  settings.Zihou30Msg = c.msg30;

  TickAt(c.hour, c.min, c.sec);

  if (c.wave) {
    EXPECT_THAT(host.Only(L"wave"), ElementsAre(c.wave));
  } else {
    EXPECT_THAT(host.Only(L"wave"), IsEmpty());
  }
  EXPECT_EQ(host.Only(L"message window").size(), c.window ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Rules, ChimeTest, ::testing::ValuesIn(kChimeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TickTest, AnOpenMessageWindowStillLetsTheSoundPlay) {
  ChimesOn(false, true, false);
  settings.Zihou01Msg = true;
  host.messageShowing = true;

  TickAt(10, 0, 0);

  EXPECT_THAT(host.Only(L"wave"), ElementsAre(L"wave w2.wav"));
  EXPECT_THAT(host.Only(L"message window"), IsEmpty());
}

TEST_F(TickTest, TheNextChimeFindsTheFirstWindowStillOpen) {
  ChimesOn(false, true, true);
  settings.Zihou01Msg = settings.Zihou30Msg = true;

  TickAt(10, 0, 0);
  // The open window is known to the host, not the tick, so a new tick started a second before the
  // half hour still finds it and opens no second one.
  StartAt(EncodeDate(2026, 12, 15) + EventsTime(10, 29, 59));
  TickAt(10, 30, 0);

  EXPECT_THAT(host.Only(L"wave"), ElementsAre(L"wave w2.wav", L"wave w3.wav"));
  EXPECT_EQ(host.Only(L"message window").size(), 1u);
}

TEST_F(TickTest, AnEmptySoundSettingIsStillPlayedWithAnEmptyName) {
  ChimesOn(false, true, false);
  settings.ZihouWave2.clear();

  TickAt(8, 0, 0);

  EXPECT_THAT(host.Only(L"wave"), ElementsAre(L"wave "));
}

TEST_F(TickTest, DecodesTheTimeOfDayWithoutTheDate) {
  TickAt(7, 5, 9, 250);

  // Adding the date to the time of day costs some low bits, so the match is within 1e-9 of a day,
  // about 0.09 milliseconds.
  EXPECT_NEAR(fields.NowTime, EventsTime(7, 5, 9) + 250 / 86400000.0, 1e-9);
  EXPECT_EQ(fields.Hour, 7);
  EXPECT_EQ(fields.Min, 5);
  EXPECT_EQ(fields.Sec, 9);
  EXPECT_EQ(fields.MSec, 250);
}

TEST_F(TickTest, RunsItsStepsInOrderWithTheFullDateInTheHint) {
  ChimesOn(true, false, false);
  settings.Zihou012Msg = true;
  settings.AlarmEnable[0] = true;
  settings.AlarmTime[0] = EventsTime(12, 0, 0);
  settings.AlarmAction = 2;
  settings.WaveFileName[0] = "alarm.wav";

  TickAt(12, 0, 0);

  // The redraw comes before the chime and the chime before the alarm. The timer is off from before
  // the alarm handles waiting messages until its pause has ended.
  EXPECT_THAT(host.calls,
              ElementsAre(L"hint 2026年12月15日 火曜日 12:00:00", L"hands rebuild", L"wave w1.wav",
                          L"message window", L"timer off", L"process messages",
                          L"wave alarm.wav", L"pause 1000", L"timer on"));
}

// A clock of another zone than the computer's names it under the time.
TEST_F(TickTest, TheHintNamesTheClocksZone) {
  clock.zoneName = L"(UTC+00:00) Dublin, Edinburgh, Lisbon, London";
  TickAt(3, 0, 0);
  EXPECT_EQ(host.Only(L"hint").at(0),
            L"hint 2026年12月15日 火曜日 03:00:00\r\n(UTC+00:00) Dublin, Edinburgh, Lisbon, London");
}

// A hidden hint asks for its text as it shows; the tick neither formats nor
// hands it the time.
TEST_F(TickTest, LeavesAHiddenHintAlone) {
  host.hintShowing = false;
  TickAt(12, 34, 56);
  EXPECT_THAT(host.calls, ElementsAre(L"second only"));
}

struct RedrawCase {
  int hour, min, sec;
  const wchar_t* redraw;
};

TEST_F(TickTest, RedrawsByTheHourAndTheSecond) {
  // One tick runs through all of these. The last step goes back from 23:59:59 to 23:59:00 and
  // still moves the hands, because the second now shown decides, not the direction of the change.
  const RedrawCase cases[] = {
      {1, 0, 0, L"hands rebuild"},  {1, 0, 1, L"second only"},   {12, 34, 0, L"hands rebuild"},
      {23, 59, 59, L"second only"}, {23, 59, 0, L"hands rebuild"},
  };
  for (const RedrawCase& c : cases) {
    host.calls.clear();
    TickAt(c.hour, c.min, c.sec);
    EXPECT_THAT(host.calls, ElementsAre(::testing::StartsWith(L"hint"), c.redraw))
        << c.hour << ":" << c.min << ":" << c.sec;
  }
}

// The tick starts at 23:59:59 of the day before, yet midnight gives a hands rebuild: the host's
// dial already shows the new day, and that is what the tick compares.
TEST_F(TickTest, TheFirstHourRedrawsLikeAnyOtherWhileTheDialShowsItsDate) {
  for (int second = 0; second < 3600; ++second) {
    host.calls.clear();
    TickAt(0, second / 60, second % 60);
    ASSERT_THAT(host.calls, ElementsAre(::testing::StartsWith(L"hint"),
                                        second % 60 == 0 ? L"hands rebuild" : L"second only"))
        << "second " << second;
  }
}

TEST_F(TickTest, ADialOfAnotherDayOrAClockSetRebuildsAll) {
  host.dialDay -= 1;
  TickAt(0, 10, 5);
  EXPECT_EQ(host.Only(L"full rebuild").size(), 1u);

  host.calls.clear();
  // With the dial's day put right again, the changed count is the one cause left. It works once:
  // the second tick finds the count it already knows and draws the second alone.
  host.dialDay += 1;
  clock.changes = 1;
  TickAt(10, 10, 6);
  TickAt(10, 10, 7);
  EXPECT_THAT(host.Only(L"full rebuild").size(), 1u);
  EXPECT_EQ(host.Only(L"second only").size(), 1u);
}

// The hands move at second 0 only, but the chime of a skipped second 0
// is still struck.
TEST_F(TickTest, SkippingSecondZeroKeepsTheOldHandsAndStillStrikes) {
  ChimesOn(true, true, true);

  TickAt(11, 59, 59);
  TickAt(12, 0, 1);

  EXPECT_THAT(host.Only(L"wave"), ElementsAre(L"wave w1.wav"));
  EXPECT_THAT(host.Only(L"hands rebuild"), IsEmpty());
  // Both ticks count, the one at 11:59:59 and the one at 12:00:01.
  EXPECT_EQ(host.Only(L"second only").size(), 2u);
}

TEST_F(TickTest, AClosingClockNeitherDrawsNorStrikes) {
  ChimesOn(true, true, true);
  host.closing = true;
  TickAt(12, 0, 0);
  EXPECT_THAT(host.calls, IsEmpty());
}

// Snooze: "スヌーズ" on an alarm's message brings its message and sound
// back once the clock reaches the snooze's minutes, and only those.
class SnoozeTest : public TickTest {
 protected:
  SnoozeTest() {
    ChimesOn(false, false, false);
    // Slots count from 0 and the file names from 1, so slot 1 plays slot2.wav and slot 3 plays
    // slot4.wav.
    for (const int slot : {1, 3}) {
      settings.AlarmEnable[slot] = true;
      settings.WaveFileName[slot] = "slot" + std::to_string(slot + 1) + ".wav";
    }
    settings.AlarmTime[1] = EventsTime(12, 0, 0);
    settings.AlarmTime[3] = EventsTime(12, 1, 0);
    settings.TextMessage = settings.ExitWindows = true;
    settings.AlarmAction = 0;
    settings.Snooze = 5;
    host.hintShowing = false;
  }

  // The user presses "スヌーズ" at this moment.
  void SnoozeAt(int slot, int hour, int min, int sec) {
    clock.now = EncodeDate(2026, 12, 15) + EventsTime(hour, min, sec);
    // Needs a tick that already exists, so the tests call TickAt first. The clock moves here
    // without a tick.
    tick->Snooze(slot);
  }
};

TEST_F(SnoozeTest, ComesBackWithMessageAndSoundWhenItsMinutesAreReached) {
  TickAt(12, 0, 0);
  ASSERT_THAT(host.Only(L"shake"), ElementsAre(L"shake 10"));
  ASSERT_EQ(host.Only(L"end session").size(), 1u);
  SnoozeAt(1, 12, 0, 3);
  host.calls.clear();

  // The snooze of 12:00:03 is due five minutes later, at 12:05:03. This jump also passes slot 3's
  // alarm at 12:01:00, which stays silent.
  TickAt(12, 5, 2);
  EXPECT_THAT(host.calls, ElementsAre(L"second only")) << "not before its moment";
  host.calls.clear();
  TickAt(12, 5, 3);
  // The alarm itself also shook the window and ended the session; its return does neither, though
  // both settings are still on.
  EXPECT_THAT(host.calls, ElementsAre(L"second only", L"timer off", L"text window",
                                      L"process messages", L"wave slot2.wav", L"pause 1000",
                                      L"timer on"));
  EXPECT_EQ(host.textWindowSlots.back(), 1);
  host.calls.clear();
  TickAt(12, 5, 4);
  EXPECT_THAT(host.Only(L"wave"), IsEmpty()) << "once";
}

TEST_F(SnoozeTest, ALateTickRingsItAndSnoozingAgainPutsItOff) {
  TickAt(12, 0, 0);
  SnoozeAt(1, 12, 0, 3);
  TickAt(12, 4, 0);
  host.calls.clear();
  // The tick of 12:05:03 never came; the next one is later.
  TickAt(12, 5, 30);
  EXPECT_THAT(host.Only(L"wave"), ElementsAre(L"wave slot2.wav"));

  SnoozeAt(1, 12, 5, 40);
  // A slot holds one snooze. This one moves the moment from 12:10:40 to 12:11:00.
  SnoozeAt(1, 12, 6, 0);
  host.calls.clear();
  TickAt(12, 10, 40);
  EXPECT_THAT(host.Only(L"wave"), IsEmpty()) << "the second snooze put the first off";
  TickAt(12, 11, 0);
  EXPECT_THAT(host.Only(L"wave"), ElementsAre(L"wave slot2.wav"));
}

// Summer time ends between the snooze and its moment: the local clock
// goes back an hour, and the snooze still comes its minutes later.
TEST_F(SnoozeTest, ADaylightSavingChangeMovesNoSnooze) {
  constexpr double kHour = 1.0 / 24;
  // The offset is in days. Snoozed at 12:00:03 with one hour's offset, the moment is 11:05:03 in
  // UTC, which is also the local time once the offset is 0.
  clock.utcOffset = kHour;
  TickAt(12, 0, 0);
  SnoozeAt(1, 12, 0, 3);
  clock.utcOffset = 0;
  host.calls.clear();
  // 12:05:02 in summer time is 11:05:02 after the change.
  TickAt(11, 5, 2);
  EXPECT_THAT(host.Only(L"wave"), IsEmpty());
  TickAt(11, 5, 3);
  EXPECT_THAT(host.Only(L"wave"), ElementsAre(L"wave slot2.wav"));
}

TEST_F(SnoozeTest, SnoozesDueTogetherRingEarliestFirstAfterTheAlarmsOfTheirSecond) {
  TickAt(12, 0, 0);
  SnoozeAt(1, 12, 0, 30);
  TickAt(12, 1, 0);
  SnoozeAt(3, 12, 1, 10);
  host.calls.clear();
  // A jump of the clock past both moments: alarms skipped by it stay
  // silent, snoozes due by then ring.
  TickAt(12, 30, 0);
  // Slot 1 was due at 12:05:30 and slot 3 at 12:06:10. The list of text windows is separate from
  // the cleared calls, so it still begins with the two alarms.
  EXPECT_THAT(host.Only(L"wave"), ElementsAre(L"wave slot2.wav", L"wave slot4.wav"));
  EXPECT_THAT(host.textWindowSlots, ElementsAre(1, 3, 1, 3));
}

}  // namespace
