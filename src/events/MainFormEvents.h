#pragma once
#include "events/ClockTick.h"
#include "events/WindowEffects.h"

class TMainForm;

// The main window as the tick, the alarm sequence, the session commands
// and the window effects see it.
class MainFormEvents final : public TickHost, public EffectWindow {
 public:
  explicit MainFormEvents(TMainForm& form) : form_(form) {}

  // Tick
  bool MessageShowing() const override;
  void OpenMessageWindow() override;
  bool HintShowing() const override;
  void SetHint(const std::wstring& hint) override;
  int64_t DialDay() const override;
  void FullRebuild() override;
  void HandsRebuild() override;
  void SecondOnly() override;

  // Alarm sequence
  void SetTimerEnabled(bool enabled) override;
  bool Closing() const override;
  void Confirm(const std::wstring& text, const std::wstring& caption,
               std::function<void()> onOk) override;
  std::wstring OpenTextMessageWindow(int slot) override;
  void ProcessMessages() override;
  void PlayWave(const std::string& ansiPath) override;
  void Pause(unsigned milliseconds) override;
  void ShakeWindow(int count) override;
  void StretchWindow(int count) override;

  // Session commands
  int AskOkCancel(const std::wstring& text, const std::wstring& caption) override;
  void CloseMainWindow() override;
  void ShowError(const std::wstring& text) override;

  // Window effects
  int Top() const override;
  int Left() const override;
  void SetTop(int top) override;
  void SetLeft(int left) override;
  int ClockWidth() const override;
  int ClientWidth() const override;
  void SetClientWidth(int width) override;
  void SetClientHeight(int height) override;
  void FormShow() override;

 private:
  TMainForm& form_;
};
