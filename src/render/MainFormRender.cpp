// The main window's rendering members: thin calls into its renderer, which
// draws into the window's layers of the mode in use.
#include "app/Main.h"

void TMainForm::DrawDial(TObject*) { Renderer.DrawDial(); }
void TMainForm::DrawHands(TObject*) { Renderer.DrawHands(); }
void TMainForm::DrawSecond(TObject*) { Renderer.DrawSecond(); }
void TMainForm::PaintScreen() { Target.PaintScreen(); }
void TMainForm::RebuildClock(TObject*) {
  ApplySmoothEdges();
  Renderer.FullRebuild();
}
