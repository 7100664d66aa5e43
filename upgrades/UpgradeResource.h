// UpgradeResource: a named amount (coins, gems) that upgrades are paid with, optionally
// kept in the settings store under its name and its name + "Inf", credited from anywhere
// through ResourceChangeEvent.
#pragma once

#include <cstdint>
#include <string>

#include "platform/assets/PersistentCallbacks.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Hestor::UpgradeSystem {

struct ResourceChangeEvent;

class UpgradeResource : public Platform::Component {
  PLATFORM_TYPE_NAME(UpgradeResource)

 public:
  // For scene authors only.
  int32_t resourceID = 0;
  // Matches upgrades and change requests to this resource (exactly), and is the stored key.
  std::string resourceName;
  // The name of a texture the renderer knows.
  std::string resourceIcon;
  bool tobeSaved = false;
  bool listenEvents = true;
  // The change notification, called in registration order.
  Platform::PersistentCallbacks<> onResourceChanged;
  // The scene's value is the default when nothing is stored.
  float value = 0;
  // Display only: amounts, CanAfford and spending ignore it.
  bool isInfinity = false;

  // Always reads the store (also when loaded before), then notifies.
  void Load();
  void Save();
  bool CanAfford(float amount) const { return amount <= value; }
  // Stores, then notifies.
  void Earn(float amount);
  // Notifies, then stores. No check: the amount may go negative, callers ask CanAfford.
  void Spend(float amount);
  void SetValue(float newValue, bool fireEvent = true);
  void SetInfinity(bool infinity = true, bool fireEvent = true);
  // Loads the stored values first when saved and not loaded yet.
  float GetValue();
  const std::string& GetIcon() const { return resourceIcon; }
  // The early load a display triggers before the first frame; only the first one reads.
  void EnsureLoaded();
  bool IsLoaded() const { return isLoaded_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  void Notify() { onResourceChanged.Invoke(); }
  void OnResourceChange(Platform::Object* sender, const ResourceChangeEvent& e);

  bool isLoaded_ = false;
  // Whether OnEnable subscribed, so that a listenEvents flipped while enabled unsubscribes
  // exactly what was subscribed.
  bool listening_ = false;
};

}  // namespace Talvo::Hestor::UpgradeSystem
