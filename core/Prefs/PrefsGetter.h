// How a preference entry reads its key: the stored value, or the default when absent.
#pragma once

#include <functional>
#include <string>

namespace Talvo::Hestor::Common::PrefsUtils {

template <class T>
using PrefsGetter = std::function<T(const std::string& key, const T& defaultValue)>;

}  // namespace Talvo::Hestor::Common::PrefsUtils
