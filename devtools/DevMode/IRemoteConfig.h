// A source of named float parameters that can also be changed.
#pragma once

#include <string>

namespace Talvo::Hestor::Common::DevMode {

class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;
  virtual float GetValue(const std::string& paramName) = 0;
  virtual void SetValue(const std::string& paramName, float value) = 0;

 protected:
  IRemoteConfig() = default;
  IRemoteConfig(const IRemoteConfig&) = default;
  IRemoteConfig& operator=(const IRemoteConfig&) = default;
};

}  // namespace Talvo::Hestor::Common::DevMode
