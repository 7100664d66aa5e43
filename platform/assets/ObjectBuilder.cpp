// Building a file's objects in two passes: first every object (in parent-first order) with
// its components or its template copy, then every field value, override and reference,
// once everything a reference may name exists.
#include "platform/assets/ObjectBuilder.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/app/Math.h"
#include "platform/assets/AssetPath.h"
#include "platform/assets/DidYouMean.h"
#include "platform/assets/FieldChecks.h"
#include "platform/assets/FieldReader.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneObject.h"

namespace Platform {

// Turns the parsed document of a scene or template file into live objects, driven by Build.
// ReadEntries records one Entry per array element, CreationOrder works out which can be placed,
// Create makes them and files those with an id in scope_, and ApplyFields fills in the values. An
// Entry carries the state between these stages, and its `failed` flag keeps a broken entry from
// being built. Errors do not stop the work: they collect in context_, whose path names the current
// spot, and the closing steps run only when none were counted.
struct ObjectBuilder::Entry {
  size_t index = 0;
  const JsonValue* json = nullptr;
  std::optional<int64_t> id;
  std::vector<int64_t> parent;  // empty for a root
  bool instance = false;
  SceneObject* object = nullptr;
  const ObjectTemplate* instanceOf = nullptr;
  bool failed = false;
  // A component that exists but has no field values yet. `index` is its position in the JSON list,
  // which differs from its position here once an item was rejected: if item 0 has an unknown type,
  // item 1 is stored first, with index 1.
  struct PendingComponent {
    Component* component;
    size_t index;
    std::string type;
  };
  std::vector<PendingComponent> components;
};

namespace {

// Reads 5 as {5} and [5, 2] as {5, 2}. Anything else, such as an empty list or one with a
// non-integer, returns false and leaves `out` empty, so callers never see half a path.
bool ReadIdPath(const JsonValue& value, std::vector<int64_t>& out) {
  out.clear();
  if (value.type() == JsonValue::Type::Integer) {
    out.push_back(value.Int());
    return true;
  }
  if (!value.IsArray() || value.empty()) return false;
  for (const JsonValue& id : value.elements()) {
    if (id.type() != JsonValue::Type::Integer) {
      out.clear();
      return false;
    }
    out.push_back(id.Int());
  }
  return true;
}

const std::initializer_list<std::string_view> kObjectKeys = {
    "id",     "name",     "tag",      "layer", "active",
    "parent", "position", "rotation", "scale", "components"};
// An instance has no `components` key, so such a list on it is reported as unknown; its components
// change through `overrides`.
const std::initializer_list<std::string_view> kInstanceKeys = {
    "id",     "template", "name",     "tag",   "layer",    "active",
    "parent", "position", "rotation", "scale", "overrides"};
// There is no `parent` here: an override changes an object of the copy but cannot move it
// elsewhere in the hierarchy.
const std::initializer_list<std::string_view> kOverrideKeys = {
    "object", "component", "fields",   "name",     "tag",
    "layer",  "active",    "position", "rotation", "scale"};

// The first match in the object's component order wins; null when there is none.
Component* FindComponent(SceneObject& object, const RegisteredType& type) {
  for (const auto& c : object.components())
    if (type.isInstance(*c)) return c.get();
  return nullptr;
}

}  // namespace

ObjectBuilder::ObjectBuilder(FileContext& context, ObjectTemplate* target)
    : context_(context), template_(target) {}

ObjectBuilder::~ObjectBuilder() = default;

void ObjectBuilder::Build(const JsonValue& document, std::vector<SceneObject*>& roots) {
  // Set before the first check, so that errors raised inside an object entry can be labelled with
  // its id and name.
  context_.document = &document;
  const char* fileKind = template_ ? "a template file" : "a scene file";
  if (!document.IsObject()) {
    context_.Error(std::string("expected ") + fileKind + ": an object with \"objects\", found " +
                   DescribeJson(document));
    return;
  }
  if (template_) {
    CheckKeys(context_, document, {"objects", "name"}, fileKind);
  } else {
    CheckKeys(context_, document, {"objects"}, fileKind);
  }
  if (const JsonValue* name = document.Find("name"); name && !name->IsString()) {
    auto at = context_.path.Push("name");
    context_.Error("expected a string, found " + DescribeJson(*name));
  }
  const JsonValue* objects = document.Find("objects");
  if (!objects) {
    context_.Error("expected \"objects\": a list of objects, found none");
    return;
  }
  {
    auto at = context_.path.Push("objects");
    if (!objects->IsArray()) {
      context_.Error("expected a list of objects, found " + DescribeJson(*objects));
      return;
    }
    ReadEntries(*objects);
  }

  size_t rootCount = 0;
  // Elements that are not JSON objects also have an empty parent. They are reported already and
  // left out here, or one stray number beside a proper root would bring a second error.
  for (const Entry& e : entries_) rootCount += e.parent.empty() && e.json->IsObject() ? 1 : 0;
  if (template_ && rootCount != 1) {
    auto at = context_.path.Push("objects");
    context_.Error("expected exactly one object without a parent (the template's root), found " +
                   std::to_string(rootCount));
  }

  for (size_t i : CreationOrder()) Create(entries_[i], roots);
  // The single root entry may have failed in Create, which leaves `roots` empty, so both counts
  // are tested. FillTemplateIds below starts from root_.
  if (template_ && rootCount == 1 && roots.size() == 1) template_->root_ = roots.front();

  ApplyFields();
  if (template_ && !context_.failed()) FillTemplateIds();
  if (!context_.failed()) NoteBuiltObjects();
}

// Every object made, with the entry it comes from: an entry's own object, and the objects
// of a template instance that are no entries of their own.
void ObjectBuilder::NoteBuiltObjects() {
  // An entry can be a child of another entry's object or of an object inside an instance. The set
  // stops the walk at such children, so each object is noted once, under its own entry's index and
  // not an ancestor's.
  std::unordered_set<const SceneObject*> entryObjects;
  for (const Entry& e : entries_)
    if (e.object) entryObjects.insert(e.object);
  for (const Entry& e : entries_) {
    if (!e.object) continue;
    std::vector<SceneObject*> stack{e.object};
    while (!stack.empty()) {
      SceneObject* object = stack.back();
      stack.pop_back();
      context_.loader->NoteBuilt(context_, e.index, *object);
      for (const auto& child : object->children())
        if (!entryObjects.count(child.get())) stack.push_back(child.get());
    }
  }
}

// Stores an Entry for broken elements too, so that entries_[i] always stands for /objects/i.
// Whether a parent exists is not checked yet, since it may come later in the file.
void ObjectBuilder::ReadEntries(const JsonValue& objects) {
  entries_.reserve(objects.size());
  std::unordered_map<int64_t, size_t> firstUse;
  for (size_t i = 0; i < objects.size(); ++i) {
    auto at = context_.path.Push(i);
    const JsonValue& json = objects[i];
    Entry entry;
    entry.index = i;
    entry.json = &json;
    if (!json.IsObject()) {
      context_.Error("expected an object, found " + DescribeJson(json));
      entry.failed = true;
      entries_.push_back(std::move(entry));
      continue;
    }
    entry.instance = json.Contains("template");
    CheckKeys(context_, json, entry.instance ? kInstanceKeys : kObjectKeys,
              entry.instance ? "a template instance" : "an object");
    if (const JsonValue* id = json.Find("id")) {
      auto key = context_.path.Push("id");
      std::vector<int64_t> one;
      // A bad or repeated id leaves entry.id empty, but the object is still built so that its
      // other errors show up. If entries 0 and 4 both use 7, the id stays with entry 0. The type
      // is tested first because ReadIdPath would also accept a list.
      if (id->type() != JsonValue::Type::Integer || !ReadIdPath(*id, one)) {
        context_.Error("expected an integer id, found " + DescribeJson(*id));
      } else if (auto [it, fresh] = firstUse.try_emplace(one.front(), i); !fresh) {
        context_.Error("expected an id that no other object of this file has, found " +
                       std::to_string(one.front()) + " (also the id of /objects/" +
                       std::to_string(it->second) + ")");
      } else {
        entry.id = one.front();
      }
    }
    // An explicit null means the same as no parent.
    if (const JsonValue* parent = json.Find("parent"); parent && !parent->IsNull()) {
      auto key = context_.path.Push("parent");
      if (!ReadIdPath(*parent, entry.parent)) {
        context_.Error(
            "expected the id of an object in this file or a list of ids into a "
            "template instance, found " +
            DescribeJson(*parent));
        entry.failed = true;
      }
    }
    entries_.push_back(std::move(entry));
  }
}

// Parents before children; siblings in file order. Entries that cannot be placed (a
// missing parent, a cycle of parents) are reported here and never built.
std::vector<size_t> ObjectBuilder::CreationOrder() {
  std::unordered_map<int64_t, size_t> byId;
  // No id is lost in this map, as ReadEntries gave a repeated one to its first user only.
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].id) byId.emplace(*entries_[i].id, i);

  std::vector<std::vector<size_t>> children(entries_.size());
  std::vector<size_t> roots;
  std::vector<bool> missingParent(entries_.size(), false);
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.parent.empty()) {
      roots.push_back(i);
      continue;
    }
    // The first id is enough for ordering: a parent of [5, 2] lies inside instance 5 and comes
    // into being together with it.
    auto it = byId.find(e.parent.front());
    if (it == byId.end()) {
      auto a = context_.path.Push("objects");
      auto b = context_.path.Push(e.index);
      auto c = context_.path.Push("parent");
      context_.Error("expected the id of an object in this file, found " +
                     std::to_string(e.parent.front()));
      // The entry joins neither `roots` nor `children`, so it never gets into `order`; the flag
      // tells the last loop that its error is already out.
      missingParent[i] = true;
      continue;
    }
    children[it->second].push_back(i);
  }

  std::vector<size_t> order;
  order.reserve(entries_.size());
  std::vector<bool> reached(entries_.size(), false);
  std::vector<size_t> stack;
  // Pushed backwards because the stack returns the last item first: roots 0 and 3 go on as 3, 0
  // and come off as 0, 3. Children are pushed the same way below.
  for (auto r = roots.rbegin(); r != roots.rend(); ++r) stack.push_back(*r);
  while (!stack.empty()) {
    size_t i = stack.back();
    stack.pop_back();
    if (reached[i]) continue;
    reached[i] = true;
    order.push_back(i);
    for (auto c = children[i].rbegin(); c != children[i].rend(); ++c) stack.push_back(*c);
  }

  // What is left hangs below a missing parent or is caught in a cycle. Only members of the cycle
  // get an error: if A's parent is B, and B and C are each other's parents, the walk from A never
  // returns to A and ends at `seen`, so A just fails while B and C are both reported.
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (reached[i] || missingParent[i]) continue;
    // Follow the parents: a missing one was reported already; coming back is a cycle.
    std::unordered_set<size_t> seen{i};
    size_t at = i;
    bool cycle = false;
    while (true) {
      const Entry& e = entries_[at];
      if (e.parent.empty() || missingParent[at]) break;
      auto it = byId.find(e.parent.front());
      if (it == byId.end()) break;
      at = it->second;
      if (at == i) {
        cycle = true;
        break;
      }
      if (!seen.insert(at).second) break;
    }
    Entry& e = entries_[i];
    e.failed = true;
    if (cycle) {
      auto a = context_.path.Push("objects");
      auto b = context_.path.Push(e.index);
      auto c = context_.path.Push("parent");
      context_.Error("expected a parent that is not the object itself or inside it, found " +
                     std::to_string(e.parent.front()));
    }
    // Lets later references to this id give up in Resolve without another error.
    if (e.id) scope_.ids[*e.id].failed = true;
  }
  return order;
}

