// PublisherSettings: how the publisher bridge initialises the publisher's SDK, kept in
// data (the built-in resource "PublisherSettings") so that no key is written into code.
#pragma once

#include <string>

#include "platform/assets/DataAsset.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/TypeName.h"

class PublisherSettings final : public Platform::DataAsset {
  PLATFORM_TYPE_NAME(PublisherSettings)

 public:
  static constexpr const char* kResourceName = "PublisherSettings";

  // The publisher's application key; empty by default.
  std::string applicationKey;
  bool debugMode = false;

  void Reflect(Platform::Visitor& v) override {
    DataAsset::Reflect(v);
    v.Field("applicationKey", applicationKey);
    v.Field("debugMode", debugMode);
  }
};
