/*
 * Converts colours between linear and sRGB, RGB and HSV, and to text, and gives indexed channel
 * access. The two HSV functions mirror each other: both split the hue circle into six sectors,
 * with red at 0, green at 2 and blue at 4. Alpha takes no part in the curves or in the HSV
 * conversion.
 */
#include "engine/math/color.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "engine/math/mathf.h"

namespace engine {

Color Color::linear() const {
  return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g),
          Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const {
  return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g),
          Mathf::LinearToGammaSpace(b), a};
}

Color Color::Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
  float max = rgb.maxColorComponent();
  float min = Mathf::Min(rgb.r, Mathf::Min(rgb.g, rgb.b));
  float delta = max - min;
  v = max;
  // Black would divide by zero here, so it reports saturation 0.
  s = max > 0.0f ? delta / max : 0.0f;
  // Greys have no hue; returning 0 also keeps delta out of the divisions below.
  if (delta <= 0.0f) {
    h = 0.0f;
    return;
  }
  float sector;
  if (max == rgb.r) {
    sector = (rgb.g - rgb.b) / delta;
  } else if (max == rgb.g) {
    sector = (rgb.b - rgb.r) / delta + 2.0f;
  } else {
    sector = (rgb.r - rgb.g) / delta + 4.0f;
  }
  h = sector / 6.0f;
  // Reds leaning to blue come out negative: (1, 0, 0.5) gives sector -0.5, hue -0.083, wrapped to
  // 0.917.
  if (h < 0.0f) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  Color out(v, v, v, 1.0f);
  if (s > 0.0f) {
    float h6 = (h - std::floor(h)) * 6.0f;  // hue wraps, so 1.0 is red again
    // A tiny negative hue can round up to exactly 6 after wrapping; the modulo sends it back to
    // sector 0.
    int sector = static_cast<int>(std::floor(h6)) % 6;
    float f = h6 - std::floor(h6);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    // In each sector one channel holds v, one holds p, and the third rises (t) or falls (q) with
    // f.
    switch (sector) {
      case 0: out = {v, t, p}; break;
      case 1: out = {q, v, p}; break;
      case 2: out = {p, v, t}; break;
      case 3: out = {p, q, v}; break;
      case 4: out = {t, p, v}; break;
      default: out = {v, p, q}; break;
    }
  }
  if (!hdr) {
    out.r = Mathf::Clamp01(out.r);
    out.g = Mathf::Clamp01(out.g);
    out.b = Mathf::Clamp01(out.b);
  }
  return out;
}

float& Color::operator[](int index) {
  switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: throw std::out_of_range("Color index");
  }
}

// The const_cast lets both overloads share one switch and one range check; the channel is only
// read.
float Color::operator[](int index) const { return const_cast<Color&>(*this)[index]; }

std::string Color::ToString() const {
  char buf[128];
  std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", r, g, b, a);
  return buf;
}

std::ostream& operator<<(std::ostream& os, const Color& c) { return os << c.ToString(); }

}  // namespace engine
