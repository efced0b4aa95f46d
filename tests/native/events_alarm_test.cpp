#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "base/DateTime.h"
#include "native/support/EventsFakes.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr wchar_t kShutdownPrompt[] = L"ask Windowsをシャットダウンしますか？ / Quorvel";

class AlarmTest : public ::testing::Test {
 protected:
  AlarmTest() {
    for (int slot = 0; slot < kAlarmSlots; ++slot) {
      settings.WaveFileName[slot] = "slot" + std::to_string(slot + 1) + ".wav";
    }
    settings.AlarmAction = 2;
  }

  void Arm(int slot, double time) {
    settings.AlarmEnable[slot] = true;
    settings.AlarmTime[slot] = time;
  }

  bool CheckAt(double now) {
    fields.NowTime = now;
    return CheckAlarms(host, host, settings, locale, fields);
  }

  EventsRecorder host;
  ClockSettings settings;
  LocaleData locale = JapaneseLocale();
  TimeFields fields;
};

struct MatchCase {
  double alarm, now;
  bool matches;
};

TEST_F(AlarmTest, MatchesAtItsSecondAndTheSecondAfter) {
  const double day = EncodeDate(2026, 12, 15);
  const MatchCase cases[] = {
      {EventsTime(7, 0, 0), EventsTime(7, 0, 0), true},
      {EventsTime(7, 0, 0), EventsTime(7, 0, 1), true},
      {EventsTime(7, 0, 0), EventsTime(7, 0, 2), false},
      {EventsTime(7, 0, 0), EventsTime(6, 59, 59), false},
      {EventsTime(7, 0, 0), EventsTime(19, 0, 0), false},
      {EventsTime(23, 59, 59), EventsTime(0, 0, 0), true},
      {EventsTime(23, 59, 59), EventsTime(23, 59, 59), true},
      {EventsTime(0, 0, 0), EventsTime(23, 59, 59), false},
      {day + EventsTime(7, 0, 0), EventsTime(7, 0, 0), true},  // the date does not count
      {EventsTime(7, 0, 0) + 0.4 / 86400, EventsTime(7, 0, 0), true},  // nor the milliseconds
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(AlarmMatches(c.alarm, c.now, locale), c.matches)
        << "alarm " << TimeToStr(c.alarm, locale) << ", now " << TimeToStr(c.now, locale);
  }
}

TEST_F(AlarmTest, RunsTheWholeSequenceInOrder) {
  Arm(0, EventsTime(7, 0, 0));
  settings.ExitWindows = settings.ExitMessage = settings.TextMessage = true;
  settings.ExitPattern = 0;
  settings.AlarmAction = 0;

  EXPECT_TRUE(CheckAt(EventsTime(7, 0, 0)));

  EXPECT_THAT(host.calls, ElementsAre(L"timer off", kShutdownPrompt, L"close", L"end session 1",
                                      L"text window", L"process messages", L"wave slot1.wav",
                                      L"shake 10", L"pause 1000", L"timer on"));
}

struct ExitCase {
  const char* name;
  bool exitWindows;
  int pattern;
  bool ask;
  std::vector<std::wstring> session;  // the session calls of the sequence
};

class ExitTest : public AlarmTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTest, EndsTheSessionByThePattern) {
  const ExitCase& c = GetParam();
  Arm(0, EventsTime(7, 0, 0));
  settings.ExitWindows = c.exitWindows;
  settings.ExitPattern = c.pattern;
  settings.ExitMessage = c.ask;

  CheckAt(EventsTime(7, 0, 0));

