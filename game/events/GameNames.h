// The fixed texts that link gameplay components, compared exactly (case-sensitive).
#pragma once

#include <string_view>

namespace Talvo::Game {

// Upgrade names carried by gates and upgrade buttons.
namespace UpgradeNames {
inline constexpr std::string_view Firerate = "Firerate";
inline constexpr std::string_view Distance = "Distance";
inline constexpr std::string_view Capacity = "Capacity";
inline constexpr std::string_view Size = "Size";
inline constexpr std::string_view Power = "Power";
// All of them: the vocabulary of upgrade-name fields in data.
inline constexpr std::string_view All[] = {Firerate, Distance, Capacity, Size, Power};
}  // namespace UpgradeNames

// The collectible name whose value is added to the level's reward.
namespace CollectibleNames {
inline constexpr std::string_view Coin = "Coin";
// The names a collectible in data may carry: the ones the game reacts to.
inline constexpr std::string_view All[] = {Coin};
}  // namespace CollectibleNames

// Names carried by collapse events; "Wall" picks the wall sound, any other the statue one.
namespace CollapseNames {
inline constexpr std::string_view Wall = "Wall";
inline constexpr std::string_view Statue = "Statue";
inline constexpr std::string_view Tower = "tower";
}  // namespace CollapseNames

// Scene-object tags.
namespace Tags {
// Trigger volumes in which the catapult stops firing.
inline constexpr std::string_view FillGateArea = "FillGateArea";
}  // namespace Tags

}  // namespace Talvo::Game
