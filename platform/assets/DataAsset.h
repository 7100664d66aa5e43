// DataAsset: the base of objects whose field values live in one JSON file under assets/
// (the framework's modules derive from it). The asset database loads each once and owns it.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"

namespace Platform {

class Visitor;

class DataAsset : public Object {
 public:
  DataAsset() = default;
  DataAsset(const DataAsset&) = default;
  DataAsset& operator=(const DataAsset&) = default;
  ~DataAsset() override = default;

  std::string_view GetTypeName() const override;

  // The file, relative to the assets folder ("modules/game.asset.json").
  const std::string& path() const { return path_; }
  // The "name" given in the file, else the file name without its extensions.
  const std::string& name() const { return name_; }

  // Lists the fields and bindable methods; subclasses call their base's Reflect first.
  virtual void Reflect(Visitor&) {}

 private:
  friend class AssetDatabase;
  std::string path_;
  std::string name_;
};

}  // namespace Platform
