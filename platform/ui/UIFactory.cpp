// Ready-wired UI elements.
#include "platform/ui/UIFactory.h"

#include "platform/ui/Canvas.h"

namespace Platform {

// Builds scene objects with their components and links already in place. Every element but the
// canvas passes through CreateElement, which creates the object under its parent and applies the
// layout; the control builders then add a background image, the control and its child labels or
// mark, and point the control at them. Font and child sizes derive from layout.size, read as the
// element's real size, which holds for point anchors.
Canvas& UIFactory::CreateCanvas(std::string name, int32_t sortingOrder) {
  SceneObject& o = SceneObject::Create(std::move(name));
  o.AddComponent<RectTransform>();
  Canvas& canvas = o.AddComponent<Canvas>();
  canvas.SetSortingOrder(sortingOrder);
  return canvas;
}

RectTransform& UIFactory::CreateElement(std::string name, Transform& parent, const UILayout& l) {
  SceneObject& o = SceneObject::Create(std::move(name), &parent);
  RectTransform& rt = o.AddComponent<RectTransform>();
  rt.SetAnchors(l.anchorMin, l.anchorMax);
  rt.SetPivot(l.pivot);
  rt.SetSizeDelta(l.size);
  // Comes last because the anchor and pivot setters only store their values, while the position is
  // taken relative to the anchors in force.
  rt.SetAnchoredPosition(l.position);
  return rt;
}

Image& UIFactory::CreateImage(std::string name, Transform& parent, const UILayout& layout,
                              Color color) {
  Image& image = CreateElement(std::move(name), parent, layout).sceneObject().AddComponent<Image>();
  image.SetColor(color);
  return image;
}

Text& UIFactory::CreateText(std::string name, Transform& parent, const UILayout& layout,
                            std::string text, float fontSize, Color color) {
  Text& label = CreateElement(std::move(name), parent, layout).sceneObject().AddComponent<Text>();
  label.SetText(std::move(text));
  label.fontSize = fontSize;
  label.SetColor(color);
  return label;
}

Button& UIFactory::CreateButton(std::string name, Transform& parent, const UILayout& layout,
                                std::string label, Color color) {
  Image& background = CreateImage(std::move(name), parent, layout, color);
  Button& button = background.sceneObject().AddComponent<Button>();
  button.targetGraphic = &background;
  // The label fills the button, with text at half the button's height: a height of 80 gives a font
  // size of 40.
  CreateText("Text", background.transform(), UILayout::Fill(), std::move(label),
             layout.size.y * 0.5f);
  return button;
}

Toggle& UIFactory::CreateToggle(std::string name, Transform& parent, const UILayout& layout) {
  Image& box = CreateImage(std::move(name), parent, layout);
  Toggle& toggle = box.sceneObject().AddComponent<Toggle>();
  toggle.targetGraphic = &box;
  UILayout check = UILayout::Fill();
  // With stretched anchors the size is a difference from the parent, so a 100-unit box gives -40
  // and a 60-unit mark.
  check.size = -layout.size * 0.4f;
  Image& mark = CreateImage("Checkmark", box.transform(), check, Color(0.1f, 0.6f, 0.2f));
  // Leaves pointer hits to the box, which carries the toggle.
  mark.raycastTarget = false;
  toggle.graphic = &mark;
  return toggle;
}

Dropdown& UIFactory::CreateDropdown(std::string name, Transform& parent, const UILayout& layout,
                                    const std::vector<std::string>& options) {
  Image& background = CreateImage(std::move(name), parent, layout);
  Dropdown& dropdown = background.sceneObject().AddComponent<Dropdown>();
  dropdown.targetGraphic = &background;
  dropdown.itemHeight = layout.size.y;
  Text& caption =
      CreateText("Label", background.transform(), UILayout::Fill(), "", layout.size.y * 0.5f);
  dropdown.captionText = &caption;
  dropdown.AddOptions(options);
  return dropdown;
}

InputField& UIFactory::CreateInputField(std::string name, Transform& parent, const UILayout& layout,
                                        std::string placeholder) {
  Image& background = CreateImage(std::move(name), parent, layout);
  InputField& field = background.sceneObject().AddComponent<InputField>();
  field.targetGraphic = &background;
  float size = layout.size.y * 0.5f;
  Text& hint = CreateText("Placeholder", background.transform(), UILayout::Fill(),
                          std::move(placeholder), size, Color(0.5f, 0.5f, 0.5f));
  Text& text = CreateText("Text", background.transform(), UILayout::Fill(), "", size);
  // Typed angle brackets must appear as typed and not be read as tags.
  text.richText = false;
  field.placeholder = &hint;
  field.textComponent = &text;
  // Follows the two assignments so that the field already has both labels when its text is set.
  field.SetTextWithoutNotify("");
  return field;
}

}  // namespace Platform
