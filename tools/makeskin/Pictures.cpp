/*
 * Paints the skin's larger pictures, each by a function that takes nothing from the settings.
 * ButtonHuge and Corner draw with straight alpha and pass through PutWithMask, which splits the
 * art into colour and mask rows; Glow and ExtendedBorder return their alpha as it is. Soft light
 * and shadow are built as Coverage, blurred, and only then coloured with LayOn. The sizes must
 * match the image table in main.cpp, which rejects a canvas of another size.
 */
#include "tools/makeskin/Pictures.h"

#include "tools/makeskin/Palette.h"

using namespace palette;

namespace pictures {
namespace {

// A picture of straight RGBA laid out as colour above and grey mask below (white = clear).
void PutWithMask(Canvas& target, const Canvas& picture, int x0, Rgba matte) {
  // The target must be twice as high as the picture, as the mask starts at row h.
  const int h = picture.Height();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const Rgba& p = picture.At(x, y);
      target.At(x0 + x, y) = p.a > 0 ? WithAlpha(p, 1) : matte;
      float grey = 1 - p.a;
      target.At(x0 + x, h + y) = Rgba{grey, grey, grey, 1};
    }
  }
}

Canvas HugeButton(int state) {
  const int s = 96;
  Canvas c(s, s);
  Sdf body = shape::RoundRect(2, 2, s - 2.0f, s - 2.0f, 16);
  Rgba top = state == 0 ? kWhite : (state == 1 ? Rgb(235, 250, 255) : kSky);
  Rgba bottom = state == 0 ? kLight : (state == 1 ? Rgb(120, 210, 245) : kSapphire);
  Rgba edge = state == 0 ? kOutline : (state == 1 ? kSapphire : kDark);
  c.Fill(body, paint::Vertical(2, top, s - 2.0f, bottom), 0.6f);
  c.Fill(shape::RoundRect(6, 6, s - 6.0f, s * 0.48f, 13),
         paint::Vertical(6, WithAlpha(kWhite, 0.6f), s * 0.48f, WithAlpha(kWhite, 0.1f)));
  // The circle's centre is at y = 120, below the cell, and its radius is 52.8, so just its cap
  // from about y = 67 down shows as a glow.
  c.Fill(shape::Circle(s / 2.0f, s * 1.25f, s * 0.55f), kWhite, state == 2 ? 0.1f : 0.25f);
  c.Fill(shape::InnerOutline(body, 2), edge);
  c.Fill(shape::InnerOutline(shape::Inset(body, 2), 1), kWhite, state == 2 ? 0.3f : 0.75f);
  return c;
}

}  // namespace

Canvas ButtonHuge() {
  Canvas image(288, 192);
  for (int state = 0; state < 3; ++state) PutWithMask(image, HugeButton(state), state * 96, kWhite);
  return image;
}

Canvas Corner() {
  const int w = 160, h = 150;
  // Rings of light spreading from the middle of the left edge, fading outwards.
  Coverage rings(w, h);
  for (int ring = 0; ring < 5; ++ring) {
    // Radii run 30, 56, 82, 108, 134 while the rings get thinner and fainter, from 0.7 down to
    // 0.22.
    float r = 30.0f + ring * 26.0f;
    rings.Fill(shape::Outline(shape::Circle(-6, h / 2.0f, r), 8.0f - ring), 0.7f - ring * 0.12f);
  }
  rings.Blur(3);
  // Kept apart from the rings because it has its own blur and paint; it is laid on after them so
  // that the white stays on top.
  Coverage core(w, h);
  core.Fill(shape::Circle(-6, h / 2.0f, 24), 0.8f);
  core.Blur(5);
  Canvas picture(w, h);
  rings.LayOn(picture, paint::Horizontal(0, kSapphire, static_cast<float>(w), kVivid), 0.6f);
  core.LayOn(picture, paint::Solid(kWhite));
  Canvas image(w, 2 * h);
  PutWithMask(image, picture, 0, kBody);
  return image;
}

Canvas Glow(int width, int height, int margin, Rgba color, float strength, int blur) {
  Coverage halo(width, height);
  // A 46 x 38 image with margin 10 holds a 26 x 18 shape; the margin is the room the blur fades
  // into.
  halo.Fill(shape::RoundRect(static_cast<float>(margin), static_cast<float>(margin),
                             static_cast<float>(width - margin),
                             static_cast<float>(height - margin), 4));
  halo.Blur(blur);
  Canvas c(width, height);
  halo.LayOn(c, paint::Solid(color), strength);
  return c;
}

Canvas ExtendedBorder() {
  const int w = 334, h = 284;
  // The form covers the middle of the nine pieces: 39, 75, 39 and 38 pixels from the edges.
  const float left = 39, top = 75, right = w - 39.0f, bottom = h - 38.0f;
  Canvas image(2 * w, h);
  for (int state = 0; state < 2; ++state) {
    Coverage shadow(w, h);
    // Reaches 3 pixels past the sides and 6 below but starts 1 under the top, so the shadow seems
    // to fall downwards.
    shadow.Fill(shape::RoundRect(left - 3, top + 1, right + 3, bottom + 6, 8));
    shadow.Blur(10);
    Coverage form(w, h);
    form.Fill(shape::RoundRect(left, top, right, bottom, 5));
    // Cuts the form out of the shadow. This has to follow the blur, which would otherwise spread
    // shadow back into the middle.
    form.Invert();
    shadow.Times(form);
    Canvas c(w, h);
    shadow.LayOn(c, paint::Solid(Rgb(20, 45, 70)), state == 0 ? 1.0f : 0.6f);
    c.Fill(shape::Outline(shape::RoundRect(left - 0.5f, top - 0.5f, right + 0.5f, bottom + 0.5f, 5),
                          1),
           state == 0 ? kSapphire : kMid, 0.7f);
    image.Put(c, state * w, 0);
  }
  return image;
}

}  // namespace pictures
