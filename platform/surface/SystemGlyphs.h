// The check-box and radio-button pictures and the dotted focus rectangle, drawn by our own code
// in the classic sunken style.
#pragma once

#include "SurfaceTypes.h"

namespace platform {

class DrawingContext;

// Each glyph is a square of the rectangle's smaller side, centred in it. An inactive glyph has a
// grey inside and a grey mark.
void drawCheckGlyph(DrawingContext& context, const PixelRect& rect, bool checked, bool enabled);
void drawRadioGlyph(DrawingContext& context, const PixelRect& rect, bool checked, bool enabled);
// Every second pixel of the outline inverted; drawing it again takes it away.
void drawFocusRect(DrawingContext& context, const PixelRect& rect);

} // namespace platform
