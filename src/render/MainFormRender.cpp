// The main window's rendering members: thin calls into its renderer, which
// draws into the window's GDI layers.
#include "app/Main.h"

void TMainForm::DrawDial(TObject*) { Renderer.DrawDial(); }
void TMainForm::DrawHands(TObject*) { Renderer.DrawHands(); }
void TMainForm::DrawSecond(TObject*) { Renderer.DrawSecond(); }
void TMainForm::PaintScreen() { Layers.PaintScreen(); }
void TMainForm::RebuildClock(TObject*) { Renderer.FullRebuild(); }
