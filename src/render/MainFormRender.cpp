// The main window's rendering members: thin calls into its renderer, which
// draws into the window's layers of the mode in use.
#include "app/Main.h"

void TMainForm::DrawDial(TObject*) { Renderer.DrawDial(); }
void TMainForm::DrawHands(TObject*) { Renderer.DrawHands(); }
void TMainForm::DrawSecond(TObject*) { Renderer.DrawSecond(); }
// A paint and a show give the window its whole picture: a layered window
// shown again may have lost what it showed. The tick's rebuilds show what
// changed.
void TMainForm::PaintScreen() {
  Smooth.ShowWhole();
  Target.PaintScreen();
}
void TMainForm::RebuildClock(TObject*) {
  ApplySmoothEdges();
  Smooth.ShowWhole();
  Renderer.FullRebuild();
}
