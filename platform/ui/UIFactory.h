// Builders for the usual UI elements (canvas, panel, image, label, button, toggle,
// drop-down, input field), wired the way the controls expect, for code-built screens,
// the demo and tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Platform {

class Canvas;

// Where an element sits in its parent, in canvas units of the reference resolution.
struct UILayout {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 position{0, 0};
  Vector2 size{100, 100};
  // Stretches over the whole parent.
  static UILayout Fill() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }
  static UILayout At(Vector2 anchor, Vector2 position, Vector2 size) {
    return {anchor, anchor, {0.5f, 0.5f}, position, size};
  }
};

class UIFactory {
 public:
  static Canvas& CreateCanvas(std::string name, int32_t sortingOrder = 0);
  // An object with a RectTransform under `parent`, laid out as given.
  static RectTransform& CreateElement(std::string name, Transform& parent, const UILayout& layout);
  static Image& CreateImage(std::string name, Transform& parent, const UILayout& layout,
                            Color color = Color::white());
  static Text& CreateText(std::string name, Transform& parent, const UILayout& layout,
                          std::string text, float fontSize = 48, Color color = Color::black());
  // An image with a button and a stretched label child named "Text".
  static Button& CreateButton(std::string name, Transform& parent, const UILayout& layout,
                              std::string label, Color color = Color::white());
  // A box with a check mark child; starts on.
  static Toggle& CreateToggle(std::string name, Transform& parent, const UILayout& layout);
  static Dropdown& CreateDropdown(std::string name, Transform& parent, const UILayout& layout,
                                  const std::vector<std::string>& options);
  static InputField& CreateInputField(std::string name, Transform& parent, const UILayout& layout,
                                      std::string placeholder = "Enter text...");
};

}  // namespace Platform
