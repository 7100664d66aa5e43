// Baking the font atlas with stb_truetype.
#include "platform/render/gl/FontAtlas.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/app/Math.h"
#include "platform/render/gl/StbLibraries.h"

namespace Platform {
namespace {

// Bakes one or two font faces into a single one-byte-per-pixel bitmap and decodes the UTF-8 text
// that is looked up in it. Load reads and parses the fonts, packs their glyphs into the upper
// rows, converts the metrics to y-up quads, then paints the solid shapes into the rows kept free
// below. Get relies on the order Load leaves: glyphs stored by code point, starting at kFirst.
constexpr uint32_t kFirst = 32;
constexpr uint32_t kLast = 255;  // Latin-1: the accented letters of European languages
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasHeight = 1024;
constexpr int kDisc = 128;            // the discs' size in pixels
// Packing gets 1024 - 136 = 888 rows; the 8 spare rows leave 4 above and 4 below the discs.
constexpr int kReserved = kDisc + 8;  // rows at the bottom for the white block, dot and discs

}  // namespace

// Needs i < s.size() and moves i past what it read. The lead byte gives the length and each
// continuation byte adds six bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9. A bad or cut-off
// sequence skips just one byte, so a caller's loop still advances and can pick up at the next
// valid lead byte.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += len;
  return cp;
}

std::string FontAtlas::FindDefaultFont() {
  const char* candidates[] = {"assets/fonts/DejaVuSans.ttf",
                              "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
  for (const char* c : candidates) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing, so the next
    // candidate is tried.
    if (std::filesystem::is_regular_file(c, ec)) return c;
  }
  return {};
}

std::string FontAtlas::FindDisplayFont() {
  const char* path = "assets/fonts/LeagueSpartan-ExtraBold.otf";
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

namespace {

std::vector<unsigned char> ReadFont(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) bytes.clear();
  if (bytes.empty() && error) *error = "the file '" + path + "' is missing or empty";
  return bytes;
}

}  // namespace

