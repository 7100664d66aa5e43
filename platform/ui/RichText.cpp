// Parsing of the text labels' rich-text markup.
#include "platform/ui/RichText.h"

#include <cctype>

namespace Platform {
namespace {

// Turns label markup into runs of coloured text in a single left-to-right scan. Parse keeps one
// stack of colours and one of letter cases; opening tags push, closing tags pop, and the text
// between tags is added under whatever is on top of both. ParseHexColor decides whether a colour
// tag is valid, and text that forms no known tag is kept literally. StripTags runs the same scan
// and joins the runs, so both agree on what counts as markup.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

// Case changes apply to ASCII letters only; other UTF-8 bytes pass through untouched.
void AppendCased(std::string& out, std::string_view text, int caseMode) {
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (caseMode < 0 && u < 128) c = static_cast<char>(std::tolower(u));
    if (caseMode > 0 && u < 128) c = static_cast<char>(std::toupper(u));
    out.push_back(c);
  }
}

}  // namespace

bool RichText::ParseHexColor(std::string_view text, Color& out) {
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
  // Alpha stays 1 when only six digits are given. A digit pair maps 0-255 to 0-1, so "80" becomes
  // 128 / 255, about 0.5.
  float channels[4] = {0, 0, 0, 1};
  for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

std::vector<TextRun> RichText::Parse(std::string_view markup, const Color& baseColor) {
  std::vector<TextRun> runs;
  // The first entry of each stack is never popped, so back() stays valid even after surplus
  // closing tags.
  std::vector<Color> colors{baseColor};
  std::vector<int> cases{0};
  auto append = [&](std::string_view text) {
    if (text.empty()) return;
    // Only a different colour starts a new run; a case change continues the current one.
    if (runs.empty() || !(runs.back().color == colors.back())) runs.push_back({"", colors.back()});
    AppendCased(runs.back().text, text, cases.back());
  };
  size_t i = 0;
  while (i < markup.size()) {
    size_t open = markup.find('<', i);
    if (open == std::string_view::npos) {
      append(markup.substr(i));
      break;
    }
    append(markup.substr(i, open - i));
    size_t close = markup.find('>', open);
    if (close == std::string_view::npos) {
      append(markup.substr(open));
      break;
    }
    std::string_view tag = markup.substr(open + 1, close - open - 1);
    Color c;
    bool known = true;
    if (StartsWith(tag, "color=") && ParseHexColor(tag.substr(6), c)) {
      colors.push_back(c);
    } else if (StartsWith(tag, "color=\"") && tag.size() > 8 && tag.back() == '"' &&
               ParseHexColor(tag.substr(7, tag.size() - 8), c)) {
      colors.push_back(c);
    } else if (ParseHexColor(tag, c)) {
      colors.push_back(c);
    } else if (tag == "/color") {
      if (colors.size() > 1) colors.pop_back();
    } else if (tag == "lowercase" || tag == "uppercase") {
      cases.push_back(tag == "lowercase" ? -1 : 1);
    } else if (tag == "/lowercase" || tag == "/uppercase") {
      if (cases.size() > 1) cases.pop_back();
    } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "u" ||
               tag == "/u" || StartsWith(tag, "size=") || tag == "/size") {
    } else {
      known = false;
    }
    if (known) {
      i = close + 1;
    } else {
      // Only the '<' is emitted and the scan resumes right behind it, so a real tag inside the
      // rejected span still counts: in "1 < 2" followed by a bold tag, the first bracket stays
      // text and the bold tag is still recognised.
      append(markup.substr(open, 1));
      i = open + 1;
    }
  }
  return runs;
}

std::string RichText::StripTags(std::string_view markup) {
  std::string out;
  for (const auto& run : Parse(markup, Color::white())) out += run.text;
  return out;
}

}  // namespace Platform