  std::vector<std::wstring> session;
  for (const std::wstring& call : host.calls) {
    if (call.starts_with(L"ask") || call == L"close" || call.starts_with(L"end")) {
      session.push_back(call);
    }
  }
  EXPECT_EQ(session, c.session);
  // The rest of the sequence follows in every case.
  EXPECT_THAT(host.Only(L"wave"), ElementsAre(L"wave slot1.wav"));
  EXPECT_EQ(host.calls.back(), L"timer on");
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, ExitTest,
    ::testing::Values(
        ExitCase{"Shutdown", true, 0, true, {kShutdownPrompt, L"close", L"end session 1"}},
        ExitCase{"Reboot", true, 1, true,
                 {L"ask Windowsを再起動しますか？ / Quorvel", L"close", L"end session 2"}},
        ExitCase{"LogOff", true, 2, true,
                 {L"ask Windowsをログオフしますか？ / Quorvel", L"close", L"end session 0"}},
        ExitCase{"WithoutPromptTheWindowStaysOpen", true, 1, false, {L"end session 2"}},
        ExitCase{"PatternBelowRange", true, -1, true, {}},
        ExitCase{"PatternAboveRange", true, 3, true, {}},
        ExitCase{"ExitWindowsClear", false, 0, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Answers of a message box that are not OK: Cancel and the close box
// (IDCANCEL), a box that failed or that a quit request ended (0), and any
// other value.
constexpr int kNotOk[] = {2, 0, -1, 3, 7};

TEST_F(AlarmTest, EveryAnswerButOkIsACancelThatEndsTheTick) {
  Arm(0, EventsTime(7, 0, 0));
  Arm(1, EventsTime(7, 0, 0));
  settings.ExitWindows = settings.ExitMessage = settings.TextMessage = true;
  settings.ExitPattern = 0;
  settings.AlarmAction = 0;
  for (int answer : kNotOk) {
    SCOPED_TRACE(answer);
    host.calls.clear();
    host.answer = answer;

    EXPECT_FALSE(CheckAt(EventsTime(7, 0, 0)));

    EXPECT_THAT(host.calls, ElementsAre(L"timer off", kShutdownPrompt, L"pause 3000", L"timer on"));
  }
}

TEST_F(AlarmTest, ARefusedSessionEndingIsShownAndTheSequenceGoesOn) {
  Arm(0, EventsTime(7, 0, 0));
  settings.ExitWindows = true;
  settings.ExitPattern = 1;
  host.sessionRefusal = L"refused";
  for (bool ask : {true, false}) {
    SCOPED_TRACE(ask);
    host.calls.clear();
    settings.ExitMessage = ask;

    EXPECT_TRUE(CheckAt(EventsTime(7, 0, 0)));

    const std::vector<std::wstring> tail = {L"end session 2", L"error refused",
                                            L"process messages", L"wave slot1.wav",
                                            L"pause 1000", L"timer on"};
    ASSERT_GE(host.calls.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), host.calls.end() - tail.size()));
  }
}

struct ActionCase {
  int action;
  std::vector<std::wstring> effect;
};

TEST_F(AlarmTest, RunsTheEffectOfTheActionAndAlwaysPauses) {
  const ActionCase cases[] = {
      {0, {L"shake 10"}}, {1, {L"stretch 10"}}, {2, {}}, {-1, {}}, {7, {}}};
  Arm(0, EventsTime(7, 0, 0));
  for (const ActionCase& c : cases) {
    host.calls.clear();
    settings.AlarmAction = c.action;
    CheckAt(EventsTime(7, 0, 0));

    std::vector<std::wstring> expected = {L"timer off", L"process messages", L"wave slot1.wav"};
    expected.insert(expected.end(), c.effect.begin(), c.effect.end());
    expected.insert(expected.end(), {L"pause 1000", L"timer on"});
    EXPECT_EQ(host.calls, expected) << "AlarmAction " << c.action;
  }
}

TEST_F(AlarmTest, SlotsOfTheSameTimeRunInSlotOrder) {
  Arm(4, EventsTime(7, 0, 0));
  Arm(1, EventsTime(7, 0, 0));
  Arm(2, EventsTime(8, 0, 0));
  settings.AlarmEnable[3] = false;
  settings.AlarmTime[3] = EventsTime(7, 0, 0);
  settings.TextMessage = true;

  CheckAt(EventsTime(7, 0, 0));

  EXPECT_THAT(host.Only(L"wave"), ElementsAre(L"wave slot2.wav", L"wave slot5.wav"));
  EXPECT_EQ(host.Only(L"text window").size(), 2u);
  EXPECT_EQ(host.Only(L"timer on").size(), 2u);
}

// A stretch redraws the clock, which takes a newer NowTime; a later slot is
// compared with that one.
TEST_F(AlarmTest, ALaterSlotSeesTheTimeTakenDuringAStretch) {
  settings.AlarmAction = 1;
  host.onStretch = [this] { fields.NowTime += 3.0 / 86400; };
  Arm(0, EventsTime(7, 0, 0));
  Arm(1, EventsTime(7, 0, 0));
  Arm(2, EventsTime(7, 0, 3));

  CheckAt(EventsTime(7, 0, 0));

  EXPECT_THAT(host.Only(L"wave"), ElementsAre(L"wave slot1.wav", L"wave slot3.wav"));
}

TEST_F(AlarmTest, AnEmptySoundSettingIsPlayedWithAnEmptyName) {
  Arm(0, EventsTime(7, 0, 0));
  settings.WaveFileName[0].clear();

  CheckAt(EventsTime(7, 0, 0));

  EXPECT_THAT(host.Only(L"wave"), ElementsAre(L"wave "));
}

TEST_F(AlarmTest, AnUnreadableMessageFileEndsTheTickWithTheTimerOn) {
  Arm(0, EventsTime(7, 0, 0));
  Arm(1, EventsTime(7, 0, 0));
  settings.TextMessage = true;
  settings.AlarmAction = 0;
  host.textWindowError = L"cannot read";

  EXPECT_FALSE(CheckAt(EventsTime(7, 0, 0)));

  EXPECT_THAT(host.calls,
              ElementsAre(L"timer off", L"text window", L"error cannot read", L"timer on"));
}

// The tick and the alarm check together, ticking as Timer1 would.
class AlarmTickTest : public AlarmTest {
 protected:
  void TickAt(int hour, int min, int sec) {
    clock.now = EncodeDate(2026, 12, 15) + EventsTime(hour, min, sec);
    tick.Timer1Timer();
  }

