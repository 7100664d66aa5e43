// Formatted type names: simple names, generic arguments, nesting, and names that must
// not leak from a base class into its subclasses.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/InterfaceBus/InterfaceBus.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeName.h"
#include "core/StateMachine/StateMachine.h"
#include "core/Utility/Extensions.h"
#include "core/Utility/Utils.h"

using Talvo::Hestor::Common::Utility::Extensions;
using Talvo::Hestor::Common::Utility::Utils;

namespace Game {
struct LevelStartEvent {
  PLATFORM_TYPE_NAME(LevelStartEvent)
};
template <class TEvent>
class EventListener {
  // In a class template the macro gives only the bare name. The arguments are added by the
  // formatter, as in "EventListener<LevelStartEvent>".
  PLATFORM_TYPE_NAME(EventListener)
};
template <class TDatabase, class TLevel>
class LevelDatabase {
  PLATFORM_TYPE_NAME(LevelDatabase)
};
// This type has no macro, so the formatter has to take its name from the C++ type itself.
struct TemplateLevel {};
// It inherits from a named template and takes part in its own base's arguments. The expected text
// is "TemplateLevelDatabase"; the base's macro must not turn it into "LevelDatabase".
class TemplateLevelDatabase : public LevelDatabase<TemplateLevelDatabase, TemplateLevel> {};
// Names itself: the macro's name wins over the class's own spelling.
class StartListener : public EventListener<LevelStartEvent> {
  PLATFORM_TYPE_NAME(StartListener)
};
}  // namespace Game

