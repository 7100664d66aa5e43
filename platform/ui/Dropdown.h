// Dropdown: shows the selected option in its caption; a click opens a list of the
// options over everything else on its canvas, and picking one changes the value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

class Dropdown final : public Selectable, public IPointerClickHandler {
  PLATFORM_TYPE_NAME(Dropdown)

 public:
  struct OptionData {
    std::string text;

    void Reflect(Visitor& v);
  };

  std::vector<OptionData> options;
  Ref<Text> captionText;
  UIEvent<int32_t> onValueChanged;
  // Height of one row of the open list, in canvas units.
  float itemHeight = 80;

  int32_t value() const { return value_; }
  // Clamped to the options (0 when there are none); notifies when the value changes.
  void SetValue(int32_t value);
  void SetValueWithoutNotify(int32_t value);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  // Writes the selected option's text into the caption.
  void RefreshShownValue();

  void Show();
  void Hide();
  bool isExpanded() const { return static_cast<bool>(list_); }
  // The open list's object ("Dropdown List"), null while closed.
  SceneObject* listObject() const { return list_.get(); }

  void OnPointerClick(const PointerEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // "value" is clamped to the options like SetValue, so data never selects past them.
  void Reflect(Visitor& v) override;

 private:
  int32_t Clamp(int32_t value) const;

  int32_t value_ = 0;
  Ref<SceneObject> list_;
  Ref<SceneObject> blocker_;
};

}  // namespace Platform