// Serves both entries and overrides: an absent key leaves the object's present value alone, which
// is how a template copy keeps its own. Values are read into locals and set only on success, so a
// rejected one never reaches the object.
void ObjectBuilder::ReadProperties(const JsonValue& json, SceneObject& object) {
  FieldReader reader(context_);
  if (const JsonValue* v = json.Find("tag")) {
    auto at = context_.path.Push("tag");
    std::string tag;
    if (reader.ReadValue(*v, &tag, FieldTypeOf<std::string>())) object.SetTag(std::move(tag));
  }
  if (const JsonValue* v = json.Find("layer")) {
    auto at = context_.path.Push("layer");
    // The type test has to come first, because Int() is meaningful only for Integer values. 31
    // passes; 32 and -1 are errors.
    if (v->type() == JsonValue::Type::Integer && v->Int() >= 0 && v->Int() < 32) {
      object.SetLayer(static_cast<int>(v->Int()));
    } else {
      context_.Error("expected a layer from 0 to 31, found " + DescribeJson(*v));
    }
  }
  Transform& t = object.transform();
  if (const JsonValue* v = json.Find("position")) {
    auto at = context_.path.Push("position");
    Vector3 p{0, 0, 0};
    if (reader.ReadValue(*v, &p, FieldTypeOf<Vector3>())) t.SetLocalPosition(p);
  }
  if (const JsonValue* v = json.Find("rotation")) {
    auto at = context_.path.Push("rotation");
    Quaternion q = Math::Identity();
    if (reader.ReadValue(*v, &q, FieldTypeOf<Quaternion>())) t.SetLocalRotation(q);
  }
  if (const JsonValue* v = json.Find("scale")) {
    auto at = context_.path.Push("scale");
    Vector3 s{1, 1, 1};
    if (reader.ReadValue(*v, &s, FieldTypeOf<Vector3>())) t.SetLocalScale(s);
  }
  if (const JsonValue* v = json.Find("active")) {
    auto at = context_.path.Push("active");
    bool active = true;
    if (reader.ReadValue(*v, &active, FieldTypeOf<bool>())) object.SetActive(active);
  }
}