  FixedClock clock;
  ClockTick tick{host, host, clock, settings, locale, fields};
};

TEST_F(AlarmTickTest, ASkippedSecondFiresTheAlarmOneSecondLate) {
  Arm(0, EventsTime(7, 0, 0));

  TickAt(6, 59, 59);
  EXPECT_THAT(host.Only(L"wave"), IsEmpty());
  TickAt(7, 0, 1);
  EXPECT_THAT(host.Only(L"wave"), ElementsAre(L"wave slot1.wav"));
}

TEST_F(AlarmTickTest, FiresOnceAtItsOwnSecond) {
  Arm(0, EventsTime(7, 0, 0));

  TickAt(7, 0, 0);
  // After the pause the next tick decodes a second at least two later.
  TickAt(7, 0, 2);

  EXPECT_THAT(host.Only(L"wave"), ElementsAre(L"wave slot1.wav"));
}

TEST_F(AlarmTickTest, AnAlarmAtTheLastSecondFiresAtMidnight) {
  Arm(0, EventsTime(23, 59, 59));

  TickAt(0, 0, 0);

  EXPECT_THAT(host.Only(L"wave"), ElementsAre(L"wave slot1.wav"));
}

TEST_F(AlarmTickTest, TheClockRunsOnAfterAnUnreadableMessageFile) {
  Arm(0, EventsTime(7, 0, 0));
  settings.TextMessage = true;
  host.textWindowError = L"cannot read";

  TickAt(7, 0, 0);
  EXPECT_THAT(host.Only(L"timer"), ElementsAre(L"timer off", L"timer on"));
  host.calls.clear();
  TickAt(7, 0, 2);

  EXPECT_THAT(host.calls, ElementsAre(::testing::StartsWith(L"hint"), L"second only"));
}

struct CommandCase {
  SessionEnding ending;
  const wchar_t* prompt;
  const wchar_t* endSession;
};

TEST(SessionCommandTest, OnlyOkClosesAndEndsTheSession) {
  const CommandCase cases[] = {
      {SessionEnding::LogOff, L"ask Windowsをログオフしますか？ / Quorvel", L"end session 0"},
      {SessionEnding::Reboot, L"ask Windowsを再起動しますか？ / Quorvel", L"end session 2"},
      {SessionEnding::Shutdown, kShutdownPrompt, L"end session 1"},
  };
  for (const CommandCase& c : cases) {
    EventsRecorder ok;
    RunSessionCommand(c.ending, ok, ok);
    EXPECT_THAT(ok.calls, ElementsAre(c.prompt, L"close", c.endSession));

    for (int answer : kNotOk) {
      EventsRecorder other;
      other.answer = answer;
      RunSessionCommand(c.ending, other, other);
      EXPECT_THAT(other.calls, ElementsAre(c.prompt)) << "answer " << answer;
    }

    // The clock is closed already; the user must still learn why Windows
    // goes on.
    EventsRecorder refused;
    refused.sessionRefusal = L"refused";
    RunSessionCommand(c.ending, refused, refused);
    EXPECT_THAT(refused.calls, ElementsAre(c.prompt, L"close", c.endSession, L"error refused"));
  }
}

}  // namespace
