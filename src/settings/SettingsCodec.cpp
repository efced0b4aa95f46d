#include "settings/SettingsCodec.h"

#include <string>
#include <variant>

#include "base/DateTime.h"
#include "base/UnicodeText.h"
#include "settings/SettingValues.h"

namespace {

// A field of the record, or one element of an alarm array.
template <class T>
struct FieldRef {
  T ClockSettings::*member = nullptr;
  T (ClockSettings::*array)[kAlarmSlots] = nullptr;
  int index = 0;

  T& In(ClockSettings& s) const { return member ? s.*member : (s.*array)[index]; }
  const T& In(const ClockSettings& s) const { return member ? s.*member : (s.*array)[index]; }
};

template <class T>
constexpr FieldRef<T> Field(T ClockSettings::*member) {
  return {member, nullptr, 0};
}

template <class T>
constexpr FieldRef<T> Alarm(T (ClockSettings::*array)[kAlarmSlots], int index) {
  return {nullptr, array, index};
}

// The kinds of keys with their defaults.
struct PlacementKey {  // default: the window's current value
  int WindowPlacement::*member;
};
struct IntegerKey {
  FieldRef<int> field;
  int byDefault;
};
struct ColorKey {
  FieldRef<Color> field;
  Color byDefault;
};
struct BoolKey {
  FieldRef<bool> field;
  bool byDefault;
};
struct SingleKey {
  FieldRef<float> field;
  float byDefault;
};
// Default: the time of day when the key is read. An alarm whose time is
// not there or does not parse is not armed, so that it never goes off at
// the moment the clock happened to start.
struct TimeKey {
  FieldRef<double> field;
  FieldRef<bool> armed;
};
struct TextKey {
  FieldRef<std::string> field;
  const char* byDefault;
};

struct SettingKey {
  const char* section;
  const char* name;
  std::variant<PlacementKey, IntegerKey, ColorKey, BoolKey, SingleKey, TimeKey, TextKey> value;
  bool readAfterSizes = false;  // read right after the Size keys, before the Visible section
};

// Shift-JIS names: 時報, 手前, and the font ＭＳ ゴシック.
constexpr const char* kZihou = "\x8E\x9E\x95\xF1";
constexpr const char* kTemae = "\x8E\xE8\x91\x4F";
constexpr const char* kMsGothic = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";

using S = ClockSettings;
using P = WindowPlacement;

// Every key in the order of the file: saving writes them in this order,
// so a new file gets its sections and keys in this order too.
const SettingKey kKeys[] = {
    {"Position", "Top", PlacementKey{&P::Top}},
    {"Position", "Left", PlacementKey{&P::Left}},
    {"Size", "ClientWidth", PlacementKey{&P::ClientWidth}},
    {"Size", "ClientHeight", PlacementKey{&P::ClientHeight}},
    {"Color", "Color1", ColorKey{Field(&S::Color1), 0xFFFF00}},
    {"Color", "Color2", ColorKey{Field(&S::Color2), 0x008000}},
    {"Color", "Color3", ColorKey{Field(&S::Color3), 0x0000FF}},
    {"Color", "Color4", ColorKey{Field(&S::Color4), 0x00FFFF}},
    {"Color", "Color5", ColorKey{Field(&S::Color5), 0x00FF00}},
    {"BackColor", "BackColorEnabled", BoolKey{Field(&S::BackColorEnabled), false}},
    {"BackColor", "BackColor", ColorKey{Field(&S::BackColor), 0x00FF00}},
    {"Color", "MessageColor", ColorKey{Field(&S::MessageColor), 0x0000FF}},
    {"Font", "TimeFontName", TextKey{Field(&S::TimeFontName), kMsGothic}},
    {"Font", "TimeFontSize", IntegerKey{Field(&S::TimeFontSize), 12}},
    {"Font", "TimeFontColor", ColorKey{Field(&S::TimeFontColor), 0x0000FF}},
    {"Font", "DateFontName", TextKey{Field(&S::DateFontName), kMsGothic}},
    {"Font", "DateFontSize", IntegerKey{Field(&S::DateFontSize), 12}},
    {"Font", "DateFontColor", ColorKey{Field(&S::DateFontColor), 0xFF0000}},
    {"Color", "KageColor", ColorKey{Field(&S::KageColor), 0x000000}},
    {"Size", "SmallLength", SingleKey{Field(&S::SmallLength), 0.35f}},
    {"Size", "SmallWidth", SingleKey{Field(&S::SmallWidth), 0.05f}},
    {"Size", "LargeLength", SingleKey{Field(&S::LargeLength), 0.5f}},
    {"Size", "LargeWidth", SingleKey{Field(&S::LargeWidth), 0.03f}},
    {"Size", "ByouSize", SingleKey{Field(&S::ByouSize), 0.015f}},
    {"Size", "LargeBackLength", IntegerKey{Field(&S::LargeBackLength), 30}},
    {"Size", "SmallBackLength", IntegerKey{Field(&S::SmallBackLength), 30}},
    {"Visible", "Small", BoolKey{Field(&S::SmallVisible), true}},
    {"Visible", "Large", BoolKey{Field(&S::LargeVisible), true}},
    {"Visible", "RinkakuVisible", BoolKey{Field(&S::RinkakuVisible), true}},
    {"Visible", "ZikanVisible", BoolKey{Field(&S::ZikanVisible), true}},
    {"Visible", "DateClear", BoolKey{Field(&S::DateClear), true}},
    {"Visible", "ByouVisible", BoolKey{Field(&S::ByouVisible), true}},
    {"Visible", "DateVisible", BoolKey{Field(&S::DateVisible), true}},
    {"Tray", "Tray", BoolKey{Field(&S::TrayMode), false}, true},
    {"Other", "ActionGroup", IntegerKey{Field(&S::AlarmAction), 0}, true},
    {"Exit", "Exitwindows", BoolKey{Field(&S::ExitWindows), false}},
    {"Exit", "ExitPatern", IntegerKey{Field(&S::ExitPattern), 0}},
    {"Exit", "ExitMessage", BoolKey{Field(&S::ExitMessage), false}},
    {"Other", "Move", BoolKey{Field(&S::MoveLocked), false}},
    {kZihou, "012Zihou", BoolKey{Field(&S::Zihou012), true}},
    {kZihou, "012ZihouMsg", BoolKey{Field(&S::Zihou012Msg), true}},
    {kZihou, "01Zihou", BoolKey{Field(&S::Zihou01), true}},
    {kZihou, "01ZihouMsg", BoolKey{Field(&S::Zihou01Msg), true}},
    {kZihou, "30Zihou", BoolKey{Field(&S::Zihou30), true}},
    {kZihou, "30ZihouMsg", BoolKey{Field(&S::Zihou30Msg), true}},
    {kZihou, "ZihouWave1", TextKey{Field(&S::ZihouWave1), ""}},
    {kZihou, "ZihouWave2", TextKey{Field(&S::ZihouWave2), ""}},
    {kZihou, "ZihouWave3", TextKey{Field(&S::ZihouWave3), ""}},
    {"Other", kTemae, BoolKey{Field(&S::Temae), true}},
    {"Alarm", "AlarmEnable1", BoolKey{Alarm(&S::AlarmEnable, 0), false}},
    {"Alarm", "AlarmTime1", TimeKey{Alarm(&S::AlarmTime, 0), Alarm(&S::AlarmEnable, 0)}},
    {"Alarm", "WaveFileName1", TextKey{Alarm(&S::WaveFileName, 0), ""}},
    {"Alarm", "AlarmEnable2", BoolKey{Alarm(&S::AlarmEnable, 1), false}},
    {"Alarm", "AlarmTime2", TimeKey{Alarm(&S::AlarmTime, 1), Alarm(&S::AlarmEnable, 1)}},
    {"Alarm", "WaveFileName2", TextKey{Alarm(&S::WaveFileName, 1), ""}},
    {"Alarm", "AlarmEnable3", BoolKey{Alarm(&S::AlarmEnable, 2), false}},
    {"Alarm", "AlarmTime3", TimeKey{Alarm(&S::AlarmTime, 2), Alarm(&S::AlarmEnable, 2)}},
    {"Alarm", "WaveFileName3", TextKey{Alarm(&S::WaveFileName, 2), ""}},
    {"Alarm", "AlarmEnable4", BoolKey{Alarm(&S::AlarmEnable, 3), false}},
    {"Alarm", "AlarmTime4", TimeKey{Alarm(&S::AlarmTime, 3), Alarm(&S::AlarmEnable, 3)}},
    {"Alarm", "WaveFileName4", TextKey{Alarm(&S::WaveFileName, 3), ""}},
    {"Alarm", "AlarmEnable5", BoolKey{Alarm(&S::AlarmEnable, 4), false}},
    {"Alarm", "AlarmTime5", TimeKey{Alarm(&S::AlarmTime, 4), Alarm(&S::AlarmEnable, 4)}},
    {"Alarm", "WaveFileName5", TextKey{Alarm(&S::WaveFileName, 4), ""}},
    {"Alarm", "TextMessage", BoolKey{Field(&S::TextMessage), false}},
};

// Values are read into a 2048-byte buffer with its terminating zero, so at
// most 2047 bytes of a value count.
constexpr size_t kMaxValueBytes = 2047;

// Names and values here are ANSI text; the document of a Unicode file
// takes and gives UTF-8.
class FileText {
 public:
  FileText(const IniDocument& ini, const AnsiCodec& ansi)
      : unicode_(ini.Encoding() != IniEncoding::Ansi), ansi_(ansi) {}