// Relies on CreationOrder, so that the parent has been tried before its children. Each early
// return marks the id as failed in scope_, which lets children and later references fail quietly
// instead of repeating the cause.
void ObjectBuilder::Create(Entry& entry, std::vector<SceneObject*>& roots) {
  if (entry.failed) {
    if (entry.id) scope_.ids[*entry.id].failed = true;
    return;
  }
  const JsonValue& json = *entry.json;
  auto a = context_.path.Push("objects");
  auto b = context_.path.Push(entry.index);

  SceneObject* parent = nullptr;
  if (!entry.parent.empty()) {
    auto c = context_.path.Push("parent");
    parent = scope_.Resolve(*json.Find("parent"), context_);
    if (!parent) {
      entry.failed = true;
      if (entry.id) scope_.ids[*entry.id].failed = true;
      return;
    }
  }
  Transform* parentTransform = parent ? &parent->transform() : nullptr;

  std::string name = "New Object";
  // Tells a name from the file apart from the default above, so that an unnamed instance keeps the
  // name it was instantiated with.
  bool hasName = false;
  if (const JsonValue* v = json.Find("name")) {
    auto c = context_.path.Push("name");
    FieldReader reader(context_);
    hasName = reader.ReadValue(*v, &name, FieldTypeOf<std::string>());
  }

  if (entry.instance) {
    auto c = context_.path.Push("template");
    const JsonValue& path = *json.Find("template");
    std::string reason;
    std::optional<std::string> normalized;
    // Only the first failing check reports, and the template is loaded last, once its path has
    // proved usable. Passing true says that the template is copied in, which makes a cycle of
    // templates an error.
    if (!path.IsString()) {
      context_.Error("expected the path of a template file, found " + DescribeJson(path));
    } else if (!(normalized = NormalizeAssetPath(path.String(), reason))) {
      context_.Error("expected a path inside the assets folder, found " + DescribeJson(path) +
                     " (" + reason + ")");
    } else if (KindOfAssetPath(*normalized) != AssetKind::Template) {
      context_.Error("expected the path of a template file (.template.json), found " +
                     DescribeJson(path));
    } else if (const ObjectTemplate* t =
                   context_.loader->LoadTemplateFrom(*normalized, context_, true)) {
      entry.instanceOf = t;
      entry.object = &Runtime::Current().Instantiate(t->root(), parentTransform, false);
    }
    // No message is added here: the checks above gave theirs, and LoadTemplateFrom reports to the
    // context it is handed.
    if (!entry.object) {
      entry.failed = true;
      if (entry.id) scope_.ids[*entry.id].failed = true;
      return;
    }
    if (hasName) entry.object->SetName(name);
  } else {
    entry.object = &SceneObject::Create(name, parentTransform);
  }
  if (!parent) roots.push_back(entry.object);
  ReadProperties(json, *entry.object);
  // instanceOf stays null for a plain object, and that is how Resolve knows to refuse a longer id
  // path through it.
  if (entry.id) scope_.ids[*entry.id] = {entry.object, entry.instanceOf, false};
  if (!entry.instance) CreateComponents(entry);
}

