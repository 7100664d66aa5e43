// Material properties by name.
#include "platform/render/Material.h"

namespace Platform {
namespace {
// Keeps a material's colours and texture slots in lists searched by name, in the order they were
// first set. The setters here raise the version even when the new value equals the old one.
// Texture setters go through Slot, which creates a missing entry, while getters use FindSlot and
// answer with defaults without adding anything.
const std::string kNoTexture;
}

void Material::SetShading(ShadingModel shading) {
  shading_ = shading;
  ++version_;
}

void Material::SetBlendMode(BlendMode mode) {
  blendMode_ = mode;
  ++version_;
}

void Material::SetColor(std::string_view property, const Color& value) {
  ++version_;
  for (auto& [name, color] : colors_) {
    if (name == property) {
      color = value;
      return;
    }
  }
  colors_.emplace_back(std::string(property), value);
}

Color Material::GetColor(std::string_view property) const {
  for (const auto& [name, color] : colors_)
    if (name == property) return color;
  return property == MaterialProperty::kBaseColor ? Color::white() : Color::black();
}

bool Material::HasColor(std::string_view property) const {
  for (const auto& entry : colors_)
    if (entry.first == property) return true;
  return false;
}

// The reference points into textures_ and a later push_back can invalidate it, so callers write
// one field at once and do not keep it.
TextureSlot& Material::Slot(std::string_view property) {
  ++version_;
  for (auto& slot : textures_)
    if (slot.name == property) return slot;
  // These starting values match the getters' defaults, so setting only a scale leaves the offset
  // and image reading as before.
  textures_.push_back(TextureSlot{std::string(property), {}, {0, 0}, {1, 1}});
  return textures_.back();
}

const TextureSlot* Material::FindSlot(std::string_view property) const {
  for (const auto& slot : textures_)
    if (slot.name == property) return &slot;
  return nullptr;
}

void Material::SetTexture(std::string_view property, std::string texturePath) {
  Slot(property).texture = std::move(texturePath);
}

const std::string& Material::GetTexture(std::string_view property) const {
  const TextureSlot* slot = FindSlot(property);
  // The result is a reference, so the fallback has to be an object that outlives the call.
  return slot ? slot->texture : kNoTexture;
}

void Material::SetTextureOffset(std::string_view property, const Vector2& offset) {
  Slot(property).offset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
  const TextureSlot* slot = FindSlot(property);
  return slot ? slot->offset : Vector2(0, 0);
}

void Material::SetTextureScale(std::string_view property, const Vector2& scale) {
  Slot(property).scale = scale;
}

Vector2 Material::GetTextureScale(std::string_view property) const {
  const TextureSlot* slot = FindSlot(property);
  return slot ? slot->scale : Vector2(1, 1);
}

void TextureSlot::Reflect(Visitor& v) {
  v.Field("name", name);
  v.Field("texture", texture, TextureFile);
  v.Field("offset", offset);
  v.Field("scale", scale);
}

}  // namespace Platform
