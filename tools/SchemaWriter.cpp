// Walks each registered type's reflection (a default instance, as the type table does)
// and turns every field into its JSON Schema.
#include "tools/SchemaWriter.h"

#include <fstream>
#include <set>
#include <vector>

#include "platform/assets/Json.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

namespace Tools {
namespace {

using namespace Platform;
using Schema = Platform::Json;

// The schemas depend on unevaluatedProperties, which older drafts such as draft 7 don't know and
// would ignore, letting misspelt fields pass.
const char* kDraft = "https://json-schema.org/draft/2020-12/schema";

// Equal lower and upper limits fix the length: Numbers(3) takes [1, 2, 3] and refuses [1, 2].
Schema Numbers(size_t count) {
  return {{"type", "array"},
          {"items", {{"type", "number"}}},
          {"minItems", count},
          {"maxItems", count}};
}

// Each pattern also takes the empty string, so a path field may be left blank; a caller that needs
// a path adds minLength 1. The endings are case-sensitive: "hit.ogg" passes, "hit.OGG" doesn't.
// Kind None takes any text.
Schema PathOfKind(AssetFileKind kind) {
  switch (kind) {
    case AssetFileKind::AudioClip:
      return {{"type", "string"}, {"pattern", "^$|\\.(wav|ogg|mp3)$"}};
    case AssetFileKind::Texture:
      return {{"type", "string"}, {"pattern", "^$|\\.(png|jpg|jpeg)$"}};
    case AssetFileKind::Template:
      return {{"type", "string"}, {"pattern", "^$|\\.template\\.json$"}};
    case AssetFileKind::Scene:
      return {{"type", "string"}, {"pattern", "^$|\\.scene\\.json$"}};
    case AssetFileKind::None:
      break;
  }
  return {{"type", "string"}};
}

// Takes one id, such as 12, or a path of ids, such as [12, 3]; an empty path is refused.
Schema IdPath() {
  return {{"anyOf",
           {{{"type", "integer"}},
            {{"type", "array"}, {"items", {{"type", "integer"}}}, {"minItems", 1}}}}};
}

// Declared early because the two classes call each other: FieldSchemas asks the builder for the
// schema of each field, and the builder makes a new FieldSchemas for each record it meets.
class SchemaBuilder;

// The fields of one type or record as schema properties.
class FieldSchemas final : public Visitor {
 public:
  explicit FieldSchemas(SchemaBuilder& builder) : builder_(builder) {}
  Schema properties = Schema::object();
  std::vector<std::string> required;
  // A field visited without options gets the default ones, so both visits end in the same code.
  void VisitField(std::string_view name, void* value, const FieldType& type) override {
    VisitFieldWith(name, value, type, {});
  }
  void VisitFieldWith(std::string_view name, void*, const FieldType& type,
                      const FieldOptions& options) override;

 private:
  // Shared by reference, so records found at any depth land in one set of definitions. The builder
  // must outlive this visitor.
  SchemaBuilder& builder_;
};

// Turns field types into schemas and gathers the definitions they refer to. One builder serves a
// whole run, so a record used by many types is described once.
class SchemaBuilder {
 public:
  // Becomes the "$defs" of the written files. Records are added here while fields are visited;
  // MakeSchemas adds the entries for types, objects and overrides.
  Schema defs = Schema::object();