  std::string ToFile(std::string_view ansi) const {
    return unicode_ ? WideToUtf8(ansi_.ToWide(ansi)) : std::string(ansi);
  }
  std::string FromFile(std::string_view text) const {
    return unicode_ ? ansi_.ToAnsi(Utf8ToWide(text)) : std::string(text);
  }

 private:
  bool unicode_;
  const AnsiCodec& ansi_;
};

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

class KeyReader {
 public:
  KeyReader(const IniDocument& ini, ClockSettings& settings, WindowPlacement& placement,
            const SettingsContext& context)
      : ini_(ini),
        file_(ini, context.ansi),
        settings_(settings),
        placement_(placement),
        context_(context) {}

  void Read(const SettingKey& key) {
    const std::optional<std::string> text = Text(key);
    std::visit(
        Overloaded{
            [&](const PlacementKey& k) { placement_.*k.member = Integer(text, placement_.*k.member); },
            [&](const IntegerKey& k) { k.field.In(settings_) = Integer(text, k.byDefault); },
            [&](const ColorKey& k) {
              k.field.In(settings_) = static_cast<Color>(Integer(text, static_cast<int>(k.byDefault)));
            },
            [&](const BoolKey& k) { k.field.In(settings_) = Integer(text, k.byDefault ? 1 : 0) != 0; },
            [&](const SingleKey& k) {
              std::optional<float> value;
              if (text) value = ParseSingleText(context_.ansi.ToWide(*text), context_.locale.decimalSeparator);
              k.field.In(settings_) = value.value_or(k.byDefault);
            },
            [&](const TimeKey& k) {
              const double now = TimeOf(context_.clock.Now());
              std::optional<double> value;
              if (text) value = StrToTime(context_.ansi.ToWide(*text), context_.locale);
              k.field.In(settings_) = value.value_or(now);
              if (!value) k.armed.In(settings_) = false;
            },
            [&](const TextKey& k) { k.field.In(settings_) = text.value_or(k.byDefault); },
        },
        key.value);
  }

