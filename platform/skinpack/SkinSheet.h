// A sheet of everything a skin paints: every section in every state at a few sizes, every
// glyph of its "@" keys in every state, every glow and a fading step, laid out in rows on the
// window colour (GLOBALINFO's COLOR). Used to look at a skin and to run all of the painter
// over a skin at once. The sheet's size is bounded whatever the skin holds: rows beyond the
// last that fits are painted over it.
#pragma once

#include <QImage>

class SkinPainter;

// withNames writes each row's section and key.
QImage PaintSkinSheet(SkinPainter& painter, bool withNames);