  // Calls itself for the elements of lists and maps, while records end in a reference, which keeps
  // the result finite even for types that contain themselves.
  Schema Value(const FieldType& type, const FieldOptions& options) {
    switch (type.kind()) {
      case FieldKind::Bool:
        return {{"type", "boolean"}};
      case FieldKind::Int32:
        return {{"type", "integer"}, {"minimum", INT32_MIN}, {"maximum", INT32_MAX}};
      case FieldKind::Float:
      case FieldKind::Double:
        return {{"type", "number"}};
      case FieldKind::String: {
        Schema s = PathOfKind(options.file);
        if (!options.oneOf.empty()) {
          Schema names = Schema::array();
          for (std::string_view n : options.oneOf) names.push_back(std::string(n));
          s["enum"] = names;
        }
        // Refuses "" for a required text, but the key itself may still be missing, because only
        // references are listed as required.
        if (options.required) s["minLength"] = 1;
        return s;
      }
      case FieldKind::Enum: {
        // Data may give the member's name or its number, so both go in the list: Off = 0 and On =
        // 1 give ["Off", "On", 0, 1].
        Schema names = Schema::array();
        for (const EnumMember& m : static_cast<const EnumFieldType&>(type).members())
          names.push_back(std::string(m.name));
        for (const EnumMember& m : static_cast<const EnumFieldType&>(type).members())
          names.push_back(m.value);
        return {{"enum", names}};
      }
      case FieldKind::Vector2:
        return Numbers(2);
      case FieldKind::Vector3:
        return Numbers(3);
      case FieldKind::Vector4:
        return Numbers(4);
      case FieldKind::Quaternion:
        // Either the four components or angles, as in {"euler": [0, 90, 0]}. Closing the object
        // makes a misspelt key an error.
        return {{"anyOf",
                 {Numbers(4),
                  {{"type", "object"},
                   {"properties", {{"euler", Numbers(3)}}},
                   {"required", {"euler"}},
                   {"additionalProperties", false}}}}};
      case FieldKind::Color:
        // A "#" with six or eight hex digits, or an array of three or four numbers, so the fourth
        // channel may be left out in both forms.
        return {{"anyOf",
                 {{{"type", "string"}, {"pattern", "^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"}},
                  {{"type", "array"},
                   {"items", {{"type", "number"}}},
                   {"minItems", 3},
                   {"maxItems", 4}}}}};
      case FieldKind::Array:
      case FieldKind::List: {
        const auto& seq = static_cast<const SequenceFieldType&>(type);
        // The list's options pass on to its elements, so a list of audio clips has the file ending
        // of each path checked, and a list of required references refuses null elements.
        FieldOptions element = options;
        element.leaveOutFailed = false;
        Schema s = {{"type", "array"}, {"items", Value(seq.element(), element)}};
        // A fixed size of 0 leaves the length open; a size of 3 demands exactly three elements.
        if (seq.fixedSize()) {
          s["minItems"] = seq.fixedSize();
          s["maxItems"] = seq.fixedSize();
        }
        return s;
      }
      case FieldKind::Map:
        // Keys are free, but each value must fit the element type.
        return {{"type", "object"},
                {"additionalProperties",
                 Value(static_cast<const MapFieldType&>(type).element(), options)}};
      case FieldKind::Record:
        return {{"$ref", "#/$defs/record/" + Record(static_cast<const RecordFieldType&>(type))}};
      case FieldKind::Reference:
        return Reference(&static_cast<const ReferenceFieldType&>(type), options);
      case FieldKind::Callbacks: {
        // The argument's schema is empty and so takes any value; whether it suits the method isn't
        // checked here.
        Schema call = {{"type", "object"},
                       {"properties",
                        {{"target", Reference(nullptr, {})},
                         {"method", {{"type", "string"}}},
                         {"argument", Schema::object()}}},
                       {"required", {"target", "method"}},
                       {"additionalProperties", false}};
        return {{"type", "array"}, {"items", call}};
      }
    }
    // Reached by a kind without a case above. An empty schema accepts everything, so such a field
    // is allowed but unchecked.
    return Schema::object();
  }

  // {"ref": ...} / {"asset": path of the right kind} / null.
  Schema Reference(const ReferenceFieldType* type, const FieldOptions& options) {
    // No type means any object, as for the target of a callback.
    const ReferenceTarget target = type ? type->target() : ReferenceTarget::AnyObject;
    Schema asset = {{"type", "string"}};
    if (target == ReferenceTarget::DataAsset) asset["pattern"] = "\\.asset\\.json$";
    if (target == ReferenceTarget::Template || target == ReferenceTarget::SceneObject)
      asset["pattern"] = "\\.template\\.json$";
    // An object or component can come from a template or a data asset, so either ending is
    // accepted.
    if (target == ReferenceTarget::AnyObject || target == ReferenceTarget::Component)
      asset["pattern"] = "\\.(template|asset)\\.json$";
    Schema byAsset = {{"type", "object"},
                      {"properties", {{"asset", asset}, {"component", {{"type", "string"}}}}},
                      {"required", {"asset"}},
                      {"additionalProperties", false}};
    // Data assets and templates are reached by file path alone: they get no "component" key and no
    // "ref" form.
    const bool assetsOnly =
        target == ReferenceTarget::DataAsset || target == ReferenceTarget::Template;
    if (assetsOnly) byAsset["properties"].erase("component");
    Schema options_ = Schema::array();
    // Null counts as "not set", so a required reference doesn't offer it.
    if (!options.required) options_.push_back({{"type", "null"}});
    options_.push_back(byAsset);
    if (!assetsOnly) {
      Schema byRef = {{"type", "object"},
                      {"properties", {{"ref", IdPath()}, {"component", {{"type", "string"}}}}},
                      {"required", {"ref"}},
                      {"additionalProperties", false}};
      // The id already names the object itself, so picking a component on it is refused.
      if (target == ReferenceTarget::SceneObject) byRef["properties"].erase("component");
      options_.push_back(byRef);
    }
    Schema s = {{"anyOf", options_}};
    // Only a hint for editors and readers: a reference to an object of the wrong type still passes
    // the schema.
    if (type) s["description"] = "a reference to " + std::string(type->targetName());
    return s;
  }