namespace {

using namespace Game;

TEST(FormattedName, FollowsTheSimpleNameAndGenericArgumentRule) {
  struct Case {
    std::string actual;
    std::string expected;
  };
  // Standard types appear under their .NET names: vector as List, unordered_map as Dictionary, map
  // as SortedDictionary, int32_t as Int32, float as Single. The mapping also applies inside
  // arguments, so a map from string to a vector of int32_t reads "Dictionary<String,
  // List<Int32>>". Ref, const and pointers leave no trace: a vector of Ref<StateMachine> is
  // "List<StateMachine>".
  const Case cases[] = {
      {Utils::GetFormattedName<LevelStartEvent>(), "LevelStartEvent"},
      {Utils::GetFormattedName<EventListener<LevelStartEvent>>(), "EventListener<LevelStartEvent>"},
      {Utils::GetFormattedName<std::vector<EventListener<LevelStartEvent>>>(),
       "List<EventListener<LevelStartEvent>>"},
      {Utils::GetFormattedName<LevelDatabase<TemplateLevelDatabase, TemplateLevel>>(),
       "LevelDatabase<TemplateLevelDatabase, TemplateLevel>"},
      {Utils::GetFormattedName<TemplateLevelDatabase>(), "TemplateLevelDatabase"},
      {Utils::GetFormattedName<StartListener>(), "StartListener"},
      {Utils::GetFormattedName<std::unordered_map<std::string, std::vector<int32_t>>>(),
       "Dictionary<String, List<Int32>>"},
      {Utils::GetFormattedName<std::map<int64_t, float>>(), "SortedDictionary<Int64, Single>"},
      {Utils::GetFormattedName<
           Talvo::Hestor::Common::InterfaceBus::InterfaceBus<Platform::Transform>>(),
       "InterfaceBus<Transform>"},
      {Utils::GetFormattedName<
           std::vector<Platform::Ref<Talvo::Hestor::StateMachine::StateMachine>>>(),
       "List<StateMachine>"},
      {Utils::GetFormattedName<const EventListener<Platform::Vector3>*>(),
       "EventListener<Vector3>"},
      {Utils::GetFormattedName<bool>(), "Boolean"},
      {Utils::GetFormattedName<double>(), "Double"},
      {Utils::GetFormattedName<uint8_t>(), "Byte"},
  };
  // Actual and expected are both strings, so a failure prints the two texts, and those are enough
  // to tell which row it was.
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(FormattedName, OfAnEngineObjectIsItsConcreteClass) {
  Talvo::Hestor::StateMachine::StateMachine machine;
  // Seen as a plain Object, the machine can give the right name only from its run-time type.
  const Platform::Object& asObject = machine;
  EXPECT_EQ(Extensions::GetFormattedName(asObject), "StateMachine");
  // type_identity carries a type without an object of it, so a type can be named through the same
  // function.
  EXPECT_EQ(Extensions::GetFormattedName(std::type_identity<EventListener<TemplateLevel>>{}),
            "EventListener<TemplateLevel>");
}

// The closed ancestor is found at compile time, also through two levels of classes.
class LateListener : public StartListener {};
// The search passes LateListener and StartListener, neither of which is an instance of the
// template, and ends at EventListener<LevelStartEvent>. The result is the base with its arguments
// filled in.
static_assert(std::is_same_v<Extensions::ClosedGenericAncestorType<LateListener, EventListener>,
                             EventListener<LevelStartEvent>>);
// The same search has to accept a template with two parameters, and a class that is itself one of
// the arguments.
static_assert(
    std::is_same_v<Extensions::ClosedGenericAncestorType<TemplateLevelDatabase, LevelDatabase>,
                   LevelDatabase<TemplateLevelDatabase, TemplateLevel>>);
// A type that is itself an instance of the template counts as its own ancestor, so callers need no
// separate case for it.
static_assert(Extensions::TryGetClosedGenericAncestorType<EventListener<int>, EventListener>());
// With no matching base the query answers false and still compiles, so it can be used to choose
// between branches at compile time.
static_assert(!Extensions::TryGetClosedGenericAncestorType<LevelStartEvent, EventListener>());

}  // namespace

namespace Game {
// Engine objects named with the same macro as the plain types above.
class NamedPart : public Platform::Component {
  PLATFORM_TYPE_NAME(NamedPart)
};
// It has no name of its own and takes over "NamedPart", because the class that used the macro is
// not a template.
class UnnamedPart : public NamedPart {};
template <class T>
class GenericPart : public Platform::Component {
  PLATFORM_TYPE_NAME(GenericPart)
};
// It is unnamed like UnnamedPart, but its base is an instance of a template, so it is reported as
// "ConcretePart" and not as "GenericPart".
class ConcretePart : public GenericPart<ConcretePart> {};
}  // namespace Game

namespace {

using namespace Game;

// A plain engine object's name passes to unnamed subclasses; a class template's name is
// only its display name, so its instances and their subclasses keep their own C++ name.
TEST(FormattedName, RuntimeNamesFollowWhoNamedTheClass) {
  struct Case {
    std::string actual;
    std::string expected;
  };
  UnnamedPart unnamed;
  ConcretePart concrete;
  GenericPart<int> generic;
  // The references to Object make GetTypeName answer for the run-time type, while the TypeNameOf
  // rows ask about a type with no object at hand. Both ways must agree.
  const Platform::Object& unnamedObject = unnamed;
  const Platform::Object& concreteObject = concrete;
  // GenericPart<int> has two texts on purpose: the engine's type name keeps the C++ spelling
  // "GenericPart<int>", while the formatted name uses the display spelling "GenericPart<Int32>".
  const Case cases[] = {
      {std::string(unnamedObject.GetTypeName()), "NamedPart"},
      {std::string(Platform::TypeNameOf<UnnamedPart>()), "NamedPart"},
      {std::string(concreteObject.GetTypeName()), "ConcretePart"},
      {std::string(Platform::TypeNameOf<ConcretePart>()), "ConcretePart"},
      {std::string(generic.GetTypeName()), "GenericPart<int>"},
      {Utils::GetFormattedName<GenericPart<int>>(), "GenericPart<Int32>"},
      {Utils::GetFormattedName<ConcretePart>(), "ConcretePart"},
      {std::string(Platform::TypeNameOf<LevelStartEvent>()), "LevelStartEvent"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

}  // namespace