 private:
  std::optional<std::string> Text(const SettingKey& key) const {
    std::optional<std::string> text = ini_.Read(file_.ToFile(key.section), file_.ToFile(key.name));
    if (!text) return text;
    std::string ansi = file_.FromFile(*text);
    if (ansi.size() > kMaxValueBytes) ansi.resize(kMaxValueBytes);
    return ansi;
  }

  static int Integer(const std::optional<std::string>& text, int byDefault) {
    if (!text) return byDefault;
    return ParseIntegerText(*text).value_or(byDefault);
  }

  const IniDocument& ini_;
  FileText file_;
  ClockSettings& settings_;
  WindowPlacement& placement_;
  const SettingsContext& context_;
};

std::string ValueText(const SettingKey& key, const ClockSettings& settings,
                      const WindowPlacement& placement, const SettingsContext& context) {
  return std::visit(
      Overloaded{
          [&](const PlacementKey& k) { return std::to_string(placement.*k.member); },
          [&](const IntegerKey& k) { return std::to_string(k.field.In(settings)); },
          [&](const ColorKey& k) {
            return std::to_string(static_cast<int32_t>(k.field.In(settings)));
          },
          [&](const BoolKey& k) { return std::string(k.field.In(settings) ? "1" : "0"); },
          [&](const SingleKey& k) {
            return context.ansi.ToAnsi(
                FormatSingleText(k.field.In(settings), context.locale.decimalSeparator));
          },
          [&](const TimeKey& k) {
            return context.ansi.ToAnsi(TimeToStr(k.field.In(settings), context.locale));
          },
          [&](const TextKey& k) { return k.field.In(settings); },
      },
      key.value);
}

}  // namespace

ClockSettings DefaultClockSettings() {
  ClockSettings settings;
  for (const SettingKey& key : kKeys) {
    std::visit(Overloaded{
                   [](const PlacementKey&) {},
                   [&](const TimeKey& k) { k.field.In(settings) = 0.0; },
                   [&](const auto& k) { k.field.In(settings) = k.byDefault; },
               },
               key.value);
  }
  return settings;
}

void ReadClockSettings(const IniDocument& ini, ClockSettings& settings, WindowPlacement& placement,
                       const SettingsContext& context) {
  KeyReader reader(ini, settings, placement, context);
  for (const SettingKey& key : kKeys) {
    if (key.readAfterSizes) continue;
    reader.Read(key);
    if (std::string_view(key.name) == "SmallBackLength") {
      for (const SettingKey& early : kKeys) {
        if (early.readAfterSizes) reader.Read(early);
      }
    }
  }
}

void WriteClockSettings(IniDocument& ini, const ClockSettings& settings,
                        const WindowPlacement& placement, const SettingsContext& context) {
  const FileText file(ini, context.ansi);
  for (const SettingKey& key : kKeys) {
    ini.Write(file.ToFile(key.section), file.ToFile(key.name),
              file.ToFile(ValueText(key, settings, placement, context)));
  }
}