  // Returns the key under "record" and adds the definition on first use.
  std::string Record(const RecordFieldType& type) {
    const std::string name = type.Name();
    // The name is marked before the fields are visited. A record that holds a list of its own type
    // comes back here during the visit, finds the name taken and just refers to it; marking it
    // afterwards would recurse without end.
    if (done_.insert(name).second) {
      FieldSchemas fields(*this);
      // Reflection needs a live instance to walk, so a temporary one is made; its values are not
      // read here.
      FieldValue value(type);
      type.Reflect(value.get(), fields);
      Schema s = {{"type", "object"}, {"properties", fields.properties}, {"additionalProperties", false}};
      if (!fields.required.empty()) s["required"] = fields.required;
      defs["record"][name] = s;
    }
    return name;
  }

 private:
  // Includes records still being built, whose definitions are not in `defs` yet.
  std::set<std::string> done_;
};

void FieldSchemas::VisitFieldWith(std::string_view name, void*, const FieldType& type,
                                  const FieldOptions& options) {
  // A nested record collects its fields in a visitor of its own, so they don't mix with the ones
  // gathered here.
  Schema s = builder_.Value(type, options);
  properties[std::string(name)] = s;
  // A required reference must be given where the type is listed; a required text or a
  // list of references may stay out only where the loader allows it, so only references.
  if (options.required && type.kind() == FieldKind::Reference) required.emplace_back(name);
}

// The names data may write for a type: every trailing part of its qualified name (and the
// "::"-rooted one) that stands for it alone.
Schema NamesOf(const RegisteredType& type) {
  // For "A::B::Coin" the candidates are "::A::B::Coin", "A::B::Coin", "B::Coin" and "Coin". Each
  // is kept only if the registry resolves it to this very type, so a short name that leads
  // elsewhere is dropped. The types are compared by address, so the argument must be the
  // registry's own entry and not a copy.
  const TypeRegistry& registry = TypeRegistry::Instance();
  std::vector<std::string> candidates = {"::" + type.qualifiedName};
  std::string rest = type.qualifiedName;
  while (true) {
    candidates.push_back(rest);
    const size_t at = rest.find("::");
    if (at == std::string::npos) break;
    rest = rest.substr(at + 2);
  }
  Schema names = Schema::array();
  for (const std::string& n : candidates)
    if (registry.Resolve(n).type == &type) names.push_back(n);
  return names;
}

// The name lists become the enums of allowed type names; the cases are if/then pairs that tie each
// name to its type's fields.
struct TypeSchemas {
  Schema componentNames = Schema::array(), assetNames = Schema::array();
  Schema componentCases = Schema::array(), overrideCases = Schema::array(),
         assetCases = Schema::array();
};

}  // namespace

// Visits every registered type that can be created, then builds the object rules on top and
// returns the file texts by file name. Components need an object to sit on, so without a current
// runtime they are skipped and only data assets are described.
std::map<std::string, std::string> MakeSchemas() {
  Runtime* runtime = Runtime::TryCurrent();
  Scene scratch(0, "(schemas)", "", -1);
  Scene* previous = runtime ? runtime->buildingScene() : nullptr;
  // Puts the scratch scene in place of the scene being built while the holders are created, so
  // that scene is not the one they are made for.
  if (runtime) runtime->SetBuildingScene(&scratch);

  SchemaBuilder builder;
  TypeSchemas types;
  for (const RegisteredType* type : TypeRegistry::Instance().All()) {
    const bool component = type->category == TypeCategory::Component;
    if (component ? !type->addTo : !type->create) continue;  // abstract: never created
    FieldSchemas fields(builder);
    if (component && runtime) {
      SceneObject& holder = SceneObject::Create("(holder)");
      type->addTo(holder).Reflect(fields);
      // Each holder goes at once, so no two component types ever share an object.
      runtime->DestroyImmediate(&holder);
    } else if (!component) {
      type->create()->Reflect(fields);
    } else {
      continue;
    }
    // Keys the entry uses itself are never fields (an Image's "type" is not set from data).
    for (const char* reserved : component ? std::vector<const char*>{"type", "enabled"}
                                          : std::vector<const char*>{"type", "name"}) {
      // Left in, a field called "type" would put its own schema on the entry's type name as well,
      // since the entry joins both. It must leave the required list too, or the key would be
      // demanded for the wrong reason.
      fields.properties.erase(reserved);
      std::erase(fields.required, std::string(reserved));
    }
    const std::string key = type->qualifiedName;
    const Schema names = NamesOf(*type);
    // Holds the fields without the required ones, because overrides use this definition too and
    // may set just a few fields. The full entry below adds the requirement.
    builder.defs["fields"][key] = {{"properties", fields.properties}};
    // unevaluatedProperties also counts the fields matched through the "$ref".
    // additionalProperties would see only the keys listed right here and refuse all the type's own
    // fields.
    Schema entry = {{"type", "object"},
                    {"properties",
                     component ? Schema{{"type", {{"enum", names}}}, {"enabled", {{"type", "boolean"}}}}
                               : Schema{{"type", {{"enum", names}}}, {"name", {{"type", "string"}}}}},
                    {"allOf", {{{"$ref", "#/$defs/fields/" + key}}}},
                    {"unevaluatedProperties", false}};
    Schema required = {"type"};
    for (const std::string& r : fields.required) required.push_back(r);
    entry["required"] = required;
    (component ? builder.defs["component"] : builder.defs["asset"])[key] = entry;
    // "type" has to be required in the condition: a properties test passes when the key is absent,
    // so an entry without a type would otherwise match every case at once.
    const Schema when = {{"properties", {{"type", {{"enum", names}}}}}, {"required", {"type"}}};
    for (const auto& n : names) (component ? types.componentNames : types.assetNames).push_back(n);
    if (component) {
      types.componentCases.push_back(
          {{"if", when}, {"then", {{"$ref", "#/$defs/component/" + key}}}});
      // An override names its component under "component" instead of "type". Its "fields" may hold
      // any part of that component's fields, but no unknown name.
      types.overrideCases.push_back(
          {{"if", {{"properties", {{"component", {{"enum", names}}}}}, {"required", {"component"}}}},
           {"then",
            {{"properties",
              {{"fields", {{"$ref", "#/$defs/fields/" + key}, {"unevaluatedProperties", false}}}}}}}});
    } else {
      types.assetCases.push_back({{"if", when}, {"then", {{"$ref", "#/$defs/asset/" + key}}}});
    }
  }
  // Must happen before returning, since the scratch scene ends with this function and the runtime
  // would keep a pointer to it.
  if (runtime) runtime->SetBuildingScene(previous);

  // Objects of scenes and templates: plain objects with components, or template instances
  // with overrides.
  const Schema transform = {{"position", Numbers(3)},
                            {"rotation", builder.Value(FieldTypeOf<Quaternion>(), {})},
                            {"scale", Numbers(3)}};
  // The keys shared by plain objects and template instances; the transform's keys are merged in
  // below.
  Schema common = {{"id", {{"type", "integer"}}},
                   {"name", {{"type", "string"}}},
                   {"tag", {{"type", "string"}}},
                   {"layer", {{"type", "integer"}, {"minimum", 0}, {"maximum", 31}}},
                   {"active", {{"type", "boolean"}}},
                   {"parent", {{"anyOf", {IdPath(), {{"type", "null"}}}}}}};
  for (auto& [k, v] : transform.items()) common[k] = v;
  // The enum is what catches an unknown type name: no case would match it, and the conditions
  // alone would let the entry through.
  Schema component = {{"type", "object"},
                      {"properties", {{"type", {{"enum", types.componentNames}}}}},
                      {"required", {"type"}},
                      {"allOf", types.componentCases}};
  builder.defs["componentEntry"] = component;
  Schema overrideProps = {{"object", IdPath()},
                          {"component", {{"enum", types.componentNames}}},
                          {"fields", {{"type", "object"}}},
                          {"name", {{"type", "string"}}},
                          {"tag", {{"type", "string"}}},
                          {"layer", {{"type", "integer"}, {"minimum", 0}, {"maximum", 31}}},
                          {"active", {{"type", "boolean"}}}};
  for (auto& [k, v] : transform.items()) overrideProps[k] = v;
  // "component" stays optional, so an override can change just the object's name, tag, layer,
  // active state or transform.
  builder.defs["override"] = {{"type", "object"},
                              {"properties", overrideProps},
                              {"allOf", types.overrideCases},
                              {"unevaluatedProperties", false}};
  Schema plain = common;
  plain["components"] = {{"type", "array"}, {"items", {{"$ref", "#/$defs/componentEntry"}}}};
  Schema instance = common;
  instance["template"] = PathOfKind(AssetFileKind::Template);
  // The template pattern allows an empty path, but an instance must name its template.
  instance["template"]["minLength"] = 1;
  instance["overrides"] = {{"type", "array"}, {"items", {{"$ref", "#/$defs/override"}}}};
  // The mere presence of "template" picks the branch. Both branches are closed, so an instance
  // can't list "components" and a plain object can't list "overrides".
  builder.defs["object"] = {
      {"type", "object"},
      {"if", {{"required", {"template"}}}},
      {"then", {{"properties", instance}, {"additionalProperties", false}}},
      {"else", {{"properties", plain}, {"additionalProperties", false}}}};

  // Copies all the definitions into each file, because the "#/$defs/..." references are looked up
  // within the same file. It reads the builder when called, so it may be used only after the last
  // definition is added.
  auto file = [&](const std::string& id, const std::string& title, Schema body) {
    Schema s = {{"$schema", kDraft}, {"$id", id}, {"title", title}};
    for (auto& [k, v] : body.items()) s[k] = v;
    s["$defs"] = builder.defs;
    return s.dump(1) + "\n";
  };
  const Schema objects = {{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}};
  std::map<std::string, std::string> out;
  out["scene.schema.json"] =
      file("scene.schema.json", "A scene file (.scene.json)",
           {{"type", "object"},
            {"properties", {{"objects", objects}}},
            {"required", {"objects"}},
            {"additionalProperties", false}});
  out["template.schema.json"] =
      file("template.schema.json", "An object template or level (.template.json)",
           {{"type", "object"},
            {"properties", {{"objects", objects}, {"name", {{"type", "string"}}}}},
            {"required", {"objects"}},
            {"additionalProperties", false}});
  // Not closed at this level: the fields depend on the type, and the matching asset definition
  // refuses unknown ones.
  out["asset.schema.json"] =
      file("asset.schema.json", "A data asset (.asset.json)",
           {{"type", "object"},
            {"properties", {{"type", {{"enum", types.assetNames}}}}},
            {"required", {"type"}},
            {"allOf", types.assetCases}});
  // Built without the helper because it uses no shared definitions. A scene may be listed only
  // once.
  out["build.schema.json"] =
      Schema{{"$schema", kDraft},
             {"$id", "build.schema.json"},
             {"title", "The build list (build.json)"},
             {"type", "object"},
             {"properties",
              {{"scenes",
                {{"type", "array"},
                 {"items", PathOfKind(AssetFileKind::Scene)},
                 {"uniqueItems", true}}}}},
             {"required", {"scenes"}},
             {"additionalProperties", false}}
          .dump(1) +
      "\n";
  return out;
}

// Stops at the first failure, and files written before it stay in place. `error` may be null when
// the caller wants only the result.
bool WriteSchemas(const std::filesystem::path& folder, std::string* error) {
  std::error_code ec;
  // A folder that already exists is not an error, so the schemas can be written again over old
  // ones.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    if (error) *error = "Failed to create the folder '" + folder.string() + "': " + ec.message() + ".";
    return false;
  }
  for (const auto& [name, text] : MakeSchemas()) {
    // Binary mode keeps the line ends as "\n" on every platform, so the same types give the same
    // bytes.
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out << text;
    // Also catches a file that could not be opened, since writing to it leaves the stream in a
    // failed state.
    if (!out) {
      if (error) *error = "Failed to write '" + (folder / name).string() + "': the write failed.";
      return false;
    }
  }
  return true;
}

}  // namespace Tools
