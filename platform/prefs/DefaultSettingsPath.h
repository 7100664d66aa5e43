// Where the game keeps its settings file unless the command line says otherwise.
#pragma once

#include <string>

namespace Platform {

// $XDG_DATA_HOME/volleyrun/settings.sqlite, else $HOME/.local/share/volleyrun/settings.sqlite.
// Unset, empty or relative variables are ignored, as the XDG base directory rules ask;
// with neither usable the path is relative to the working directory.
std::string DefaultSettingsPath();

}  // namespace Platform