// Only adds the components; their fields wait for ApplyFields, because they may refer to objects
// that later entries create. A rejected item is reported and skipped without failing the object or
// the other items.
void ObjectBuilder::CreateComponents(Entry& entry) {
  const JsonValue* components = entry.json->Find("components");
  if (!components) return;
  auto at = context_.path.Push("components");
  if (!components->IsArray()) {
    context_.Error("expected a list of components, found " + DescribeJson(*components));
    return;
  }
  TypeRegistry& registry = TypeRegistry::Instance();
  for (size_t k = 0; k < components->size(); ++k) {
    auto c = context_.path.Push(k);
    const JsonValue& json = (*components)[k];
    if (!json.IsObject()) {
      context_.Error("expected a component: an object with a \"type\", found " +
                     DescribeJson(json));
      continue;
    }
    const JsonValue* type = json.Find("type");
    if (!type) {
      context_.Error("expected a \"type\" naming a registered component type, found none");
      continue;
    }
    // Stays pushed until the end of the iteration, so the remaining errors about this item all
    // point at its type.
    auto t = context_.path.Push("type");
    if (!type->IsString()) {
      context_.Error("expected the name of a registered component type, found " +
                     DescribeJson(*type));
      continue;
    }
    const std::string typeName(type->String());
    const TypeRegistry::Lookup lookup = registry.Resolve(typeName);
    const RegisteredType* registered = lookup.type;
    if (!registered) {
      context_.Error(
          registry.DescribeFailure(typeName, lookup, TypeCategory::Component, "component type"));
      continue;
    }
    if (registered->category != TypeCategory::Component) {
      context_.Error("expected a component type, found " + DescribeJson(*type) +
                     ", a data asset type");
      continue;
    }
    if (!registered->addTo) {
      context_.Error("expected a component type that can be created, found " + DescribeJson(*type) +
                     ", an abstract type");
      continue;
    }
    Component& component = registered->addTo(*entry.object);
    entry.components.push_back({&component, k, registered->name});
  }
}

