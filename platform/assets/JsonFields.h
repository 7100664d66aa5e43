// Writing reflected fields back to JSON, in the form the loaders read: for dev inspectors,
// logs of records and checking that values survive a round trip.
#pragma once

#include <functional>

#include "platform/assets/Json.h"
#include "platform/assets/Visitor.h"

namespace Platform {

// How a reference is written. The default writes assets and templates as {"asset": path}
// and anything else (objects of a file, which have no path) as null; pass
// your own to name objects of a file by their ids.
using ReferenceWriter = std::function<Json(const Object& target)>;
Json DefaultReferenceJson(const Object& target);

Json WriteValue(const void* value, const FieldType& type, const ReferenceWriter& references = {});
// The fields that `reflect` lists, as one JSON object in declaration order.
Json WriteFields(const std::function<void(Visitor&)>& reflect,
                 const ReferenceWriter& references = {});

template <class T>
Json WriteFields(T& target, const ReferenceWriter& references = {}) {
  return WriteFields([&](Visitor& v) { target.Reflect(v); }, references);
}

}  // namespace Platform
