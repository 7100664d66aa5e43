// The game parameter table: what a parameter loads from its default text and the settings
// store, what a set stores and announces, the request events, and the caller and data
// errors that change nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/EventBus/EventBus.h"
#include "core/InterfaceBus/InterfaceBus.h"
#include "devtools/GameParameters/GameParameterTableTest.h"
#include "tests/devtools/DevToolsFixture.h"

using namespace DevToolsTesting;
using GP::GameParameter;
using GP::GameParameterTable;
using GP::GameParameterType;
using GP::GameParameterValue;
using Platform::LogLevel;
namespace EB = Talvo::Hestor::Common::EventBus;

namespace {

// Drives a GameParameterTable against the in-memory settings store and the event buses, then
// compares what it returns, stores, logs and announces. Listen subscribes OnChanged to the change
// events, and OnChanged turns each one into "name=value" text in `changes`. Param builds the
// entries that MakeTable hands to a table while its object is still inactive, so the table wakes
// with them in place. Order matters: the store is seeded before MakeTable, because that is when
// stored values are loaded, and Listen comes before the change whose event is expected.
class GameParametersTest : public DevToolsTest {
 protected:
  // Starts from a reset bus because the case loop calls this once per row; one change must end up
  // as one entry in `changes`.
  void Listen() {
    EB::EventBus<GP::GameParamChangedEvent>::ResetForTests();
    EB::EventBus<GP::GameParamChangedEvent>::AddListener({this, &GameParametersTest::OnChanged});
  }
  void OnChanged(Platform::Object*, const GP::GameParamChangedEvent& e) {
    changes.push_back(e.parameterName + "=" + GP::ValueText(e.value));
  }
  std::vector<std::string> changes;
};

// The defaults describe a saved, tracked integer, so a test spells out only the flags that matter
// to it.
GameParameter Param(std::string name, std::string defaultText,
                    GameParameterType type = GameParameterType::Integer, bool saved = true,
                    bool tracked = true) {
  GameParameter p;
  p.name = std::move(name);
  p.defaultValueString = std::move(defaultText);
  p.parameterType = type;
  p.isSaved = saved;
  p.isTracked = tracked;
  return p;
}

TEST_F(GameParametersTest, LoadSetStoreAndAnnounceByTheParametersFlags) {
  struct Case {
    const char* name;
    GameParameter parameter;
    // Empty leaves the key absent. The value is written with SetInt, so only Integer rows can use
    // it.
    std::optional<int32_t> storedBefore;
    GameParameterValue loads;
    GameParameterValue set;
    const char* storedAfter;  // text of the stored value after the set, null for untouched
    bool announced;
  };
  // In the unsaved row the store holds 7, yet the table loads the default 2. Setting 5 then
  // changes the table and is announced, while the store still reads 7. The untracked row is the
  // reverse: 4 reaches the store, but no event is sent. The decimal row has spaces around 1.5,
  // which the load must accept.
  const std::vector<Case> cases = {
      {"saved integer with a stored 7", Param("lives", "2"), 7, 7, 9, "9", true},
      {"saved integer with nothing stored", Param("lives", "2"), std::nullopt, 2, 3, "3", true},
      {"unsaved: the default at every start, the store untouched",
       Param("lives", "2", GameParameterType::Integer, false), 7, 2, 5, "7", true},
      {"untracked changes silently", Param("lives", "2", GameParameterType::Integer, true, false),
       std::nullopt, 2, 4, "4", false},
      {"decimal in the fixed culture", Param("speed", " 1.5 ", GameParameterType::Decimal),
       std::nullopt, 1.5f, 0.25f, "0.25", true},
      {"string", Param("cheatMenuLastVersion", "3.8.17", GameParameterType::String), std::nullopt,
       std::string("3.8.17"), std::string("0.1.0"), "0.1.0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Values saved by one row would otherwise be loaded by the next: the first row leaves "lives"
    // at 9, and the second expects the default 2.
    store().DeleteAll();
    changes.clear();
    Restart();
    // Removes the previous row's table, so the service lookup below can only find the table made
    // in this row.
    DestroyEverything();
    Listen();
    if (c.storedBefore) store().SetInt(c.parameter.name, *c.storedBefore);
    GameParameterTable& table = MakeTable({c.parameter});
    EXPECT_EQ(table.GetValue(c.parameter.name), c.loads);
    EXPECT_EQ(Talvo::Hestor::Common::InterfaceBus::InterfaceBus<GameParameterTable>::Get(), &table);

    EXPECT_TRUE(table.SetValue(c.parameter.name, c.set));
    EXPECT_EQ(table.GetValue(c.parameter.name), c.set);
    // Reads the store by the parameter's own type and turns the result into text for one common
    // comparison. The integer branch asks HasKey first, so a missing key shows as empty text and
    // cannot pass for a stored number.
    const std::string stored =
        c.parameter.parameterType == GameParameterType::Integer
            ? (store().HasKey(c.parameter.name) ? std::to_string(store().GetInt(c.parameter.name))
                                                : "")
        : c.parameter.parameterType == GameParameterType::Decimal
            ? GP::ValueText(store().GetFloat(c.parameter.name))
            : store().GetString(c.parameter.name);
    EXPECT_EQ(stored, c.storedAfter);
    EXPECT_TRUE(log->Contains(
        LogLevel::Info, "Set Game Parameter " + c.parameter.name + " to " + GP::ValueText(c.set)));
    // Comparing the whole list also shows that loading is silent: the listener was there before
    // MakeTable, yet only the set may leave an entry.
    EXPECT_EQ(changes, c.announced
                           ? std::vector<std::string>{c.parameter.name + "=" + GP::ValueText(c.set)}
                           : std::vector<std::string>{});
  }
}

TEST_F(GameParametersTest, MissingNamesReadTheCallersDefault) {
  Boot();
  GameParameterTable& table = MakeTable({Param("lives", "2")});
  // The caller's 1 is handed back, but the miss is still logged, and the GetParameter check below
  // shows that asking did not add an entry.
  EXPECT_EQ(table.GetValue("speed", 1), GameParameterValue(1));
  EXPECT_TRUE(log->Contains(LogLevel::Info, "Game Parameter table does not have value for speed"));
  EXPECT_EQ(table.GetParameter("speed"), nullptr);

  // Through the events: the answer arrives before the emit returns, absent for a missing name.
  std::vector<GameParameterValue> answers;
  // Captures `answers` by reference, so the requests must be answered while this test is running;
  // the comparison right after the emits relies on that.
  auto keep = [&answers](const GameParameterValue& v) { answers.push_back(v); };
  EB::EventBus<GP::GameParamRequestEvent>::Emit(nullptr, GP::GameParamRequestEvent("lives", keep));
  EB::EventBus<GP::GameParamRequestEvent>::Emit(nullptr, GP::GameParamRequestEvent("speed", keep));
  // The missing name is answered too, with the empty alternative, so a requester can tell "no such
  // parameter" from a real value.
  EXPECT_EQ(answers, (std::vector<GameParameterValue>{2, std::monostate{}}));

  // The bench component raises the integer by one through the request events.
  auto& bench = table.sceneObject().AddComponent<GP::GameParameterTableTest>();
  // The component finds its parameter by this name through the buses and holds no reference to the
  // table.
  bench.intParamNameForIncrement = "lives";
  bench.Increment();
  bench.Increment();
  // Two increments take the default 2 to 3 and then 4. The second must read the result of the
  // first, and the store has to follow because the parameter is saved.
  EXPECT_EQ(table.GetValue("lives"), GameParameterValue(4));
  EXPECT_EQ(store().GetInt("lives"), 4);
  EXPECT_TRUE(log->Contains(LogLevel::Info, "Game Parameter changed lives:4"));
}

TEST_F(GameParametersTest, CallerAndDataErrorsAreLoggedAndChangeNothing) {
  Boot();
  Listen();
  // Entry 1 has text that is no decimal and entry 2 repeats the name of entry 0. Entries 0 and 3
  // are sound and must stay usable, so one bad entry does not cost the whole table.
  GameParameterTable& table =
      MakeTable({Param("lives", "2"), Param("speed", "fast", GameParameterType::Decimal),
                 Param("lives", "5"), Param("name", "Ada", GameParameterType::String)});
  EXPECT_TRUE(log->Contains(
      LogLevel::Error,
      "Failed to load game parameter 'speed' on 'Parameters': GameParameterTable.parameters[1]"
      ".defaultValueString \"fast\" is not a Decimal; the parameter is left out of the table."));
  EXPECT_TRUE(log->Contains(
      LogLevel::Error,
      "Failed to load game parameter 'lives' on 'Parameters': GameParameterTable.parameters[2] "
      "repeats the name of parameters[0]; the later entry is left out."));
  // The first entry of a name wins: 2 from entry 0, not 5 from entry 2.
  EXPECT_EQ(table.GetValue("lives"), GameParameterValue(2));
  EXPECT_EQ(table.GetParameter("speed"), nullptr);

  // The type must match exactly: a decimal is refused for an integer parameter, not rounded to 1
  // or 2.
  EXPECT_FALSE(table.SetValue("lives", 1.5f));
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to set game parameter 'lives' to '1.5' on 'Parameters': the "
                            "parameter is Integer, the value Decimal."));
  // An empty value is no String either, so it cannot be used to clear a parameter.
  EXPECT_FALSE(table.SetValue("name", GameParameterValue{}));
  EXPECT_FALSE(table.SetValue("coins", 10));
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to set game parameter 'coins' to '10': the GameParameterTable "
                            "on 'Parameters' has no parameter of that name. Add it to the "
                            "table's parameters."));
  // The request event gives no result back, so a refused change shows only in the unchanged value
  // checked below.
  EB::EventBus<GP::GameParamChangeRequestEvent>::Emit(
      nullptr, GP::GameParamChangeRequestEvent("lives", std::string("x")));
  EXPECT_EQ(table.GetValue("lives"), GameParameterValue(2));
  EXPECT_EQ(table.GetValue("name"), GameParameterValue(std::string("Ada")));
  // Also shows that loading a default writes nothing: "lives" is a saved parameter, but its key
  // appears only after a successful set.
  EXPECT_FALSE(store().HasKey("lives"));
  EXPECT_FALSE(store().HasKey("coins"));
  EXPECT_TRUE(changes.empty());
}

}  // namespace
