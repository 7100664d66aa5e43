// How a preference entry writes its key.
#pragma once

#include <functional>
#include <string>

namespace Talvo::Hestor::Common::PrefsUtils {

template <class T>
using PrefsSetter = std::function<void(const std::string& key, const T& value)>;

}  // namespace Talvo::Hestor::Common::PrefsUtils
