// A vehicle with a catapult as data: ball templates, carriers, a spoon with cups and the
// catapult arm's controller, written as the files a level designer would write, so that
// tests and benchmarks drive the real components on the engine's fixed step.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace GameTesting {

struct Rig {
  // Spawn points of each carrier, in upgrade order.
  std::vector<int> carriers{10};
  // Cup positions on the spoon (allFireTransforms), in unlock order.
  int cups = 4;
  // Power of each ball template, in "Power" order.
  std::vector<int> powers{1, 2, 3};
  // Throw spread; 0 keeps throws exactly ahead.
  float xPosOffset = 0;
  float distanceOffset = 0;
  float distance = 10;
  float bulletSpeed = 10;
  // Extra components of the vehicle (JSON objects, comma-separated), e.g. the runner's.
  std::string playerComponents;
  // Extra objects of the vehicle's template (JSON objects, comma-separated, ids >= 5000).
  std::string extraObjects;
};

inline std::string Num(double v) {
  std::string s = std::to_string(v);
  return s;
}

inline std::string BallTemplatePath(size_t i) {
  return "templates/ball" + std::to_string(i) + ".template.json";
}

// The files of one rig: "templates/player.template.json" (root "Player"), its ball
// templates and "anim/catapult.asset.json".
inline std::map<std::string, std::string> RigFiles(const Rig& rig) {
  std::map<std::string, std::string> files;
  std::string templates;
  for (size_t i = 0; i < rig.powers.size(); ++i) {
    files[BallTemplatePath(i)] =
        R"({"objects": [
      {"id": 1, "name": "Ball )" +
        std::to_string(i) + R"(", "components": [
        {"type": "SphereCollider", "isTrigger": true, "radius": 0.5},
        {"type": "Rigidbody", "isKinematic": true},
        {"type": "AudioSource"},
        {"type": "Bullet", "bulletPower": )" +
        std::to_string(rig.powers[i]) +
        R"(, "bulletMesh": {"ref": 2}, "bulletText": {"ref": 3}, "hitSound": "audio/ball_hit.wav"}]},
      {"id": 2, "name": "Mesh", "parent": 1, "components": [{"type": "MeshRenderer", "mesh": "Sphere"}]},
      {"id": 3, "name": "Label", "parent": 1, "position": [0, 0, -0.6], "components": [
        {"type": "TextLabel", "text": "0"}]}]})";
    if (i) templates += ", ";
    templates += R"({"asset": ")" + BallTemplatePath(i) + R"("})";
  }
  std::string objects;
  std::string carrierRefs;
  for (size_t c = 0; c < rig.carriers.size(); ++c) {
    const int id = 10 + static_cast<int>(c);
    std::string points;
    for (int p = 0; p < rig.carriers[c]; ++p) {
      const int pid = 1000 + static_cast<int>(c) * 100 + p;
      if (p) points += ", ";
      points += R"({"ref": )" + std::to_string(pid) + "}";
      objects += R"(, {"id": )" + std::to_string(pid) + R"(, "name": "Point", "parent": )" +
                 std::to_string(id) + R"(, "position": [)" + Num((p % 4) * 0.5 - 0.75) + ", 0, " +
                 Num(-(p / 4) * 0.5) + "]}";
    }
    objects += R"(, {"id": )" + std::to_string(id) + R"(, "name": "Carrier )" + std::to_string(c) +
               R"(", "parent": 2, "components": [{"type": "Carrier", "bulletSpawnTransforms": [)" +
               points + "]}]}";
    if (c) carrierRefs += ", ";
    carrierRefs += R"({"ref": )" + std::to_string(id) + "}";
  }
  std::string cupRefs;
  for (int k = 0; k < rig.cups; ++k) {
    const int id = 500 + k;
    if (k) cupRefs += ", ";
    cupRefs += R"({"ref": )" + std::to_string(id) + "}";
    objects += R"(, {"id": )" + std::to_string(id) + R"(, "name": "Cup )" + std::to_string(k) +
               R"(", "parent": 3, "position": [)" + Num((k % 4) * 0.4 - 0.6) + ", 0.3, " +
               Num((k / 4) * 0.4) + "]}";
  }
  std::string extra = rig.playerComponents.empty() ? "" : ",\n" + rig.playerComponents;
  files["templates/player.template.json"] =
      R"({"objects": [
    {"id": 1, "name": "Player", "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [1.5, 1, 2]},
      {"type": "Rigidbody", "isKinematic": true},
      {"type": "AudioSource"},
      {"type": "CatapultShootManager", "distance": )" +
      Num(rig.distance) + R"(, "distanceOffset": )" + Num(rig.distanceOffset) +
      R"(, "xPosOffset": )" + Num(rig.xPosOffset) + R"(, "bulletSpeed": )" + Num(rig.bulletSpeed) +
      R"(,
       "catapultAnimator": {"ref": 4}, "carrierManager": {"ref": 2},
       "bulletManager": {"ref": 1, "component": "BulletManager"}, "spoonManager": {"ref": 3},
       "audioSource": {"ref": 1}, "throwingSound": "audio/throw.wav"},
      {"type": "BulletManager", "bulletTemplates": [)" +
      templates + R"(], "carrierManager": {"ref": 2}})" + extra + R"(]},
    {"id": 2, "name": "Carriers", "parent": 1, "position": [0, 1, -2], "components": [
      {"type": "CarrierManager", "carriers": [)" +
      carrierRefs + R"(]}]},
    {"id": 3, "name": "Spoon", "parent": 1, "position": [0, 2, 0], "components": [
      {"type": "SkinnedMeshRenderer", "mesh": "Box",
       "blendShapes": [{"name": "Key 1", "scale": [2, 1, 1]}]},
      {"type": "SpoonManager", "spoonSizeIncreaseAmount": 10, "allFireTransforms": [)" +
      cupRefs + R"(]}]},
    {"id": 4, "name": "Arm", "parent": 1, "components": [
      {"type": "Animator", "controller": {"asset": "anim/catapult.asset.json"}}]})" +
      objects + (rig.extraObjects.empty() ? "" : ", " + rig.extraObjects) + "]}";
  files["anim/catapult.asset.json"] = R"({"type": "AnimatorControllerAsset",
    "parameters": [{"name": "Speed", "type": "Float", "defaultFloat": 1},
                   {"name": "Shoot", "type": "Trigger"}],
    "clips": [{"name": "Throw", "length": 0.4, "tracks": [
      {"property": "LocalRotation", "interpolation": "Linear", "keys": [
        {"time": 0, "value": [0, 0, 0]}, {"time": 0.2, "value": [-60, 0, 0]}, {"time": 0.4, "value": [0, 0, 0]}]}]}],
    "states": [{"name": "Idle"}, {"name": "Throw", "clip": "Throw", "speedParameter": "Speed"}],
    "transitions": [
      {"from": "*", "to": "Throw", "conditions": [{"parameter": "Shoot", "mode": "If"}]},
      {"from": "Throw", "to": "Idle", "hasExitTime": true, "exitTime": 1}]})";
  return files;
}

}  // namespace GameTesting