// Must follow Create for all entries, since references may point forwards or backwards in the
// file. scope_ is lent to the context for this pass only and taken back at the end, so the context
// keeps no pointer into the builder.
void ObjectBuilder::ApplyFields() {
  context_.objects = &scope_;
  FieldReader reader(context_);
  for (Entry& entry : entries_) {
    if (entry.failed || !entry.object) continue;
    auto a = context_.path.Push("objects");
    auto b = context_.path.Push(entry.index);
    if (entry.instance) {
      ApplyOverrides(entry);
      continue;
    }
    if (entry.components.empty()) continue;
    auto c = context_.path.Push("components");
    const JsonValue& list = *entry.json->Find("components");
    for (const auto& pending : entry.components) {
      auto d = context_.path.Push(pending.index);
      const JsonValue& json = list[pending.index];
      // Applied through SetEnabled and not through Reflect, so it is read apart from the fields.
      if (const JsonValue* enabled = json.Find("enabled")) {
        auto e = context_.path.Push("enabled");
        bool on = true;
        if (reader.ReadValue(*enabled, &on, FieldTypeOf<bool>())) pending.component->SetEnabled(on);
      }
      Component* component = pending.component;
      // The later checks run only while this component's fields have added no error, so one
      // misread value does not bring complaints that merely follow from it. A bad `enabled` was
      // counted earlier and does not hold them back.
      const size_t before = context_.errorCount;
      reader.ReadFields(json, pending.type, [component](Visitor& v) { component->Reflect(v); },
                        {"type", "enabled"});
      if (context_.errorCount == before)
        CheckRequiredFields(context_, [component](Visitor& v) { component->Reflect(v); });
      if (context_.errorCount == before) ValidateObjectData(context_, *component);
    }
  }
  context_.objects = nullptr;
}

