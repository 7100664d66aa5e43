// Loading, reading, setting and announcing game parameters.
#include "devtools/GameParameters/GameParameterTable.h"

#include "core/EventBus/EventBus.h"
#include "core/InterfaceBus/InterfaceBus.h"
#include "core/Utility/NumberText.h"
#include "platform/app/Log.h"
#include "platform/engine/ObjectOps.h"

namespace Talvo::Hestor::Common::GameParameters {
namespace {

namespace EB = Talvo::Hestor::Common::EventBus;
using Bus = InterfaceBus::InterfaceBus<GameParameterTable>;

// Builds a name index over the parameters array when the component is created, then serves every
// lookup through that index. Callers reach it by direct call over the interface bus or by request
// event; the two event handlers go through GetValue and SetValue, so both routes share the same
// checks. An entry refused while loading stays in the array but is missing from the index, so
// lookups treat it as unknown. Bus and event registration last only while the component is
// enabled.
std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

}  // namespace

// Loading belongs to creation, not to OnEnable: a second Load would parse the default texts again
// and so undo changes made to parameters that are not saved.
void GameParameterTable::OnCreate() {
  Platform::DontDestroyOnLoad(sceneObject());
  Load();
}

void GameParameterTable::Load() {
  byName_.clear();
  loaded_.clear();
  for (size_t i = 0; i < parameters.size(); ++i) {
    GameParameter& p = parameters[i];
    const std::string where = "GameParameterTable.parameters[" +
                              Utility::NumberText::Integer(static_cast<int64_t>(i)) + "]";
    // The first loaded entry of a name wins. With the names a, b, a the index becomes a=0, b=1 and
    // entry 2 is skipped. An entry refused for its default text never enters the index, so a later
    // one of the same name can still load.
    auto existing = byName_.find(p.name);
    if (existing != byName_.end()) {
      Platform::Log::Error("Failed to load game parameter " + Quoted(p.name) + " on " +
                           Quoted(sceneObject().name()) + ": " + where +
                           " repeats the name of parameters[" +
                           Utility::NumberText::Integer(static_cast<int64_t>(existing->second)) +
                           "]; the later entry is left out.");
      continue;
    }
    if (!p.LoadDefaultValue()) {
      Platform::Log::Error("Failed to load game parameter " + Quoted(p.name) + " on " +
                           Quoted(sceneObject().name()) + ": " + where + ".defaultValueString \"" +
                           p.defaultValueString + "\" is not " +
                           (p.parameterType == GameParameterType::Integer ? "an " : "a ") +
                           std::string(EnumName(p.parameterType)) +
                           "; the parameter is left out of the table.");
      continue;
    }
    // Reached only after both checks, so byName_ and loaded_ cover the same entries and an indexed
    // parameter has a value parsed for its type.
    byName_[p.name] = i;
    loaded_.push_back(i);
  }
}

void GameParameterTable::OnEnable() {
  EB::EventBus<GameParamRequestEvent>::AddListener<&GameParameterTable::OnGameParamRequest>(this);
  EB::EventBus<GameParamChangeRequestEvent>::AddListener<
      &GameParameterTable::OnGameParamChangeRequest>(this);
  Bus::Register(this, 0);
}

// Mirrors OnEnable: the registrations carry this object's pointer, so they have to go before the
// object does.
void GameParameterTable::OnDisable() {
  EB::EventBus<GameParamRequestEvent>::RemoveListener<&GameParameterTable::OnGameParamRequest>(
      this);
  EB::EventBus<GameParamChangeRequestEvent>::RemoveListener<
      &GameParameterTable::OnGameParamChangeRequest>(this);
  Bus::Remove(this);
}

bool GameParameterTable::SetValue(const std::string& paramName, const GameParameterValue& value) {
  auto it = byName_.find(paramName);
  if (it == byName_.end()) {
    Platform::Log::Error("Failed to set game parameter " + Quoted(paramName) + " to " +
                         Quoted(ValueText(value)) + ": the GameParameterTable on " +
                         Quoted(sceneObject().name()) +
                         " has no parameter of that name. Add it to the table's parameters.");
    return false;
  }
  GameParameter& p = parameters[it->second];
  // Kinds are matched, not converted: an int32_t sent to a decimal parameter is refused. The check
  // has to come before p.SetValue, which relies on it.
  if (!p.Accepts(value)) {
    Platform::Log::Error("Failed to set game parameter " + Quoted(paramName) + " to " +
                         Quoted(ValueText(value)) + " on " + Quoted(sceneObject().name()) +
                         ": the parameter is " + std::string(EnumName(p.parameterType)) +
                         ", the value " + ValueKindName(value) + ".");
    return false;
  }
  Platform::Log::Info("Set Game Parameter " + paramName + " to " + ValueText(value));
  // Stored before the announcement, so a listener that reads the parameter back gets the new
  // value. Old and new are not compared, so setting an equal value is announced as well.
  p.SetValue(value);
  if (p.isTracked) {
    EB::EventBus<GameParamChangedEvent>::Emit(this, GameParamChangedEvent(p.name, p.value));
  }
  return true;
}

GameParameterValue GameParameterTable::GetValue(const std::string& paramName,
                                                const GameParameterValue& defaultValue) const {
  auto it = byName_.find(paramName);
  if (it != byName_.end()) return parameters[it->second].value;
  Platform::Log::Info("Game Parameter table does not have value for " + paramName);
  return defaultValue;
}

// The pointer leads into the parameters array and is const, so changes still have to go through
// SetValue with its check and announcement.
const GameParameter* GameParameterTable::GetParameter(const std::string& paramName) const {
  auto it = byName_.find(paramName);
  return it == byName_.end() ? nullptr : &parameters[it->second];
}

void GameParameterTable::PrintAllParameters() const {
  for (size_t i : loaded_) {
    const GameParameter& p = parameters[i];
    Platform::Log::Info(p.name + ":" + ValueText(p.value));
  }
}

void GameParameterTable::OnGameParamRequest(Platform::Object*, const GameParamRequestEvent& e) {
  // An unknown name gives the callback an absent value instead of no call, so the asker can tell
  // that a table answered.
  GameParameterValue value = GetValue(e.parameterName, {});
  if (e.outFunction) e.outFunction(value);
}

// The result is dropped: the sender of a refused request finds the reason only in the log, while a
// tracked change comes back as GameParamChangedEvent.
void GameParameterTable::OnGameParamChangeRequest(Platform::Object*,
                                                  const GameParamChangeRequestEvent& e) {
  SetValue(e.parameterName, e.value);
}

}  // namespace Talvo::Hestor::Common::GameParameters
