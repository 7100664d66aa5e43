// Registers the UI components by the names scene and template files use.
#pragma once

namespace Platform {

// "Canvas", "RectTransform", "CanvasGroup", "Image", "Text", "Button", "Toggle", "Dropdown"
// and "InputField". Call it once at start, before loading data; calling it again is harmless.
void RegisterUiTypes();

}  // namespace Platform
