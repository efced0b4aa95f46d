#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "base/DateTime.h"
#include "native/support/EventsFakes.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr wchar_t kShutdownPrompt[] = L"ask Windowsをシャットダウンしますか？ / Quorvel";
constexpr wchar_t kShutdownConfirm[] = L"confirm Windowsをシャットダウンしますか？ / Quorvel";

// Answers of a message box that are not OK: Cancel and the close box
// (IDCANCEL), a box that failed or that a quit request ended (0), and any
// other value.
constexpr int kNotOk[] = {2, 0, -1, 3, 7};

// The sequence of one alarm slot whose moment came.
class AlarmTest : public ::testing::Test {
 protected:
  AlarmTest() {
    for (int slot = 0; slot < kAlarmSlots; ++slot) {
      settings.WaveFileName[slot] = "slot" + std::to_string(slot + 1) + ".wav";
    }
    settings.AlarmAction = 2;
  }

  bool Run(int slot = 0) { return RunAlarmSequence(slot, host, host, settings); }

  EventsRecorder host;
  ClockSettings settings;
};

TEST_F(AlarmTest, RunsTheWholeSequenceInOrderWithThePromptInABoxOfItsOwn) {
  settings.ExitWindows = settings.ExitMessage = settings.TextMessage = true;
  settings.ExitPattern = 0;
  settings.AlarmAction = 0;

  EXPECT_TRUE(Run());

  EXPECT_THAT(host.calls, ElementsAre(L"timer off", kShutdownConfirm, L"text window",
                                      L"process messages", L"wave slot1.wav", L"shake 10",
                                      L"pause 1000", L"timer on"));
  // The answer comes later, outside the tick.
  host.calls.clear();
  host.confirmations.at(0)();
  EXPECT_THAT(host.calls, ElementsAre(L"close", L"end session 1"));
}

struct ExitCase {
  const char* name;
  bool exitWindows;
  int pattern;
  bool ask;
  std::vector<std::wstring> session;  // the session calls of the sequence, then of an OK
};

class ExitTest : public AlarmTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTest, EndsTheSessionByThePattern) {
  const ExitCase& c = GetParam();
  settings.ExitWindows = c.exitWindows;
  settings.ExitPattern = c.pattern;
  settings.ExitMessage = c.ask;

  Run();
  for (const auto& ok : host.confirmations) ok();

