// The drop-down's value and its generated option list.
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/engine/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventField.h"
#include "platform/ui/UIFactory.h"

namespace Platform {

// Keeps a selected index in step with a caption, and builds the option list only while it is open.
// A click toggles Show and Hide; Show creates a blocker and a list under the root canvas, whose
// listeners call back to close the list and, for a row, pass its index to SetValue. The list
// reference doubles as the open state, and disabling or destroying the component closes the list
// because those objects live outside its own subtree.
int32_t Dropdown::Clamp(int32_t value) const {
  if (options.empty()) return 0;
  return std::clamp(value, 0, static_cast<int32_t>(options.size()) - 1);
}

void Dropdown::SetValue(int32_t value) {
  int32_t clamped = Clamp(value);
  if (clamped == value_) {
    // The index is the same but the option's text may have been edited, so the caption is still
    // rewritten.
    RefreshShownValue();
    return;
  }
  SetValueWithoutNotify(clamped);
  // Invoked last, so listeners see the new value and caption.
  onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int32_t value) {
  value_ = Clamp(value);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options.push_back({t});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  // The selection returns to 0 without notifying onValueChanged.
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (Text* caption = captionText.get()) {
    // The options are a public vector and may have shrunk since the value was clamped; an index
    // past the end gives an empty caption.
    bool valid = value_ >= 0 && static_cast<size_t>(value_) < options.size();
    caption->SetText(valid ? options[static_cast<size_t>(value_)].text : std::string());
  }
}

void Dropdown::Show() {
  if (isExpanded() || !isActiveAndEnabled() || !IsInteractable()) return;
  auto* self = GetComponent<RectTransform>();
  Canvas* canvas = self ? self->canvas() : nullptr;
  Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
  if (!root) return;
  Transform& top = root->transform();
  // A transparent full-screen blocker closes the list when the press lands outside it.
  Button& blocker = UIFactory::CreateButton("Blocker", top, UILayout::Fill(), "", Color::clear());
  blocker.sceneObject().transform().GetChild(0)->sceneObject().SetActive(false);
  // The listeners hold a checked reference instead of this, since the dropdown may be gone when
  // one runs.
  Ref<Dropdown> me = this;
  blocker.onClick.AddListener([me] {
    if (me) me->Hide();
  });
  blocker_ = &blocker.sceneObject();

  // Place the list under the caption, in the root canvas's units.
  Rect r = self->screenRect();
  // Dividing by the scale turns pixels into canvas units: at scale 0.5 a 200 pixel wide dropdown
  // needs a 400 unit list. The height is one itemHeight per option, 240 for three options at 80.
  float s = root->scaleFactor();
  UILayout at{{0, 0},
              {0, 0},
              {0, 1},
              {r.x / s, r.y / s},
              {r.width / s, itemHeight * static_cast<float>(options.size())}};
  // Created after the blocker under the same parent, so it is drawn later and its rows get the
  // press before the blocker does.
  RectTransform& list = UIFactory::CreateElement("Dropdown List", top, at);
  list_ = &list.sceneObject();
  for (size_t i = 0; i < options.size(); ++i) {
    UILayout row{
        {0, 1}, {1, 1}, {0.5f, 1}, {0, -itemHeight * static_cast<float>(i)}, {0, itemHeight}};
    Color shade = static_cast<int32_t>(i) == value_ ? Color(0.85f, 0.9f, 1) : Color::white();
    Button& item = UIFactory::CreateButton("Item " + std::to_string(i), list.transform(), row,
                                           options[i].text, shade);
    int32_t index = static_cast<int32_t>(i);
    item.onClick.AddListener([me, index] {
      if (!me) return;
      // Closed before the value changes, so an onValueChanged listener finds the dropdown
      // collapsed and may open it again.
      me->Hide();
      me->SetValue(index);
    });
  }
}

void Dropdown::Hide() {
  for (Ref<SceneObject>* part : {&list_, &blocker_}) {
    if (SceneObject* o = part->get()) {
      // Inactive at once so that later events of this frame no longer hit it.
      o->SetActive(false);
      Destroy(o);
    }
    // Clears the open state at once, so Show can build a new list; a repeated Hide finds nothing
    // to do.
    part->reset();
  }
}

void Dropdown::OnPointerClick(const PointerEventData&) {
  if (isExpanded()) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

void Dropdown::OnDestroy() {
  Hide();
}

void Dropdown::OptionData::Reflect(Visitor& v) {
  v.Field("text", text);
}

void Dropdown::Reflect(Visitor& v) {
  Selectable::Reflect(v);
  v.Field("options", options);
  v.Field("captionText", captionText);
  v.Field("onValueChanged", onValueChanged);
  v.Field("itemHeight", itemHeight);
  // The value goes through a local and is clamped after the options were visited; with three
  // options, a stored 7 becomes 2. Visiting it before the options would clamp against the old
  // list.
  int32_t selected = value_;
  v.Field("value", selected);
  value_ = Clamp(selected);
  v.Method("SetValue", &Dropdown::SetValue);
  v.Method("Show", &Dropdown::Show);
  v.Method("Hide", &Dropdown::Hide);
}

}  // namespace Platform
