// The stored amount, its change notification and the change-request listener.
#include "upgrades/UpgradeResource.h"

#include <cmath>

#include "core/EventBus/EventBus.h"
#include "core/Utility/NumberText.h"
#include "platform/app/Log.h"
#include "platform/prefs/Settings.h"
#include "upgrades/ResourceChangeEvent.h"

namespace Talvo::Hestor::UpgradeSystem {
namespace {
using Bus = Common::EventBus::EventBus<ResourceChangeEvent>;
}  // namespace

void UpgradeResource::Load() {
  // Set before Notify, so a listener that calls GetValue during the notification does not start
  // another load.
  isLoaded_ = true;
  Platform::SettingsStore& store = Platform::Settings::Current();
  // The current amount is the fallback, so a load with nothing stored leaves it unchanged.
  const float stored = store.GetFloat(resourceName, value);
  if (std::isfinite(stored)) {
    value = stored;
  } else {
    // NaN (a stored NULL) or an infinity would poison every sum made with the amount.
    Platform::Log::Error("Failed to load the resource '" + resourceName + "': the stored " +
                         Common::Utility::NumberText::Float(stored) +
                         " is not a finite number; using " +
                         Common::Utility::NumberText::Float(value) + ".");
  }
  // Unlike the amount, a missing flag reads as 0, so a saved resource marked infinite in the scene
  // becomes finite until the flag has been stored.
  isInfinity = store.GetInt(resourceName + "Inf", 0) > 0;
  Notify();
}

void UpgradeResource::Save() {
  Platform::SettingsStore& store = Platform::Settings::Current();
  store.SetFloat(resourceName, value);
  store.SetInt(resourceName + "Inf", isInfinity ? 1 : 0);
}

void UpgradeResource::Earn(float amount) {
  value += amount;
  if (tobeSaved) Save();
  Notify();
}

void UpgradeResource::Spend(float amount) {
  value -= amount;
  // Listeners run before the save, so a change they make is stored as well: from 10, Spend(4) with
  // a listener that earns 1 ends with 7 stored.
  Notify();
  if (tobeSaved) Save();
}

void UpgradeResource::SetValue(float newValue, bool fireEvent) {
  value = newValue;
  if (fireEvent) Notify();
  if (tobeSaved) Save();
}

void UpgradeResource::SetInfinity(bool infinity, bool fireEvent) {
  isInfinity = infinity;
  if (fireEvent) Notify();
  // Save writes both keys, so switching the flag also stores the current amount.
  if (tobeSaved) Save();
}

float UpgradeResource::GetValue() {
  EnsureLoaded();
  return value;
}

void UpgradeResource::EnsureLoaded() {
  // A resource that is not saved never reads the store here and keeps its scene value.
  if (tobeSaved && !isLoaded_) Load();
}

void UpgradeResource::OnEnable() {
  listening_ = listenEvents;
  if (listening_) Bus::AddListener<&UpgradeResource::OnResourceChange>(this);
}

void UpgradeResource::OnDisable() {
  if (listening_) Bus::RemoveListener<&UpgradeResource::OnResourceChange>(this);
  listening_ = false;
}

void UpgradeResource::OnStart() {
  // Calls Load rather than EnsureLoaded, so listeners are notified at start even when a display
  // has already triggered the early load.
  if (tobeSaved) Load();
}

void UpgradeResource::OnResourceChange(Platform::Object* /*sender*/, const ResourceChangeEvent& e) {
  // Going through Earn stores and notifies like any other credit. A change of -5 takes 20 to 15
  // without asking CanAfford, and each listening resource with this name applies it.
  if (e.resourceName == resourceName) Earn(e.valueChange);
}

void UpgradeResource::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("resourceID", resourceID);
  v.Field("resourceName", resourceName);
  v.Field("resourceIcon", resourceIcon);
  v.Field("tobeSaved", tobeSaved);
  v.Field("listenEvents", listenEvents);
  v.Field("onResourceChanged", onResourceChanged);
  v.Field("value", value);
  v.Field("isInfinity", isInfinity);
  v.Method("Load", &UpgradeResource::Load);
  v.Method("Save", &UpgradeResource::Save);
  v.Method("Earn", &UpgradeResource::Earn);
  v.Method("Spend", &UpgradeResource::Spend);
}

}  // namespace Talvo::Hestor::UpgradeSystem
