// Flattening the canvases into draw items.
#include "platform/ui/UIDrawList.h"

#include <algorithm>

#include "platform/engine/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Platform {
namespace {

// Walks each root canvas depth first and turns its visible graphics into self-contained draw
// items, scaled from canvas units to pixels. A parent's items go in before its children's, so
// children are drawn over it. RoundedRect is a separate step that cuts a rectangle into pieces of
// one disc texture.
void CollectTree(const SceneObject& object, float scale, std::vector<UIDrawItem>& out) {
  // Returning here drops the whole subtree, while a disabled graphic further down loses only its
  // own item.
  if (!object.activeInHierarchy()) return;
  for (Graphic* g : object.GetComponents<Graphic>()) {
    if (!g->enabled() || !g->rectTransform()) continue;
    Color color = g->drawColor();
    if (color.a <= 0) continue;
    UIDrawItem item;
    item.color = color;
    if (auto* image = dynamic_cast<Image*>(g)) {
      item.kind = UIDrawItem::Kind::Quad;
      item.rect = image->filledScreenRect();
      item.sprite = image->sprite;
      if (item.rect.width <= 0 || item.rect.height <= 0) continue;
      // The group's fade applies to the outline and shadow as to the fill.
      const float fade = g->color().a > 0 ? color.a / g->color().a : 0;
      item.cornerRadius = image->cornerRadius * scale;
      item.outlineWidth = image->outlineWidth * scale;
      item.outlineColor = image->outlineColor;
      // The outline has its own alpha, so it takes only the fade: a fill of alpha 0.8 drawn at 0.4
      // gives 0.5, and an opaque outline ends at 0.5.
      item.outlineColor.a *= fade;
      item.shadowColor = image->shadowColor;
      item.shadowColor.a *= fade;
      item.shadowOffset = image->shadowOffset * scale;
      item.shadowSoftness = image->shadowSoftness * scale;
    } else if (auto* text = dynamic_cast<Text*>(g)) {
      item.kind = UIDrawItem::Kind::Text;
      item.rect = text->rectTransform()->screenRect();
      item.runs = text->runs();
      if (item.runs.empty()) continue;
      // Group alpha and tint apply to every run, whatever colour its markup chose.
      Color k = g->drawColor(), base = g->color();
      for (auto& run : item.runs) {
        // Dividing by the label's own alpha leaves just the group's share, as the run already
        // carries its own alpha. With 0.5 drawn at 0.25, an opaque run gets 0.5.
        run.color.a *= base.a > 0 ? k.a / base.a : 0;
        run.color.r *= g->tint().r, run.color.g *= g->tint().g, run.color.b *= g->tint().b;
      }
      item.fontSizePixels = text->fontSize * scale * text->transform().localScale().y;
      item.alignment = text->alignment;
      item.wordWrap = text->wordWrap;
      item.font = text->font;
      item.textShadowColor = text->shadowColor;
      item.textShadowColor.a *= base.a > 0 ? k.a / base.a : 0;
      item.textShadowOffset = text->shadowOffset * scale;
    } else {
      continue;
    }
    out.push_back(std::move(item));
  }
  for (const auto& child : object.children()) CollectTree(*child, scale, out);
}

}  // namespace

void UIDrawList::RoundedRect(const Rect& rect, float radius, std::vector<DiscQuad>& out) {
  if (rect.width <= 0 || rect.height <= 0) return;
  // A radius of 30 on a 100 by 40 rectangle is cut to 20, so opposite corners meet but never
  // overlap.
  const float r = std::min({radius, rect.width / 2, rect.height / 2});
  // Written as a negation so that a NaN radius also ends up as the plain quad.
  if (!(r > 0)) {
    // Both corners sample the disc's centre, which gives a solid fill.
    out.push_back({rect, {0.5f, 0.5f}, {0.5f, 0.5f}});
    return;
  }
  // Columns and rows: the left corners, the straight middle, the right corners.
  const float xs[4] = {rect.x, rect.x + r, rect.x + rect.width - r, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + r, rect.y + rect.height - r, rect.y + rect.height};
  // The middle column starts and ends at 0.5, so it stretches the disc's centre line while the
  // outer columns show its halves.
  const float us[4] = {0, 0.5f, 0.5f, 1};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect piece{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      // In the 100 by 40 example the rows are 20, 0 and 20 high; the empty middle row is dropped
      // and six quads remain.
      if (piece.width <= 0 || piece.height <= 0) continue;
      out.push_back({piece, {us[col], us[row]}, {us[col + 1], us[row + 1]}});
    }
  }
}

std::vector<UIDrawItem> UIDrawList::Collect(Runtime& runtime) {
  std::vector<Canvas*> roots;
  for (Canvas* c : runtime.FindObjectsOfType<Canvas>()) {
    // Other canvases are reached through their root's tree and use its scale; listing them here
    // would draw them twice.
    if (c->isRootCanvas()) roots.push_back(c);
  }
  // Stable, so canvases of equal sorting order keep the order in which they were found.
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  std::vector<UIDrawItem> items;
  for (Canvas* c : roots) CollectTree(c->sceneObject(), c->scaleFactor(), items);
  return items;
}

}  // namespace Platform
