/*
 * Moves the clock's settings between an INI document and ClockSettings, with the window placement
 * alongside. Building defaults, reading and writing all walk SettingsDescription(), and the kind
 * of value in each entry selects the conversion. Reading treats each key separately, so one
 * unreadable value falls back without disturbing the others. FileText stands between the ANSI
 * texts used here and the document's encoding, and names pass through it as well as values.
 */
#include "settings/SettingsCodec.h"

#include <string>
#include <variant>

#include "base/DateTime.h"
#include "base/UnicodeText.h"
#include "settings/SettingValues.h"
#include "settings/SettingsDescription.h"

namespace {

// Values are read into a 2048-byte buffer with its terminating zero, so at
// most 2047 bytes of a value count.
constexpr size_t kMaxValueBytes = 2047;

// Names and values here are ANSI text; the document of a Unicode file
// takes and gives UTF-8.
class FileText {
 public:
  // The encoding is looked up once, here; the codec is held by reference and must outlive this
  // object.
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

// Joins several lambdas into one visitor, so std::visit picks the one matching the key's kind. A
// kind that no lambda accepts fails to compile, which shows where a new kind needs handling.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Reads one key at a time straight into the caller's settings and placement. It holds references
// to everything except the FileText, so it must not outlive its arguments.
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
    // A placement key falls back to the value the placement already has, whereas the other kinds
    // take a default from the key or, for times, the clock.
    std::visit(
        Overloaded{
            [&](const PlacementKey& k) { placement_.*k.member = Integer(text, placement_.*k.member); },
            [&](const IntegerKey& k) {
              // An out-of-range number is replaced by the default, not clamped: with a range of 1
              // to 10 and a default of 5, a stored 12 gives 5.
              const int value = Integer(text, k.byDefault);
              k.field.In(settings_) = value >= k.min && value <= k.max ? value : k.byDefault;
            },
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
              // A missing or unreadable time becomes the current time of day and its armed flag is
              // cleared, so nothing stays armed for a time that was not stored. A readable time
              // leaves the flag alone. The clearing lasts only if no key read later sets the same
              // flag.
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
  // nullopt means the document gave no value. An empty value is still a text: it makes a text
  // setting empty, while a number falls back.
  std::optional<std::string> Text(const SettingKey& key) const {
    std::optional<std::string> text = ini_.Read(file_.ToFile(key.section), file_.ToFile(key.name));
    if (!text) return text;
    std::string ansi = file_.FromFile(*text);
    // The cut comes after the conversion to ANSI, so the limit counts the same bytes whatever the
    // file's encoding.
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

// The counterpart of KeyReader::Read, giving text that it can read back. WriteClockSettings also
// uses it to compare a setting with its default.
std::string ValueText(const SettingKey& key, const ClockSettings& settings,
                      const WindowPlacement& placement, const SettingsContext& context) {
  return std::visit(
      Overloaded{
          [&](const PlacementKey& k) { return std::to_string(placement.*k.member); },
          [&](const IntegerKey& k) { return std::to_string(k.field.In(settings)); },
          [&](const ColorKey& k) {
            // Written as signed because ParseIntegerText refuses decimals above 2147483647:
            // 0xFF000000 becomes -16777216, which reads back to the same bits.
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

// Placement keys are skipped because their values live outside ClockSettings. Times have no
// default of their own and start at 0.0; the generic lambda serves the remaining kinds, since the
// exact matches are preferred over it.
ClockSettings DefaultClockSettings() {
  ClockSettings settings;
  for (const SettingKey& key : SettingsDescription()) {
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
  for (const SettingKey& key : SettingsDescription()) {
    if (key.readAfterSizes) continue;
    reader.Read(key);
    // Keys marked readAfterSizes are passed over by the outer loop and read here, directly after
    // this key. The description must therefore contain this exact name, or those keys would not be
    // read at all.
    if (std::string_view(key.name) == "SmallBackLength") {
      for (const SettingKey& early : SettingsDescription()) {
        if (early.readAfterSizes) reader.Read(early);
      }
    }
  }
}

void WriteClockSettings(IniDocument& ini, const ClockSettings& settings,
                        const WindowPlacement& placement, const SettingsContext& context) {
  const FileText file(ini, context.ansi);
  // Compared below as text, so two values that are written alike count as equal. Both sides get
  // the same placement, so a placement key would always match its default.
  const ClockSettings defaults = DefaultClockSettings();
  for (const SettingKey& key : SettingsDescription()) {
    // Keys of [Desktop] are written only when not at their default: a file
    // of default settings then has no such section, and reads the same in
    // a clock that knows none of these keys. A key the file holds is kept
    // up to date, or a feature turned off would come back on.
    const std::string value = ValueText(key, settings, placement, context);
    if (std::string_view(key.section) == kDesktopSection &&
        value == ValueText(key, defaults, placement, context) &&
        !ini.Read(file.ToFile(key.section), file.ToFile(key.name))) {
      continue;
    }
    ini.Write(file.ToFile(key.section), file.ToFile(key.name), file.ToFile(value));
  }
}
