// A typed view of one key of the settings store, with a default for when it is absent
// and callbacks after every write.
#pragma once

#include <string>
#include <utility>

#include "core/Prefs/PrefsGetter.h"
#include "core/Prefs/PrefsSetter.h"
#include "core/Utility/FormattedName.h"
#include "platform/engine/Callbacks.h"
#include "platform/prefs/Settings.h"

namespace Talvo::Hestor::Common::PrefsUtils {

// Every call goes to Platform::Settings::Current(), so an entry follows the store that
// is installed at the time. Several entries may name the same key and share its value.
// Entries never save the store; the application does.
template <class TValue>
class PrefsEntryBase {
  PLATFORM_TYPE_NAME(PrefsEntryBase)

 public:
  PrefsEntryBase(std::string key, PrefsGetter<TValue> getter, PrefsSetter<TValue> setter,
                 TValue defaultValue)
      : _getter(std::move(getter)),
        _setter(std::move(setter)),
        _key(std::move(key)),
        _defaultValue(std::move(defaultValue)) {}

  const std::string& Key() const { return _key; }
  // Whether the store holds the key at all, as any type.
  bool HasValue() const { return Platform::Settings::Current().HasKey(_key); }
  // The stored value, or the default when the key is absent.
  TValue Value() const { return _getter(_key, _defaultValue); }
  // Writes, then calls OnValueSet with (old, new), also when they are equal.
  void SetValue(const TValue& value) {
    TValue oldValue = Value();
    _setter(_key, value);
    OnValueSet.Invoke(oldValue, value);
  }
  void Delete() { Platform::Settings::Current().DeleteKey(_key); }

 private:
  PrefsGetter<TValue> _getter;
  PrefsSetter<TValue> _setter;
  std::string _key;

 public:
  // Called after every write through SetValue, with (oldValue, newValue).
  Platform::Callbacks<const TValue&, const TValue&> OnValueSet;

 private:
  TValue _defaultValue;
};

}  // namespace Talvo::Hestor::Common::PrefsUtils
