// The framework's logging facade over the platform log.
#include "core/Core/DebugLogger.h"

#include "platform/app/Log.h"

namespace Talvo::Hestor::Common::Core {

namespace {
#if defined(VR_EDITOR_BUILD) && VR_EDITOR_BUILD
// The build flag is fixed when this library is compiled and decides whether Info writes anything,
// while warnings and errors go straight to the platform log.
constexpr bool kEditorBuild = true;
#else
constexpr bool kEditorBuild = false;
#endif
}  // namespace

// Makes no build check: the macros' editor form calls it directly, past Info.
void detail::WriteEditorInfo(std::string_view str) {
  Platform::Log::Info(str);
}

void DebugLogger::Info(std::string_view str) {
  if constexpr (kEditorBuild) detail::WriteEditorInfo(str);
}

void DebugLogger::Warning(std::string_view str) {
  Platform::Log::Warning(str);
}

void DebugLogger::Error(std::string_view str) {
  Platform::Log::Error(str);
}

bool DebugLogger::IsEditorBuild() {
  return kEditorBuild;
}

}  // namespace Talvo::Hestor::Common::Core
