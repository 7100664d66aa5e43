// Flattening the canvases into draw items.
#include "platform/ui/UIDrawList.h"

#include <algorithm>

#include "platform/engine/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Platform {
namespace {

// Walks each root canvas depth first and turns its visible images and labels into draw items.
// Collect orders the roots by sorting order, and CollectTree appends an object's items before its
// children's, so later items belong on top. Colours and pixel rectangles are resolved here, with
// the root's scale factor passed down for font sizes.
void CollectTree(const SceneObject& object, float scale, std::vector<UIDrawItem>& out) {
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
    } else if (auto* text = dynamic_cast<Text*>(g)) {
      item.kind = UIDrawItem::Kind::Text;
      item.rect = text->rectTransform()->screenRect();
      item.runs = text->runs();
      if (item.runs.empty()) continue;
      // Group alpha and tint apply to every run, whatever colour its markup chose.
      Color k = g->drawColor(), base = g->color();
      for (auto& run : item.runs) {
        // Dividing by the base alpha leaves just the factor applied on top of it: base 0.8 and
        // drawn 0.4 give 0.5, so a run with markup alpha 1 ends at 0.5. The check avoids dividing
        // by a zero base.
        run.color.a *= base.a > 0 ? k.a / base.a : 0;
        run.color.r *= g->tint().r, run.color.g *= g->tint().g, run.color.b *= g->tint().b;
      }
      // A size of 36 at canvas scale 2 and local scale 1.5 gives 108 pixels.
      item.fontSizePixels = text->fontSize * scale * text->transform().localScale().y;
      item.alignment = text->alignment;
      item.wordWrap = text->wordWrap;
    } else {
      continue;
    }
    out.push_back(std::move(item));
  }
  for (const auto& child : object.children()) CollectTree(*child, scale, out);
}

}  // namespace

std::vector<UIDrawItem> UIDrawList::Collect(Runtime& runtime) {
  std::vector<Canvas*> roots;
  for (Canvas* c : runtime.FindObjectsOfType<Canvas>()) {
    // Nested canvases are reached through their root's tree; listing them here as well would draw
    // them twice.
    if (c->isRootCanvas()) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  std::vector<UIDrawItem> items;
  for (Canvas* c : roots) CollectTree(c->sceneObject(), c->scaleFactor(), items);
  return items;
}

}  // namespace Platform
