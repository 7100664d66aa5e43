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

// Bakes a fixed range of characters from a TrueType font into a one-byte-per-pixel bitmap, along
// with each glyph's box, texture coordinates and advance. Load packs the glyphs into the upper
// rows, then paints a white block and a soft dot into the rows withheld from the packer. To look
// up text, NextCodePoint decodes UTF-8 one character at a time and Get maps the result to a glyph.
constexpr uint32_t kFirst = 32;
constexpr uint32_t kLast = 255;  // Latin-1: the accented letters of European languages
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasHeight = 512;
constexpr int kReserved = 40;  // rows at the bottom of the bitmap for the white block and the dot

}  // namespace

// Needs i below s.size(). It moves i forward by at least one byte even on malformed input, so a
// loop over the string always ends.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  // The lead byte gives the sequence length; 0 marks a byte that cannot start one, such as a stray
  // continuation byte.
  size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      // Skips only the lead byte, so the byte that broke the sequence is decoded afresh on the
      // next call.
      ++i;
      return 0xFFFD;
    }
    // Each continuation byte adds six bits: C3 A9 starts as 3, then 3 * 64 + 0x29 gives 0xE9.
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
    // The error_code overload reports a missing path as false instead of throwing.
    if (std::filesystem::is_regular_file(c, ec)) return c;
  }
  return {};
}

bool FontAtlas::Load(const std::string& path, float pixelHeight, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) ttf.clear();
  if (ttf.empty()) {
    if (error) *error = "the file is missing or empty";
    return false;
  }
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    if (error) *error = "not a TrueType font";
    return false;
  }
  width_ = kAtlasWidth;
  height_ = kAtlasHeight;
  pixels_.assign(static_cast<size_t>(width_ * height_), 0);
  std::vector<stbtt_packedchar> packed(kLast - kFirst + 1);
  stbtt_pack_context pack;
  // The packer is told the bitmap has 472 rows, so rows 472 to 511 stay zero for the block and the
  // dot.
  if (!stbtt_PackBegin(&pack, pixels_.data(), width_, height_ - kReserved, width_, 1, nullptr)) {
    if (error) *error = "could not start packing";
    return false;
  }
  int ok = stbtt_PackFontRange(&pack, ttf.data(), 0, pixelHeight, static_cast<int>(kFirst),
                               static_cast<int>(packed.size()), packed.data());
  stbtt_PackEnd(&pack);
  if (!ok) {
    if (error) *error = "the glyphs do not fit the atlas";
    return false;
  }
  float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  pixelHeight_ = pixelHeight;
  ascent_ = static_cast<float>(ascent) * scale;
  // The font's descent is normally negative, so subtracting it adds the depth below the baseline.
  lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;

  firstCode_ = kFirst;
  glyphs_.clear();
  float w = static_cast<float>(width_), h = static_cast<float>(height_);
  for (const auto& p : packed) {
    Glyph g;
    // stb's offsets are y down from the baseline; ours are y up.
    g.x0 = p.xoff;
    g.x1 = p.xoff2;
    // Negating also swaps the edges: offsets of -20 and 5 become y1 = 20 and y0 = -5.
    g.y0 = -p.yoff2;
    g.y1 = -p.yoff;
    g.s0 = p.x0 / w;
    g.s1 = p.x1 / w;
    g.t0 = p.y1 / h;  // bottom edge of the glyph in the bitmap
    g.t1 = p.y0 / h;
    g.advance = p.xadvance;
    glyphs_.push_back(g);
  }

  // The white block and the dot live in the reserved rows.
  int top = height_ - kReserved + 4;
  // With top at 476 the block covers columns 2 to 9, and the dot columns 16 to 47 down to row 507,
  // so they neither touch nor leave the bitmap.
  for (int y = top; y < top + 8; ++y)
    for (int x = 2; x < 10; ++x) pixels_[static_cast<size_t>(y * width_ + x)] = 255;
  whiteUv_ = {6 / w, (static_cast<float>(top) + 4) / h};
  int d = 32, dx = 16;
  for (int y = 0; y < d; ++y) {
    for (int x = 0; x < d; ++x) {
      float fx = (static_cast<float>(x) + 0.5f) / d * 2 - 1,
            fy = (static_cast<float>(y) + 0.5f) / d * 2 - 1;
      float r = std::sqrt(fx * fx + fy * fy);
      // Opaque out to two thirds of the radius, then fading to 0 at the rim; r = 0.8 gives about
      // 0.6.
      float a = Math::Clamp01((1 - r) * 3);
      pixels_[static_cast<size_t>((top + y) * width_ + dx + x)] = static_cast<uint8_t>(a * 255);
    }
  }
  dotUv_ = {dx / w, static_cast<float>(top) / h, (dx + d) / w, static_cast<float>(top + d) / h};
  return true;
}

const Glyph& FontAtlas::Get(uint32_t cp) const {
  static const Glyph none;
  // Must precede the fallback below, which indexes the list without a check.
  if (glyphs_.empty()) return none;
  // Codes 127 to 159 are control characters, so they show as '?' like anything outside the baked
  // range, including the 0xFFFD of malformed text.
  if (cp >= firstCode_ && cp - firstCode_ < glyphs_.size() && !(cp >= 127 && cp < 160))
    return glyphs_[cp - firstCode_];
  return glyphs_['?' - firstCode_];
}

}  // namespace Platform