// Font files are read and parsed before any member changes, so a missing or unreadable font leaves
// the atlas as it was. The display face is optional, but once a path is given, failing to read it
// fails the whole load.
bool FontAtlas::Load(const std::string& path, float pixelHeight, std::string* error,
                     const std::string& displayPath) {
  std::vector<unsigned char> files[2];
  files[0] = ReadFont(path, error);
  if (files[0].empty()) return false;
  if (!displayPath.empty()) {
    files[1] = ReadFont(displayPath, error);
    if (files[1].empty()) return false;
  }
  const int faceCount = files[1].empty() ? 1 : 2;
  // stb keeps pointers into the file bytes, so `files` must outlive `info`.
  stbtt_fontinfo info[2];
  for (int f = 0; f < faceCount; ++f) {
    if (!stbtt_InitFont(&info[f], files[f].data(),
                        stbtt_GetFontOffsetForIndex(files[f].data(), 0))) {
      if (error) *error = "'" + (f ? displayPath : path) + "' is not a TrueType or OpenType font";
      return false;
    }
  }
  width_ = kAtlasWidth;
  height_ = kAtlasHeight;
  pixels_.assign(static_cast<size_t>(width_ * height_), 0);
  std::vector<stbtt_packedchar> packed[2];
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, pixels_.data(), width_, height_ - kReserved, width_, 1, nullptr)) {
    if (error) *error = "could not start packing";
    return false;
  }
  int ok = 1;
  for (int f = 0; f < faceCount && ok; ++f) {
    packed[f].resize(kLast - kFirst + 1);
    ok = stbtt_PackFontRange(&pack, files[f].data(), 0, pixelHeight, static_cast<int>(kFirst),
                             static_cast<int>(packed[f].size()), packed[f].data());
  }
  // Runs before the result is checked, so the packer's own memory is freed on failure too.
  stbtt_PackEnd(&pack);
  if (!ok) {
    if (error) *error = "the glyphs do not fit the atlas";
    return false;
  }
  pixelHeight_ = pixelHeight;
  firstCode_ = kFirst;
  float w = static_cast<float>(width_), h = static_cast<float>(height_);
  for (int f = 0; f < faceCount; ++f) {
    Face& face = faces_[f];
    float scale = stbtt_ScaleForPixelHeight(&info[f], pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info[f], &ascent, &descent, &gap);
    face.ascent = static_cast<float>(ascent) * scale;
    // descent is negative below the baseline, so subtracting it adds: 800, -200 and a gap of 0
    // make 1000 font units before scaling.
    face.lineHeight = static_cast<float>(ascent - descent + gap) * scale;
    face.glyphs.clear();
    for (const auto& p : packed[f]) {
      Glyph g;
      // stb's offsets are y down from the baseline; ours are y up.
      g.x0 = p.xoff;
      g.x1 = p.xoff2;
      // Negating swaps the edges: yoff -20 and yoff2 4 become y1 = 20 and y0 = -4.
      g.y0 = -p.yoff2;
      g.y1 = -p.yoff;
      g.s0 = p.x0 / w;
      g.s1 = p.x1 / w;
      g.t0 = p.y1 / h;  // bottom edge of the glyph in the bitmap
      g.t1 = p.y0 / h;
      g.advance = p.xadvance;
      face.glyphs.push_back(g);
    }
  }
  // Without a display font both slots hold the same glyphs.
  if (faceCount == 1) faces_[1] = faces_[0];

  // The white block, the dot and the discs live in the reserved rows.
  int top = height_ - kReserved + 4;
  for (int y = top; y < top + 8; ++y)
    for (int x = 2; x < 10; ++x) pixels_[static_cast<size_t>(y * width_ + x)] = 255;
  // Points at the middle of the 8 by 8 block, so linear filtering blends only full texels.
  whiteUv_ = {6 / w, (static_cast<float>(top) + 4) / h};
  // Each disc is `d` pixels across; `alpha` maps the distance from its centre (1 at the rim).
  auto disc = [&](int left, int d, auto alpha) {
    for (int y = 0; y < d; ++y) {
      for (int x = 0; x < d; ++x) {
        float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(d) * 2 - 1,
              fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(d) * 2 - 1;
        float a = Math::Clamp01(alpha(std::sqrt(fx * fx + fy * fy)));
        pixels_[static_cast<size_t>((top + y) * width_ + left + x)] = static_cast<uint8_t>(a * 255);
      }
    }
    return Vector4{static_cast<float>(left) / w, static_cast<float>(top) / h,
                   static_cast<float>(left + d) / w, static_cast<float>(top + d) / h};
  };
  // Solid out to two thirds of the radius, then fading to 0 at the rim.
  dotUv_ = disc(16, 32, [](float r) { return (1 - r) * 3; });
  // A one-texel rim keeps scaled-up corners smooth; the soft one fades like a blurred edge.
  discUv_ = disc(60, kDisc, [](float r) { return (1 - r) * (kDisc / 2.0f) + 0.5f; });
  softDiscUv_ = disc(70 + kDisc, kDisc, [](float r) {
    float t = Math::Clamp01(1 - r);
    return t * t * (3 - 2 * t);
  });
  return true;
}

// Glyphs are indexed from firstCode_, so 'A' is 65 - 32 = 33; the lower bound is tested first
// because the unsigned subtraction would wrap. Control codes 127 to 159 and anything outside the
// table give '?', and a face with no glyphs gives a shared blank one.
const Glyph& FontAtlas::Get(uint32_t cp, FontFace face) const {
  static const Glyph none;
  const std::vector<Glyph>& glyphs = Of(face).glyphs;
  if (glyphs.empty()) return none;
  if (cp >= firstCode_ && cp - firstCode_ < glyphs.size() && !(cp >= 127 && cp < 160))
    return glyphs[cp - firstCode_];
  return glyphs['?' - firstCode_];
}

}  // namespace Platform