// Overrides apply in file order, so when two set the same value on the same object, the later one
// stands.
void ObjectBuilder::ApplyOverrides(Entry& entry) {
  const JsonValue* overrides = entry.json->Find("overrides");
  if (!overrides) return;
  auto at = context_.path.Push("overrides");
  if (!overrides->IsArray()) {
    context_.Error("expected a list of overrides, found " + DescribeJson(*overrides));
    return;
  }
  // Never null here: Create fails an instance whose template did not load, and ApplyFields skips
  // failed entries.
  const ObjectTemplate& source = *entry.instanceOf;
  FieldReader reader(context_);
  for (size_t k = 0; k < overrides->size(); ++k) {
    auto o = context_.path.Push(k);
    const JsonValue& json = (*overrides)[k];
    if (!json.IsObject()) {
      context_.Error("expected an override: an object naming what it changes, found " +
                     DescribeJson(json));
      continue;
    }
    CheckKeys(context_, json, kOverrideKeys, "an override");
    // Without an `object` key the override applies to the root of the copy.
    SceneObject* target = entry.object;
    if (const JsonValue* object = json.Find("object")) {
      auto p = context_.path.Push("object");
      std::vector<int64_t> ids;
      // The ids are those of the template's file, while entry.object makes the search end in this
      // copy. Unreadable and unknown ids share one message.
      target = ReadIdPath(*object, ids) ? source.Find(ids, entry.object) : nullptr;
      if (!target) {
        context_.Error("expected the id of an object in '" + source.path() + "', found " +
                       DescribeJson(*object));
        continue;
      }
    }
    if (const JsonValue* name = json.Find("name")) {
      auto p = context_.path.Push("name");
      std::string text;
      if (reader.ReadValue(*name, &text, FieldTypeOf<std::string>()))
        target->SetName(std::move(text));
    }
    ReadProperties(json, *target);

    const JsonValue* component = json.Find("component");
    const JsonValue* fields = json.Find("fields");
    // Name and properties are already applied, so an override without a component is complete,
    // unless it has fields that belong to nothing.
    if (!component) {
      if (fields) {
        auto p = context_.path.Push("fields");
        context_.Error("expected a \"component\" to set these fields on, found none");
      }
      continue;
    }
    Component* c = nullptr;
    {
      auto p = context_.path.Push("component");
      const TypeRegistry& registry = TypeRegistry::Instance();
      TypeRegistry::Lookup lookup;
      if (component->IsString()) lookup = registry.Resolve(component->String());
      // Other failures (not a string, an unknown name, a type that is no component or is absent
      // from this object) leave `c` null and share the message below, which can suggest a
      // component the object does have.
      if (!lookup.candidates.empty()) {
        context_.Error(registry.DescribeFailure(component->String(), lookup,
                                                TypeCategory::Component, "component type"));
        continue;
      }
      const RegisteredType* type = lookup.type;
      if (type && type->category == TypeCategory::Component) c = FindComponent(*target, *type);
      if (!c) {
        std::vector<std::string> names;
        for (const auto& existing : target->components())
          names.emplace_back(existing->GetTypeName());
        std::string hint;
        if (component->IsString())
          hint = DidYouMean(component->String(), std::vector<std::string_view>(names.begin(), names.end()));
        context_.Error("expected the type of a component of " + QuoteJson(target->name()) +
                       ", found " + DescribeJson(*component) + hint);
        continue;
      }
    }
    // Tested only after the look-up, so a wrong component name is reported even when there are no
    // fields to set.
    if (!fields) continue;
    auto p = context_.path.Push("fields");
    if (!fields->IsObject()) {
      context_.Error("expected an object of field values, found " + DescribeJson(*fields));
      continue;
    }
    const size_t before = context_.errorCount;
    // `component` is known to be a string by now, since `c` is found only through a resolved name.
    reader.ReadFields(*fields, component->String(), [c](Visitor& v) { c->Reflect(v); });
    if (context_.errorCount == before)
      CheckRequiredFields(context_, [c](Visitor& v) { c->Reflect(v); });
    if (context_.errorCount == before) ValidateObjectData(context_, *c);
  }
}

// Records for each id the child indexes that lead from the root to its object. The root gets {},
// and the first child of its second child gets {1, 0}. Indexes, unlike pointers, can be followed
// in a copy of the template as well.
void ObjectBuilder::FillTemplateIds() {
  SceneObject* root = template_->root_.get();
  if (!root) return;
  std::unordered_map<const SceneObject*, std::vector<uint32_t>> paths;
  std::vector<std::pair<const SceneObject*, std::vector<uint32_t>>> stack{{root, {}}};
  while (!stack.empty()) {
    auto [object, path] = std::move(stack.back());
    stack.pop_back();
    const auto& children = object->children();
    for (size_t i = 0; i < children.size(); ++i) {
      std::vector<uint32_t> child = path;
      child.push_back(static_cast<uint32_t>(i));
      stack.emplace_back(children[i].get(), std::move(child));
    }
    // Has to come after the loop, because the children's paths are copied from `path` and this
    // moves it away.
    paths.emplace(object, std::move(path));
  }
  // Objects that came with a nested instance have no entry and so no id here; the template stored
  // beside the instance's path is the way to them.
  for (const Entry& entry : entries_) {
    if (!entry.id || !entry.object) continue;
    auto it = paths.find(entry.object);
    if (it == paths.end()) continue;
    template_->ids_[*entry.id] = {it->second, entry.instanceOf};
  }
}

}  // namespace Platform