  std::vector<std::wstring> session;
  for (const std::wstring& call : host.calls) {
    if (call.starts_with(L"confirm") || call == L"close" || call.starts_with(L"end")) {
      session.push_back(call);
    }
  }
  EXPECT_EQ(session, c.session);
  // The alarm rings in every case.
  EXPECT_THAT(host.Only(L"wave"), ElementsAre(L"wave slot1.wav"));
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, ExitTest,
    ::testing::Values(
        ExitCase{"Shutdown", true, 0, true, {kShutdownConfirm, L"close", L"end session 1"}},
        ExitCase{"Reboot", true, 1, true,
                 {L"confirm Windowsを再起動しますか？ / Quorvel", L"close", L"end session 2"}},
        ExitCase{"LogOff", true, 2, true,
                 {L"confirm Windowsをログオフしますか？ / Quorvel", L"close", L"end session 0"}},
        ExitCase{"WithoutPromptTheWindowStaysOpen", true, 1, false, {L"end session 2"}},
        ExitCase{"PatternBelowRange", true, -1, true, {}},
        ExitCase{"PatternAboveRange", true, 3, true, {}},
        ExitCase{"ExitWindowsClear", false, 0, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// An OK given after the clock was closed some other way ends nothing: the
// user asked to close the clock, not Windows.
TEST_F(AlarmTest, AnOkAfterTheClockClosedEndsNoSession) {
  settings.ExitWindows = settings.ExitMessage = true;
  settings.ExitPattern = 0;
  Run();
  host.CloseMainWindow();
  host.calls.clear();

  host.confirmations.at(0)();

  EXPECT_THAT(host.calls, IsEmpty());
}

TEST_F(AlarmTest, ARefusedSessionEndingIsShownAndTheAlarmRings) {
  settings.ExitWindows = true;
  settings.ExitPattern = 1;
  host.sessionRefusal = L"refused";

  Run();
  EXPECT_THAT(host.calls, ElementsAre(L"timer off", L"end session 2", L"error refused",
                                      L"process messages", L"wave slot1.wav", L"pause 1000",
                                      L"timer on"));

  host.calls.clear();
  settings.ExitMessage = true;
  Run();
  host.confirmations.at(0)();
  EXPECT_THAT(host.Only(L"e"), ElementsAre(L"end session 2", L"error refused"));
}

struct ActionCase {
  int action;
  std::vector<std::wstring> effect;
};

TEST_F(AlarmTest, RunsTheEffectOfTheActionAndAlwaysPauses) {
  const ActionCase cases[] = {
      {0, {L"shake 10"}}, {1, {L"stretch 10"}}, {2, {}}, {-1, {}}, {7, {}}};
  for (const ActionCase& c : cases) {
    host.calls.clear();
    settings.AlarmAction = c.action;
    Run();

    std::vector<std::wstring> expected = {L"timer off", L"process messages", L"wave slot1.wav"};
    expected.insert(expected.end(), c.effect.begin(), c.effect.end());
    expected.insert(expected.end(), {L"pause 1000", L"timer on"});
    EXPECT_EQ(host.calls, expected) << "AlarmAction " << c.action;
  }
}

TEST_F(AlarmTest, AnEmptySoundSettingIsPlayedWithAnEmptyName) {
  settings.WaveFileName[0].clear();
  Run();
  EXPECT_THAT(host.Only(L"wave"), ElementsAre(L"wave "));
}

// The box of an unreadable file is posted, so the alarm still rings and
// the clock runs on under the box.
TEST_F(AlarmTest, AnUnreadableMessageFileIsToldAndTheAlarmStillRings) {
  settings.TextMessage = true;
  settings.AlarmAction = 0;
  host.textWindowError = L"cannot read";

  EXPECT_TRUE(Run());

  EXPECT_THAT(host.calls, ElementsAre(L"timer off", L"text window", L"error cannot read",
                                      L"process messages", L"wave slot1.wav", L"shake 10",
                                      L"pause 1000", L"timer on"));
}

TEST_F(AlarmTest, ACloseRequestEndsTheSequenceWhereItComes) {
  settings.TextMessage = true;
  settings.AlarmAction = 0;
  host.onMessages = [this] {
    if (!host.closing) host.CloseMainWindow();
  };

  EXPECT_FALSE(Run());
  EXPECT_THAT(host.calls, ElementsAre(L"timer off", L"text window", L"process messages", L"close",
                                      L"timer on"));

  // During the pause: the pause ends at once and nothing follows.
  host.calls.clear();
  host.closing = false;
  int handled = 0;
  host.onMessages = [&] {
    if (++handled == 2) host.CloseMainWindow();
  };
  EXPECT_FALSE(Run());
  EXPECT_THAT(host.calls, ElementsAre(L"timer off", L"text window", L"process messages",
                                      L"wave slot1.wav", L"shake 10", L"pause 1000", L"close",
                                      L"timer on"));
}

// The tick and the alarms together, ticking as Timer1 would, on
// 2026-12-15.
class AlarmTickTest : public AlarmTest {
 protected:
  static double At(int hour, int min, int sec) {
    return EncodeDate(2026, 12, 15) + EventsTime(hour, min, sec);
  }

  void Arm(int slot, int hour, int min, int sec) {
    settings.AlarmEnable[slot] = true;
    settings.AlarmTime[slot] = EventsTime(hour, min, sec);
  }

  // The program starts at `moment`.
  void StartAt(double moment) {
    clock.now = moment;
    tick.emplace(host, host, clock, settings, locale, fields);
  }

  void TickAt(double moment) {
    clock.now = moment;
    tick->Timer1Timer();
  }

  // The sounds struck, alarms and chimes, in order.
  std::vector<std::wstring> Waves() const { return host.Only(L"wave"); }

  FixedClock clock;
  LocaleData locale = JapaneseLocale();
  TimeFields fields;
  std::optional<ClockTick> tick;
};

TEST_F(AlarmTickTest, FiresAtTheTickThatReachesItsSecondAndOnlyThere) {
  Arm(0, 7, 0, 0);
  StartAt(At(6, 59, 58));

  TickAt(At(6, 59, 59));
  EXPECT_THAT(Waves(), IsEmpty());
  TickAt(At(7, 0, 0));
  TickAt(At(7, 0, 1));
  TickAt(At(7, 0, 1));

  EXPECT_THAT(Waves(), ElementsAre(L"wave slot1.wav"));
}

// Ticks are not tied to the turn of the second, and a busy thread delays
// them: a tick strikes what the ticks before it did not reach.
TEST_F(AlarmTickTest, ATickThatJumpsOverAChimeOrAnAlarmStrikesIt) {
  settings.Zihou30 = true;
  settings.ZihouWave3 = "half.wav";
  Arm(0, 9, 30, 1);
  StartAt(At(9, 29, 50));

  TickAt(At(9, 29, 59));
  TickAt(At(9, 30, 2));

  EXPECT_THAT(Waves(), ElementsAre(L"wave half.wav", L"wave slot1.wav"));
}

// The settings dialog holds the clock still: what fell due while it was
// open is passed over when it closes, and what comes after rings as usual.
TEST_F(AlarmTickTest, MomentsPassedOverWhileTheClockStoodStillNeverRing) {
  settings.Zihou30 = true;
  settings.ZihouWave3 = "half.wav";
  Arm(0, 9, 30, 5);
  Arm(1, 9, 31, 0);
  StartAt(At(9, 29, 50));
  TickAt(At(9, 29, 51));

  clock.now = At(9, 30, 40);
  tick->PassOver();
  TickAt(At(9, 30, 41));
  EXPECT_THAT(Waves(), IsEmpty());
  TickAt(At(9, 31, 0));

  EXPECT_THAT(Waves(), ElementsAre(L"wave slot2.wav"));
}

// Five alarms of one second keep the thread busy for more than five
// seconds; the chime that came meanwhile is struck at the next tick.
TEST_F(AlarmTickTest, FiveAlarmsInOneSecondAllRingAndTheChimeAfterThemToo) {
  settings.Zihou30 = settings.Zihou30Msg = true;
  settings.ZihouWave3 = "half.wav";
  settings.TextMessage = true;
  for (int slot = 0; slot < kAlarmSlots; ++slot) Arm(slot, 9, 29, 56);
  StartAt(At(9, 29, 50));

  TickAt(At(9, 29, 53));
  TickAt(At(9, 29, 56));
  TickAt(At(9, 30, 3));

  EXPECT_THAT(Waves(), ElementsAre(L"wave slot1.wav", L"wave slot2.wav", L"wave slot3.wav",
                                   L"wave slot4.wav", L"wave slot5.wav", L"wave half.wav"));
  EXPECT_EQ(host.Only(L"text window").size(), 5u);
  EXPECT_EQ(host.Only(L"message window").size(), 1u);
}

TEST_F(AlarmTickTest, AlarmsOfConsecutiveSecondsRingEachOnceInTimeOrder) {
  const int seconds[] = {58, 55, 59, 57, 56};  // slot 1 at :58, slot 2 at :55, ...
  for (int slot = 0; slot < kAlarmSlots; ++slot) Arm(slot, 9, 29, seconds[slot]);
  StartAt(At(9, 29, 50));

  // The first sequence holds the thread; the next tick comes late.
  TickAt(At(9, 29, 55));
  TickAt(At(9, 29, 57));
  TickAt(At(9, 30, 1));
  TickAt(At(9, 30, 2));

  EXPECT_THAT(Waves(), ElementsAre(L"wave slot2.wav", L"wave slot5.wav", L"wave slot4.wav",
                                   L"wave slot1.wav", L"wave slot3.wav"));
}

TEST_F(AlarmTickTest, AnAlarmSoonAfterStartRingsAtTheFirstTick) {
  Arm(0, 9, 29, 51);
  Arm(1, 9, 29, 50);  // the second the program started in: already begun
  StartAt(At(9, 29, 50) + 0.3 / 86400);

  TickAt(At(9, 29, 53) + 0.1 / 86400);

  EXPECT_THAT(Waves(), ElementsAre(L"wave slot1.wav"));
}

TEST_F(AlarmTickTest, AChimeBeforeTheAlarmsOfItsSecondInSlotOrder) {
  settings.Zihou01 = true;
  settings.ZihouWave2 = "hour.wav";
  Arm(4, 7, 0, 0);
  Arm(1, 7, 0, 0);
  Arm(2, 8, 0, 0);
  settings.AlarmTime[3] = EventsTime(7, 0, 0);  // not armed
  StartAt(At(6, 59, 59));

  TickAt(At(7, 0, 0));

  EXPECT_THAT(Waves(), ElementsAre(L"wave hour.wav", L"wave slot2.wav", L"wave slot5.wav"));
}

TEST_F(AlarmTickTest, AnAlarmAtTheLastSecondRingsAtATickAfterMidnight) {
  Arm(0, 23, 59, 59);
  StartAt(At(23, 59, 58));

  TickAt(At(23, 59, 58) + 2.0 / 86400);

  EXPECT_THAT(Waves(), ElementsAre(L"wave slot1.wav"));
}

// A clock set or woken from sleep rings nothing it skipped; set back, it
// rings again what comes again, but a small step back rings nothing twice.
TEST_F(AlarmTickTest, AJumpOfTheClockStrikesNothingSkipped) {
  settings.Zihou01 = settings.Zihou30 = true;
  settings.ZihouWave2 = "hour.wav";
  settings.ZihouWave3 = "half.wav";
  Arm(0, 9, 45, 0);
  StartAt(At(9, 0, 0));

  TickAt(At(10, 0, 1));
  EXPECT_THAT(Waves(), IsEmpty());
  TickAt(At(10, 0, 2));
  EXPECT_THAT(Waves(), IsEmpty());

  TickAt(At(9, 44, 59));
  TickAt(At(9, 45, 0));
  EXPECT_THAT(Waves(), ElementsAre(L"wave slot1.wav"));

  TickAt(At(9, 44, 58));
  TickAt(At(9, 45, 1));
  EXPECT_THAT(Waves(), ElementsAre(L"wave slot1.wav"));
}

TEST_F(AlarmTickTest, ACloseDuringASequenceEndsTheTickAndAllLaterTicks) {
  settings.TextMessage = true;
  settings.Zihou30 = settings.Zihou30Msg = true;
  for (int slot = 0; slot < kAlarmSlots; ++slot) Arm(slot, 9, 29, 56);
  StartAt(At(9, 29, 50));
  host.onMessages = [this] {
    if (!host.closing) host.CloseMainWindow();
  };

  TickAt(At(9, 29, 56));
  TickAt(At(9, 30, 1));

  EXPECT_EQ(host.Only(L"text window").size(), 1u);
  EXPECT_THAT(Waves(), IsEmpty());
  EXPECT_THAT(host.Only(L"message window"), IsEmpty());
  EXPECT_EQ(host.calls.back(), L"timer on");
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
