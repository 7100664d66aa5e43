// volleyrun: the game's entry point.
#include <cstdio>

#include "platform/app/Application.h"

int main() {
  std::printf("volleyrun %s\n", Platform::Application::version().c_str());
  return 0;
}
