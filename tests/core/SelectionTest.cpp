// Nearest and farthest selection over points and scene objects, and the fittest-element
// rule beneath it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/Utility/ComponentQueries.h"
#include "core/Utility/SelectionUtilities.h"
#include "tests/support/EngineFixture.h"

using Platform::SceneObject;
using Platform::Vector3;
using Talvo::Hestor::Common::Utility::ComponentQueries;
using Talvo::Hestor::Common::Utility::SelectionUtilities;

namespace {

// Checks selection by distance over points, scene objects and transforms, and the general rule
// that takes a score function and a comparison. Candidates at equal distance are settled in favour
// of the later one, and an empty sequence throws. Points need no engine, so the engine fixture is
// used just for the objects.
TEST(SelectClosestAndFarthest, PickByDistanceAndLetTheLastOfEqualsWin) {
  struct Case {
    std::vector<Vector3> points;
    Vector3 closest, farthest;
  };
  const Vector3 origin(0);
  // In the first case both points are at distance 1, so both queries give the second one. In the
  // next the distances are 3, 1 and 2.
  const Case cases[] = {
      {{{1, 0, 0}, {-1, 0, 0}}, {-1, 0, 0}, {-1, 0, 0}},
      {{{3, 0, 0}, {0, 1, 0}, {0, 0, -2}}, {0, 1, 0}, {3, 0, 0}},
      {{{0, 0, 5}}, {0, 0, 5}, {0, 0, 5}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ComponentQueries::SelectClosest(c.points, origin), c.closest);
    EXPECT_EQ(ComponentQueries::SelectFarthest(c.points, origin), c.farthest);
  }
  // From 5.5 the distances are 1.5 and 0.5, so 6 wins. Measured from the origin, 4 would.
  EXPECT_EQ(ComponentQueries::SelectClosest(std::vector<Vector3>{{4, 0, 0}, {6, 0, 0}},
                                            Vector3(5.5f, 0, 0)),
            Vector3(6, 0, 0));
}

TEST(SelectFittest, EmptySequenceFailsWithTheStandardMessage) {
  std::vector<int> empty;
  try {
    SelectionUtilities::SelectFittest(
        empty, [](int v) { return v; }, [](int a, int b) { return a < b; });
    ADD_FAILURE() << "no exception";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Sequence contains no elements");
  }
  EXPECT_THROW(ComponentQueries::SelectClosest(std::vector<Vector3>{}, Vector3(0)),
               std::out_of_range);
}

class SelectObjects : public Testing::EngineTest {};

TEST_F(SelectObjects, DestroyedObjectsArePassedOver) {
  SceneObject& near = SceneObject::Create("near");
  near.transform().SetPosition({1, 0, 0});
  SceneObject& far = SceneObject::Create("far");
  far.transform().SetPosition({9, 0, 0});
  SceneObject& gone = SceneObject::Create("gone");
  // The destroyed object stands between the others, so the scan has to step over it and carry on.
  std::vector<SceneObject*> objects = {&near, &gone, &far};
  Platform::DestroyImmediate(gone);  // its memory stays until the end of the frame

  EXPECT_EQ(ComponentQueries::SelectClosest(objects, Vector3(0)), &near);
  EXPECT_EQ(ComponentQueries::SelectFarthest(objects, Vector3(0)), &far);
  // Seen from x = 8, far is at distance 1 and near at 7. The winner comes first in the list, so it
  // does not owe its place to the rule for equals.
  std::vector<Platform::Transform*> transforms = {&far.transform(), &near.transform()};
  EXPECT_EQ(ComponentQueries::SelectClosest(transforms, Vector3(8, 0, 0)), &far.transform());
}

}  // namespace
