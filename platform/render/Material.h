// Materials: a shader choice plus named colour, texture and texture-offset properties,
// the values game code and data change to tint and scroll surfaces.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/app/MathTypes.h"
#include "platform/assets/Visitor.h"

namespace Platform {

// The property names game code and data use.
namespace MaterialProperty {
inline constexpr std::string_view kBaseColor = "_BaseColor";
inline constexpr std::string_view kEmissionColor = "_EmissionColor";
inline constexpr std::string_view kBaseMap = "_BaseMap";
inline constexpr std::string_view kEmissionMap = "_EmissionMap";
}  // namespace MaterialProperty

// Toon: lit in three flat bands with a light rim where the surface turns away from the
// camera, so the game's toys read as toys; sky and fog stay as they are.
enum class ShadingModel { Lit, Unlit, Toon };
constexpr auto EnumNames(ShadingModel) {
  return std::array<EnumName<ShadingModel>, 3>{
      {{"Lit", ShadingModel::Lit}, {"Unlit", ShadingModel::Unlit}, {"Toon", ShadingModel::Toon}}};
}
// Transparent materials are drawn after opaque ones, blended by the colour's alpha.
enum class BlendMode { Opaque, Transparent };
constexpr auto EnumNames(BlendMode) {
  return std::array<EnumName<BlendMode>, 2>{
      {{"Opaque", BlendMode::Opaque}, {"Transparent", BlendMode::Transparent}}};
}

struct TextureSlot {
  std::string name;     // property name, e.g. "_BaseMap"
  std::string texture;  // asset path of the image, empty for none (a white texel)
  Vector2 offset{0, 0};
  Vector2 scale{1, 1};

  void Reflect(Visitor& v);
};

class Material {
 public:
  explicit Material(std::string name = "Material") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  ShadingModel shading() const { return shading_; }
  void SetShading(ShadingModel shading);
  BlendMode blendMode() const { return blendMode_; }
  void SetBlendMode(BlendMode mode);

  // Colours. An unset colour reads as the shader's default: white for "_BaseColor",
  // black (no emission) for any other name.
  void SetColor(std::string_view property, const Color& value);
  Color GetColor(std::string_view property) const;
  bool HasColor(std::string_view property) const;
  // "_BaseColor".
  Color color() const { return GetColor(MaterialProperty::kBaseColor); }
  void color(const Color& value) { SetColor(MaterialProperty::kBaseColor, value); }

  // Textures and their offsets and scales. An unset offset reads (0, 0), an unset
  // scale (1, 1); setting either creates the slot with no image.
  void SetTexture(std::string_view property, std::string texturePath);
  // The image path of a slot, empty when unset.
  const std::string& GetTexture(std::string_view property) const;
  void SetTextureOffset(std::string_view property, const Vector2& offset);
  Vector2 GetTextureOffset(std::string_view property) const;
  void SetTextureScale(std::string_view property, const Vector2& scale);
  Vector2 GetTextureScale(std::string_view property) const;
  // "_BaseMap".
  Vector2 mainTextureOffset() const { return GetTextureOffset(MaterialProperty::kBaseMap); }
  void mainTextureOffset(const Vector2& v) { SetTextureOffset(MaterialProperty::kBaseMap, v); }

  const std::vector<std::pair<std::string, Color>>& colors() const { return colors_; }
  const std::vector<TextureSlot>& textures() const { return textures_; }

  // Changes on every property edit, so that a renderer can skip unchanged uploads.
  uint64_t version() const { return version_; }

 private:
  TextureSlot& Slot(std::string_view property);
  const TextureSlot* FindSlot(std::string_view property) const;

  std::string name_;
  ShadingModel shading_ = ShadingModel::Lit;
  BlendMode blendMode_ = BlendMode::Opaque;
  std::vector<std::pair<std::string, Color>> colors_;
  std::vector<TextureSlot> textures_;
  uint64_t version_ = 1;
};

}  // namespace Platform
