/*
 * Passes each new window shape to the target in use, after giving the smooth one the current
 * client size.
 */
#include "render/ModeTarget.h"

ModeTarget::ModeTarget(RenderTarget& regionMode, SmoothTarget& smooth)
    : regionMode_(regionMode), smoothTarget_(smooth) {}

bool ModeTarget::SetWindowRgn(Region region, bool redraw) {
  if (!smooth_) return regionMode_.SetWindowRgn(region, redraw);
  smoothTarget_.SetClientSize(ClientWidth(), ClientHeight());
  return smoothTarget_.SetWindowRgn(region, redraw);
}
