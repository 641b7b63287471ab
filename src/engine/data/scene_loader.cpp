/*
 * Turns the text of a scene, with the files it includes, into one SceneAsset or a list of errors.
 * A Loader serves a single load: run() parses the main text, lets the read-ahead begin on the
 * files it names, then makes two passes. The first walks includes, resources, templates and scene,
 * appending nodes and components to the prototypes and noting where each node's JSON is. The
 * second returns to that JSON to load component fields, because a field may point at an entity or
 * template that stands later. Field readers call back into the Loader, which knows from current_
 * and currentDoc_ what is being read. One error is enough to withhold the asset.
 */
#include "engine/data/scene_loader.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>

#include "engine/data/content_file.h"
#include "engine/data/content_json.h"
#include "engine/data/internal/content_read_ahead.h"
#include "engine/data/registry.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxErrors = 50;
// The main file is depth 0 and includes are followed at depths 1 to 15, so at most 16 files stand
// in one chain.
constexpr int kMaxIncludeDepth = 16;
// Entities within entities, across included files: the readers recurse once per level.
constexpr int kMaxEntityNesting = 200;

// NodeSource and the read-ahead's list of includes point at JSON nodes inside `content`, so a Doc
// has to stay alive and in place until the second pass is over.
struct Doc {
  std::string label;
  fs::path dir;
  ContentDocument content;
  const JsonNode& root() const { return content.root(); }
};

// A node while loading: where its JSON is, for reading fields in the second pass.
struct NodeSource {
  const JsonNode* value = nullptr;
  std::string pointer;
  const Doc* doc = nullptr;
};

// Each node's children by name (parent -1: the roots), so that a reference is resolved by
// one look-up per name in its path. Nodes are added to it as the structure grows.
class ChildIndex {
 public:
  static constexpr int kNone = -1;
  static constexpr int kAmbiguous = -2;  // more than one child has the name

  // Takes in only the nodes added since the last call, so a node needs its final name and parent
  // before this sees it. A second child of the same name turns the entry into kAmbiguous, and a
  // third leaves it so; the index of the first is dropped on purpose, since a path must not
  // quietly pick one of several.
  void catchUp(const std::vector<EntityNode>& nodes) {
    for (; indexed_ < nodes.size(); ++indexed_) {
      auto [it, added] = children_.try_emplace({nodes[indexed_].parent, nodes[indexed_].name}, static_cast<int>(indexed_));
      if (!added) it->second = kAmbiguous;
    }
  }
  int find(int parent, std::string_view name) const {
    auto it = children_.find({parent, name});
    return it == children_.end() ? kNone : it->second;
  }

 private:
  struct KeyHash {
    // The parent takes part in the hash because the same few names recur under very many parents;
    // hashing the name alone would put all of those into one bucket.
    std::size_t operator()(const std::pair<int, std::string_view>& k) const {
      return std::hash<std::string_view>()(k.second) * 31u + std::hash<int>()(k.first);
    }
  };
  // The names are the asset's own (its name pool), which outlives the loader.
  std::unordered_map<std::pair<int, std::string_view>, int, KeyHash> children_;
  std::size_t indexed_ = 0;
};

// `sources` runs parallel to proto->nodes: sources[i] is where nodes[i] was read, so the two must
// grow together.
struct ProtoBuild {
  Prototype* proto = nullptr;
  bool isTemplate = false;
  std::vector<NodeSource> sources;
  ChildIndex children;
};

std::string sizeText(std::uintmax_t bytes) {
  // Rounds nothing, so a limit is always stated exactly: 67108864 gives "64 MB", while 1048577
  // gives "1048577 bytes".
  constexpr std::uintmax_t kMB = 1024 * 1024;
  return bytes % kMB == 0 ? std::to_string(bytes / kMB) + " MB" : std::to_string(bytes) + " bytes";
}

std::string entries(std::size_t n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }

// Appends "<list><index>" to a JSON pointer.
void appendElement(std::string& pointer, std::string_view list, std::size_t index) {
  // The largest 64-bit index, 18446744073709551615, has 20 digits, so the conversion cannot run
  // out of room; no terminator is needed because the length comes from the end pointer. With
  // "/scene/3", "/components/" and 2 the pointer becomes "/scene/3/components/2".
  char digits[20];
  const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
  pointer.append(list).append(digits, static_cast<std::size_t>(end - digits));
}

// "<pointer><list><index>", built in one allocation: every entity has one.
std::string element(const std::string& pointer, std::string_view list, std::size_t index) {
  std::string out;
  out.reserve(pointer.size() + list.size() + 20);
  out.append(pointer);
  appendElement(out, list, index);
  return out;
}

// The same file, however the includes spell its path (links, "..").
fs::path identityOf(const fs::path& file) {
  std::error_code error;
  // weakly_canonical resolves the part of the path that exists and tidies the rest, so a missing
  // file gets an identity too. If it fails, the path is only tidied as text ("a/../b.json" gives
  // "b.json") and links stay unresolved.
  fs::path real = fs::weakly_canonical(file, error);
  return error ? file.lexically_normal() : real;
}

class Loader final : public LoadContext {
 public:
  // The asset keeps plain pointers to the registry's component types and their fields, so the
  // registry must outlive the asset, and no field may be added to a type in use, as that could
  // move the others.
  Loader(const Registry& registry, const SceneLoadLimits& limits)
      : registry_(registry), limits_(limits), asset_(std::make_shared<SceneAsset>()) {}

  // `file`: where the text was read from, so that an include of it is known for what it is.
  SceneLoadResult run(std::string text, const std::string& label, const fs::path& baseDir,
                      const std::optional<fs::path>& file = std::nullopt) {
    asset_->file = label;
    if (file) chain_.emplace_back(identityOf(*file), label);
    const Doc* main = nullptr;
    if (text.size() > limits_.bytes) {
      errors_.push_back(label + ": the scene holds more than " + sizeText(limits_.bytes) + " of text");
    } else {
      bytesRead_ = text.size();
      main = parse(std::move(text), label, baseDir);
    }
    // Without a parsed main file scene_.proto stays null and templates_ stays empty, so the second
    // pass below finds nothing to do and only the error is returned.
    if (main) {
      const std::vector<const JsonNode*> refs = includeRefsOf(*main);
      readAhead_.startThreads(refs.size());  // if not yet, before the files' paths are worked out
      readAhead_.start(filesNamedBy(*main, refs), limits_.bytes);
      readTopLevel(*main, true, 0);
    }
    // Field values are read even after structure errors, so that one run reports them all.
    readAllFields();
    keepOnlyWhatIsUsed();
    SceneLoadResult r;
    r.errors = std::move(errors_);
    if (r.errors.empty()) r.asset = asset_;
    return r;
  }

  // A scene file usually includes others: the read-ahead's threads start now, before the
  // file is read (see ContentReadAhead).
  void expectIncludes() { readAhead_.startThreads(std::numeric_limits<std::size_t>::max()); }

  // ---- LoadContext ----
  void error(const JsonValue& where, const std::string& what) override {
    // The value knows its place in a file but not which file. Whoever calls a field or resource
    // reader must therefore set currentDoc_ first; with none set, the error carries the main
    // scene's label.
    report(currentDoc_, where.pointer(), what);
  }

  std::optional<AssetRef> entity(const JsonValue& path) override {
    if (!path.isString()) {
      error(path, "expected an entity path, got " + path.describe());
      return std::nullopt;
    }
    return resolve(path, path.asStringView());
  }

  std::optional<AssetRef> component(const JsonValue& path, std::type_index wanted) override {
    auto e = entity(path);
    if (!e) return std::nullopt;
    const auto components = protoOf(*e).componentsOf(static_cast<std::size_t>(e->node));
    // `k` counts within the node's own run of components, not within the prototype's whole list,
    // and typeAt() reads it the same way. Disabled components are candidates like the others.
    for (std::size_t k = 0; k < components.size(); ++k)
      if (components[k].type->is(wanted)) return AssetRef{e->space, e->node, static_cast<int>(k)};
    const ComponentType* t = registry_.find(wanted);
    error(path, "\"" + path.asString() + "\" has no " + (t ? t->name : std::string("component of the needed type")) +
                    " component");
    return std::nullopt;
  }

  std::optional<AssetRef> componentNamed(const JsonValue& path, const JsonValue& typeName) override {
    if (!typeName.isString()) {
      error(typeName, "expected a component type name, got " + typeName.describe());
      return std::nullopt;
    }
    const ComponentType* t = registry_.find(typeName.asString());
    if (!t) {
      error(typeName, "unknown component type \"" + typeName.asString() + "\"");
      return std::nullopt;
    }
    return component(path, t->type);
  }

  const ComponentType* typeAt(const AssetRef& r) override {
    // resolve() gives entity references the component index -1.
    if (r.component < 0) return nullptr;
    return protoOf(r).componentsOf(static_cast<std::size_t>(r.node))[static_cast<std::size_t>(r.component)].type;
  }

  std::optional<std::variant<const Prototype*, AssetRef>> templ(const JsonValue& name) override {
    if (!name.isString()) {
      error(name, "expected a template name (\"@Name\") or an entity path, got " + name.describe());
      return std::nullopt;
    }
    std::string s = name.asString();
    if (!s.empty() && s[0] == '@') {
      // "@Tree" looks up "Tree". The pointer stays good for as long as the asset does, because the
      // asset owns each template through a unique_ptr.
      if (const Prototype* p = asset_->findTemplate(s.substr(1))) return p;
      error(name, "no template named \"" + s.substr(1) + "\"");
      return std::nullopt;
    }
    auto e = entity(name);
    if (!e) return std::nullopt;
    return *e;
  }

  std::shared_ptr<const void> resource(const JsonValue& name, std::string_view section) override {
    if (!name.isString()) {
      error(name, "expected the name of an entry of \"" + std::string(section) + "\", got " + name.describe());
      return nullptr;
    }
    // The resources fill up during the first pass, so a resource reader that asks for another
    // entry finds it only if that one was read earlier: in an included file, an earlier section,
    // or earlier in the same section. Component fields are read in the second pass and see them
    // all.
    auto s = asset_->resources.find(section);
    if (s != asset_->resources.end()) {
      auto it = s->second.find(name.asString());
      if (it != s->second.end()) return it->second;
    }
    error(name, "no entry \"" + name.asString() + "\" in \"" + std::string(section) + "\"");
    return nullptr;
  }

 private:
  void report(const Doc* doc, const std::string& pointer, const std::string& what) {
    // After 50 errors the next one adds the closing line instead of itself, which makes the list
    // 51 long; from then on the line below turns everything away.
    if (errors_.size() == kMaxErrors) errors_.push_back("... more errors left out");
    if (errors_.size() > kMaxErrors) return;
    errors_.push_back((doc ? doc->label : asset_->file) + ": " + (pointer.empty() ? "/" : pointer) + ": " + what);
  }
  void report(const Doc& doc, const std::string& pointer, const std::string& what) { report(&doc, pointer, what); }

  const Doc* parse(std::string text, const std::string& label, const fs::path& dir) {
    ParsedFile parsed;
    parsed.problem = parseContentJson(std::move(text), parsed.content);
    return keep(std::move(parsed), label, dir);
  }

  const Doc* keep(ParsedFile parsed, const std::string& label, const fs::path& dir) {
    if (parsed.problem) {
      errors_.push_back(label + ": " + *parsed.problem);
      return nullptr;
    }
    auto doc = std::make_unique<Doc>();
    doc->label = label;
    doc->dir = dir;
    doc->content = std::move(parsed.content);
    // Docs are held by pointer so that their addresses, and those of the JSON nodes in them,
    // survive the growth of this list.
    docs_.push_back(std::move(doc));
    return docs_.back().get();
  }

  // Reads the file `ref` names (once per load, however often it is included) and hands it to
  // `use` while it stands in the chain of files being included.
  template <class Use>
  void followInclude(const Doc& from, const std::string& pointer, const JsonNode& ref, int depth, Use&& use) {
    if (stopped_) return;
    if (!ref.isString()) {
      report(from, pointer, "expected a file name to include");
      return;
    }
    if (depth >= kMaxIncludeDepth) {
      report(from, pointer, "includes nest deeper than " + std::to_string(kMaxIncludeDepth) + " files");
      return;
    }
    // Counts an include even when its file is already parsed. The chain check alone would not hold
    // this back: if the main file and each of 15 further files include the next one twice, nothing
    // includes itself, yet 2 + 4 + ... + 32768 = 65534 includes would be followed.
    if (++includesFollowed_ > limits_.includes) {
      stop(from, pointer, "the scene follows more than " + std::to_string(limits_.includes) +
                              " includes in all (files that include each other over and over?)");
      return;
    }
    // Names are relative to the folder of the including file, not of the main one; an absolute
    // name replaces the folder.
    const fs::path file = from.dir / ref.string();
    const fs::path identity = identityOf(file);
    // Only files still being read are in the chain, so including one file twice side by side is
    // fine. If a.json includes b.json and that includes a.json again, the message lists "a.json ->
    // b.json -> a.json", starting at the first place the file occurs.
    if (auto again = std::find_if(chain_.begin(), chain_.end(), [&](const auto& link) { return link.first == identity; });
        again != chain_.end()) {
      std::string names;
      for (auto link = again; link != chain_.end(); ++link) names += link->second + " -> ";
      report(from, pointer, "\"" + file.string() + "\" includes itself: " + names + file.string());
      return;
    }
    const Doc* doc = nullptr;
    if (auto parsed = parsedFiles_.find(identity); parsed != parsedFiles_.end()) {
      doc = parsed->second;
    } else {
      // The read-ahead is only a head start, keyed by the same identity. A file it does not hand
      // over, such as one named only by an included file, is read here.
      std::optional<ReadFile> ahead = readAhead_.take(identity);
      ReadFile read = ahead ? std::move(*ahead) : readAndParse(file);
      // A file that cannot be read is not entered in parsedFiles_, so it is tried and reported
      // again at the next include that names it.
      if (read.problem) {
        report(from, pointer, read.missing ? "cannot read \"" + file.string() + "\"" : "\"" + file.string() + "\": " + *read.problem);
        return;
      }
      // Reached once per file that could be read, since later includes take the parsed document
      // above: a level included a hundred times adds its bytes once, though its entities count
      // each time.
      if (!countBytes(read.bytes, from, pointer)) return;
      doc = keep(std::move(read.parsed), file.string(), file.parent_path());
      parsedFiles_.emplace(identity, doc);  // a file that does not parse is reported once
    }
    if (!doc) return;
    chain_.emplace_back(identity, file.string());
    use(*doc);
    chain_.pop_back();
  }

  // What the main file's includes name, in the order they stand: its include list, then
  // every entity that is an include ({"include": "levels/L00.json"}), anywhere in the tree.
  static std::vector<const JsonNode*> includeRefsOf(const Doc& main) {
    std::vector<const JsonNode*> refs;
    if (const JsonNode* list = main.root().find("include"); list && list->isArray() && list->layout == JsonNode::Layout::Stored)
      for (std::size_t i = 0; i < list->size; ++i) refs.push_back(&list->items[i]);
    const auto walk = [&](const auto& self, const JsonNode& v) -> void {
      // The same test for an include as in readEntity. The root is left out because its "include"
      // is the list already taken above. The walk also enters component fields, where such an
      // object is no entity; that costs at most a file read early, as nothing is built from this
      // list.
      if (const JsonNode* ref = v.find("include"); ref && v.size == 1 && &v != &main.root()) refs.push_back(ref);
      // Lists kept as text hold only numbers.
      if (v.isArray() && v.layout == JsonNode::Layout::Stored)
        for (std::size_t i = 0; i < v.size; ++i) self(self, v.items[i]);
      for (const JsonMember& m : v.object()) self(self, m.value);
    };
    walk(walk, main.root());
    return refs;
  }

  // Each file those name, once.
  static ContentReadAhead::Files filesNamedBy(const Doc& main, const std::vector<const JsonNode*>& refs) {
    ContentReadAhead::Files files;
    for (const JsonNode* ref : refs) {
      if (!ref->isString()) continue;
      const fs::path file = main.dir / ref->string();
      fs::path identity = identityOf(file);
      // Compared by identity, so two spellings of one path give one read, filed under the key
      // followInclude asks for.
      if (std::none_of(files.begin(), files.end(), [&](const auto& f) { return f.first == identity; }))
        files.emplace_back(std::move(identity), file);
    }
    return files;
  }

  bool countBytes(std::uintmax_t bytes, const Doc& from, const std::string& pointer) {
    // The main text is already in the sum. Reaching the limit exactly is allowed; one byte more
    // stops the load.
    bytesRead_ += bytes;
    if (bytesRead_ <= limits_.bytes) return true;
    stop(from, pointer, "the scene and its included files hold more than " + sizeText(limits_.bytes) +
                            " of text in all");
    return false;
  }

  // A bound of the whole load was passed: one error, and nothing more is built.
  void stop(const Doc& doc, const std::string& pointer, const std::string& what) {
    if (!stopped_) report(doc, pointer, what);
    stopped_ = true;
  }

  // ---- first pass: structure ----

  void readTopLevel(const Doc& doc, bool isMain, int depth) {
    const JsonNode& root = doc.root();
    if (!root.isObject()) {
      report(doc, "", "a scene file must be a JSON object");
      return;
    }
    const auto sections = registry_.resourceSections();
    for (const JsonMember& m : root.object()) {
      const std::string key(m.key);
      bool known = key == "include" || key == "templates" || key == "scene" ||
                   std::find(sections.begin(), sections.end(), key) != sections.end();
      if (!known) report(doc, "/" + jsonPointerKey(key), "unknown top-level key \"" + key + "\"");
    }
    // Included files come first, so when a template or resource name occurs twice, the error falls
    // on the including file's entry. A file reached through two include lists is walked twice, and
    // its templates and resources are then reported as already existing, so such a file belongs in
    // one list only.
    if (const JsonNode* inc = root.find("include")) {
      if (!inc->isArray()) {
        report(doc, "/include", "expected a list of file names");
      } else {
        JsonNode made;
        for (std::size_t i = 0; i < inc->size; ++i)
          followInclude(doc, "/include/" + std::to_string(i), inc->item(i, made), depth + 1,
                        [&](const Doc& d) { readTopLevel(d, false, depth + 1); });
      }
    }
    for (const auto& section : sections) readResources(doc, section);
    if (const JsonNode* t = root.find("templates")) {
      if (!t->isObject()) {
        report(doc, "/templates", "expected an object of named templates");
      } else {
        for (const JsonMember& m : t->object()) {
          const std::string name(m.key);
          if (asset_->templates.count(name)) {
            report(doc, "/templates/" + jsonPointerKey(name), "a template named \"" + name + "\" already exists");
            continue;
          }
          auto proto = std::make_unique<Prototype>();
          proto->name = name;
          // The build data stays in templates_ while the prototype itself moves into the asset;
          // its address does not change with the move. It is entered before its entity is read, so
          // a reference to a template with faulty content does not add a "no template" error.
          ProtoBuild& pb = templates_[name];
          pb.proto = proto.get();
          pb.isTemplate = true;
          asset_->templates[name] = std::move(proto);
          readEntity(pb, m.value, "/templates/" + jsonPointerKey(name), doc, -1, depth);
        }
      }
    }
    const JsonNode* scene = root.find("scene");
    if (!isMain) {
      if (scene) report(doc, "/scene", "only the main scene file may have \"scene\"");
      return;
    }
    // Set only here, so a null proto tells readFields and resolve() that the scene has not been
    // reached.
    scene_.proto = &asset_->scene;
    asset_->scene.name = doc.label;
    if (!scene || !scene->isArray()) {
      report(doc, "/scene", "expected \"scene\": a list of root entities");
      return;
    }
    JsonNode made;
    for (std::size_t i = 0; i < scene->size; ++i)
      readEntity(scene_, scene->item(i, made), "/scene/" + std::to_string(i), doc, -1, depth);
  }

  void readResources(const Doc& doc, const std::string& section) {
    const JsonNode* it = doc.root().find(section);
    if (!it) return;
    if (!it->isObject()) {
      report(doc, "/" + section, "expected an object of named entries");
      return;
    }
    const Registry::ResourceReader* reader = registry_.resourceReader(section);
    auto& store = asset_->resources[section];
    currentDoc_ = &doc;
    for (const JsonMember& e : it->object()) {
      const std::string name(e.key);
      const std::string pointer = "/" + section + "/" + jsonPointerKey(name);
      if (store.count(name)) {
        report(doc, pointer, "an entry named \"" + name + "\" already exists in \"" + section + "\"");
        continue;
      }
      // The value refers to `pointer` without copying it, so the string has to live past the call.
      // A null result is not stored, and later uses of the name are then reported as missing.
      auto value = (*reader)(name, JsonValue(&e.value, pointer), *this);
      if (value) store[name] = std::move(value);
    }
    currentDoc_ = nullptr;
  }

  template <class T>
  bool readValue(const Doc& doc, const JsonNode* found, const std::string& pointer, const char* key, T& out) {
    // An absent key is a success that leaves `out` at its default. False means the error has been
    // reported and `out` is untouched, so callers can skip work that depends on it.
    if (!found) return true;
    currentDoc_ = &doc;
    auto v = FieldTraits<T>::load(JsonValue(found, pointer, key), *this);
    currentDoc_ = nullptr;
    if (!v) return false;
    out = *v;
    return true;
  }

  void readEntity(ProtoBuild& pb, const JsonNode& v, std::string pointer, const Doc& doc, int parent, int depth) {
    // An entity that is only an include is replaced by the root of the named file, under the same
    // parent; the pointer starts again at "" because it now counts from that file's root. With
    // another key beside it the object is an ordinary entity, and "include" is reported as an
    // unknown key.
    if (const JsonNode* include = v.find("include"); include && v.size == 1) {
      followInclude(doc, pointer + "/include", *include, depth + 1,
                    [&](const Doc& d) { readEntity(pb, d.root(), "", d, parent, depth + 1); });
      return;
    }
    if (stopped_) return;
    if (!v.isObject()) {
      report(doc, pointer, "expected an entity object");
      return;
    }
    // One pass over the entity's keys finds each value (entities are most of a level file).
    struct Members {
      const JsonNode *name, *tag, *layer, *active, *position, *rotation, *scale, *components, *children;
    } m{};
    static constexpr std::pair<std::string_view, const JsonNode* Members::*> kKeys[] = {
        {"name", &Members::name},         {"tag", &Members::tag},           {"layer", &Members::layer},
        {"active", &Members::active},     {"position", &Members::position}, {"rotation", &Members::rotation},
        {"scale", &Members::scale},       {"components", &Members::components}, {"children", &Members::children}};
    for (const JsonMember& member : v.object()) {
      const auto known = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const auto& k) { return k.first == member.key; });
      if (known != std::end(kKeys))
        m.*(known->second) = &member.value;
      else
        report(doc, pointer + "/" + jsonPointerKey(member.key), "unknown entity key \"" + std::string(member.key) + "\"");
    }
    const JsonNode* name = m.name;
    if (!name || !name->isString() || name->string().empty() || name->string().find('/') != std::string_view::npos) {
      report(doc, pointer + "/name", "an entity needs a non-empty \"name\" without '/'");
      return;
    }
    if (pb.isTemplate && parent < 0 && !pb.proto->nodes.empty()) {
      report(doc, pointer, "a template has exactly one root entity");
      return;
    }

    // One count for the scene and the templates together. An entity of a file included twice is
    // built, and counted, twice.
    if (++entitiesBuilt_ > limits_.entities) {
      stop(doc, pointer, "the scene has more than " + std::to_string(limits_.entities) +
                             " entities (counting templates and included files)");
      return;
    }
    // The node is appended before its children, which gives the pre-order of the list: a parent's
    // index is always lower than its children's. The index is kept rather than a reference because
    // adding children can move the list.
    const int index = static_cast<int>(pb.proto->nodes.size());
    pb.proto->nodes.emplace_back();
    // `pointer` has been moved away after this line; use here() instead. The address of `v` may be
    // kept because only objects get this far, and those lie in a document that docs_ holds.
    pb.sources.push_back({&v, std::move(pointer), &doc});
    // The node's place stays with its source; the list moves as entities below this one join it.
    const auto here = [&pb, index]() -> const std::string& { return pb.sources[static_cast<std::size_t>(index)].pointer; };
    {
      const std::string& at = here();
      // Good only until the next node is added, hence the block: nothing inside it adds one, while
      // the children read further down do.
      EntityNode& node = pb.proto->nodes.back();
      node.name = asset_->names.keep(name->string());
      node.parent = parent;
      // With two components here and one on the first child, this node gets start 0 and count 2
      // and the child start 2 and count 1. A node without components gets a valid start and count
      // 0.
      node.firstComponent = static_cast<std::uint32_t>(pb.proto->components.size());
      Vec3 euler(0.0f);
      std::string tag;
      // The tag goes through a local string because the node holds only a view, which must point
      // into the name pool.
      if (readValue(doc, m.tag, at, "tag", tag)) node.tag = asset_->names.keep(tag);
      readValue(doc, m.layer, at, "layer", node.layer);
      readValue(doc, m.active, at, "active", node.active);
      readValue(doc, m.position, at, "position", node.position);
      // Content gives angles and the node keeps a quaternion. After an error the node keeps its
      // identity rotation.
      if (readValue(doc, m.rotation, at, "rotation", euler)) node.rotation = quatFromEuler(euler);
      readValue(doc, m.scale, at, "scale", node.scale);
    }
    if (const JsonNode* comps = m.components) {
      if (!comps->isArray()) {
        report(doc, here() + "/components", "expected a list of components");
      } else {
        JsonNode made;
        for (std::size_t k = 0; k < comps->size; ++k) readComponentType(pb, index, comps->item(k, made), k, doc);
      }
    }
    if (const JsonNode* children = m.children) {
      if (!children->isArray()) {
        report(doc, here() + "/children", "expected a list of entities");
      } else if (entityNesting_ >= kMaxEntityNesting) {
        report(doc, here() + "/children", "too deep: entities nest more than " + std::to_string(kMaxEntityNesting) +
                                              " levels (counting included files)");
      } else {
        // A member rather than a parameter, so the count carries on through included files.
        // `depth` counts includes only and is passed to the children unchanged.
        ++entityNesting_;
        JsonNode made;
        for (std::size_t i = 0; i < children->size; ++i)
          readEntity(pb, children->item(i, made), element(here(), "/children/", i), doc, index, depth);
        --entityNesting_;
      }
    }
  }

  // A node's components are read before anything below it, so they follow one another in the
  // prototype's list. `k`: the component's place in the node's list, spelled out for an error.
  void readComponentType(ProtoBuild& pb, int node, const JsonNode& c, std::size_t k, const Doc& doc) {
    // The reference holds throughout because this method adds components but no nodes.
    EntityNode& en = pb.proto->nodes[static_cast<std::size_t>(node)];
    const auto pointer = [&] { return element(pb.sources[static_cast<std::size_t>(node)].pointer, "/components/", k); };
    const JsonNode* type = c.find("type");
    if (!type || !type->isString()) {
      report(doc, pointer(), "a component needs \"type\"");
      return;
    }
    const ComponentType* t = registry_.find(type->string());
    if (!t) {
      report(doc, pointer() + "/type", "unknown component type \"" + std::string(type->string()) + "\"");
      return;
    }
    ComponentNode cn;
    cn.type = t;
    if (const JsonNode* enabled = c.find("enabled")) {
      // A wrong "enabled" is reported, but the component is still added, so its fields are checked
      // in the second pass as well.
      if (enabled->isBool()) cn.enabled = enabled->boolean;
      else report(doc, pointer() + "/enabled", "expected a bool");
    }
    pb.proto->components.push_back(cn);
    ++en.componentCount;
  }

  // ---- second pass: field values, now that every entity and template is known ----

  void readAllFields() {
    readFields(scene_);
    for (auto& [name, pb] : templates_) readFields(pb);
  }

  void readFields(ProtoBuild& pb) {
    if (!pb.proto) return;  // the file never got as far as its scene
    // From here on resolve() takes "$" and protoOf() takes Local references to mean this
    // prototype.
    current_ = &pb;
    for (std::size_t i = 0; i < pb.proto->nodes.size(); ++i) {
      const NodeSource& src = pb.sources[i];
      const JsonNode* comps = src.value->find("components");
      if (!comps || !comps->isArray()) continue;
      const EntityNode& node = pb.proto->nodes[i];
      std::size_t k = 0;
      JsonNode made;
      for (std::size_t j = 0; j < comps->size && k < node.componentCount; ++j) {
        const JsonNode& c = comps->item(j, made);
        const JsonNode* type = c.find("type");
        ComponentNode& cn = pb.proto->components[node.firstComponent + k];
        // `j` runs over the JSON list and `k` over the components the first pass accepted. A
        // refused entry has no type or an unregistered one, so it cannot match the next accepted
        // name and is skipped. For the types "Bogus", A, B the list holds A and B: j = 0 is passed
        // over, j = 1 meets k = 0 and j = 2 meets k = 1.
        if (!type || !type->isString() || cn.type->name != type->string()) continue;
        // The values handed to field readers point at this string, so it must not change until the
        // component's fields are read. Being a member, it reuses its storage from one component to
        // the next.
        componentPointer_ = src.pointer;
        appendElement(componentPointer_, "/components/", j);
        readComponentFields(*pb.proto, cn, c, componentPointer_, *src.doc);
        ++k;
      }
    }
    current_ = nullptr;
  }

  // Components are read in the order of the prototype's list, so their values follow one
  // another in its list of values too.
  void readComponentFields(Prototype& proto, ComponentNode& cn, const JsonNode& c, const std::string& pointer,
                           const Doc& doc) {
    currentDoc_ = &doc;
    cn.firstValue = static_cast<std::uint32_t>(proto.values.size());
    for (const JsonMember& m : c.object()) {
      if (m.key == "type" || m.key == "enabled") continue;
      const FieldInfo* f = cn.type->field(m.key);
      const JsonValue value(&m.value, pointer, m.key);
      if (!f) {
        report(doc, value.pointer(), cn.type->name + " has no field \"" + std::string(m.key) + "\"");
        continue;
      }
      if (f->minCount > 0 && (!m.value.isArray() || m.value.size < f->minCount)) {
        report(doc, value.pointer(), "\"" + f->name + "\" needs at least " + entries(f->minCount) + ", has " +
                                         std::to_string(m.value.isArray() ? m.value.size : 0));
        continue;
      }
      // A field that fails to load has been reported by then and leaves no value, so valueCount
      // covers just the entries really added after firstValue.
      if (const void* loaded = f->load(value, *this, asset_->values)) {
        proto.values.push_back({f, loaded});
        ++cn.valueCount;
      }
    }
    // Catches required lists that are left out altogether; lists that are present but too short
    // were reported in the loop above, so neither case is reported twice.
    for (const auto& f : cn.type->fields)
      if (f.minCount > 0 && !c.find(f.name))
        report(doc, pointer, cn.type->name + " needs \"" + f.name + "\" with at least " + entries(f.minCount));
    currentDoc_ = nullptr;
  }

  // The asset is kept for the whole run: its lists give back what they grew by.
  void keepOnlyWhatIsUsed() {
    const auto shrink = [](Prototype& p) {
      p.nodes.shrink_to_fit();
      p.components.shrink_to_fit();
      p.values.shrink_to_fit();
    };
    shrink(asset_->scene);
    for (auto& [name, p] : asset_->templates) shrink(*p);
  }

  // ---- references ----

  const Prototype& protoOf(const AssetRef& r) const {
    // Anything but a Scene reference belongs to the prototype being read, so current_ must be set
    // when such a reference is followed.
    return r.space == AssetRef::Space::Scene ? asset_->scene : *current_->proto;
  }

  // Finds the child called `name` of node `parent` (-1: a root); reports a missing or
  // doubled name.
  std::optional<int> pick(const ProtoBuild& pb, int parent, std::string_view name, const JsonValue& where,
                          std::string_view full) {
    const int found = pb.children.find(parent, name);
    if (found >= 0) return found;
    const std::string under =
        parent < 0 ? "the scene root" : "\"" + std::string(pb.proto->nodes[static_cast<std::size_t>(parent)].name) + "\"";
    if (found == ChildIndex::kAmbiguous)
      error(where, "path \"" + std::string(full) + "\" is ambiguous: more than one \"" + std::string(name) + "\" under " + under);
    else
      error(where, "no entity at \"" + std::string(full) + "\": nothing named \"" + std::string(name) + "\" under " + under);
    return std::nullopt;
  }

  // A path's names, one after another, are looked up child by child.
  std::optional<AssetRef> resolve(const JsonValue& where, std::string_view path) {
    if (path.empty()) {
      error(where, "empty entity path");
      return std::nullopt;
    }
    std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const bool local = first == "$";
    // In the first pass current_ is null, so "$" is refused there too.
    if (local && (!current_ || !current_->isTemplate)) {
      error(where, "\"$\" paths only work inside templates");
      return std::nullopt;
    }
    ProtoBuild& pb = local ? *current_ : scene_;
    if (!pb.proto || pb.proto->nodes.empty()) {
      error(where, "no entity at \"" + std::string(path) + "\"");
      return std::nullopt;
    }
    pb.children.catchUp(pb.proto->nodes);
    // "$" stands for the template's root, which is node 0; any other first name is looked up among
    // the scene's roots.
    std::optional<int> at = local ? std::optional<int>(0) : pick(pb, -1, first, where, path);
    while (at && slash != std::string_view::npos) {
      const std::size_t start = slash + 1;
      slash = path.find('/', start);
      // For "Yard/Gate" the first slash is at 4, so the search goes on from 5, finds no further
      // slash and takes "Gate" to the end. A trailing or doubled slash yields an empty name, which
      // matches nothing because entity names are never empty.
      at = pick(pb, *at, path.substr(start, slash == std::string_view::npos ? slash : slash - start), where, path);
    }
    if (!at) return std::nullopt;
    // A node index means something only within its own prototype. Inside a template, Local is the
    // template itself, so a path into the scene has to be marked Scene; for the scene's own fields
    // Local already means the scene.
    const bool fromTemplateToScene = !local && current_ && current_->isTemplate;
    return AssetRef{fromTemplateToScene ? AssetRef::Space::Scene : AssetRef::Space::Local, *at, -1};
  }

  const Registry& registry_;
  const SceneLoadLimits limits_;
  std::shared_ptr<SceneAsset> asset_;
  // Kept until the loader goes, since the second pass reads component fields out of these
  // documents.
  std::vector<std::unique_ptr<Doc>> docs_;
  ContentReadAhead readAhead_;
  std::map<fs::path, const Doc*> parsedFiles_;  // by identity; null: the file did not parse
  std::vector<std::pair<fs::path, std::string>> chain_;  // the files being included (identity, label)
  int includesFollowed_ = 0;
  std::uintmax_t bytesRead_ = 0;
  std::size_t entitiesBuilt_ = 0;
  bool stopped_ = false;  // a bound of the whole load was passed
  std::vector<std::string> errors_;
  ProtoBuild scene_;
  std::map<std::string, ProtoBuild> templates_;
  // The prototype whose fields are being read; null outside the second pass.
  ProtoBuild* current_ = nullptr;
  const Doc* currentDoc_ = nullptr;
  std::string componentPointer_;  // the place of the component whose fields are being read
  int entityNesting_ = 0;  // children levels above the entity being read
};

}  // namespace

SceneLoadResult loadSceneText(std::string_view text, const std::string& label, const Registry& registry,
                              const fs::path& baseDir, const SceneLoadLimits& limits) {
  // No file is given, so the text's own file is not in the include chain, and includes are looked
  // up from `baseDir`. The text is copied because parsing takes it over.
  return Loader(registry, limits).run(std::string(text), label, baseDir);
}

SceneLoadResult loadSceneFile(const fs::path& file, const Registry& registry, const SceneLoadLimits& limits) {
  Loader loader(registry, limits);
  // Has to come before the main file is read, so that the threads start up during that read.
  loader.expectIncludes();
  std::string text;
  bool missing = false;
  // Nothing has been parsed yet, so the failure is returned directly without run(). For a missing
  // file the reason is left out.
  if (auto why = readContentFile(file, text, missing)) {
    SceneLoadResult r;
    r.errors.push_back(file.string() + ": cannot read the scene file" + (missing ? "" : ": " + *why));
    return r;
  }
  return loader.run(std::move(text), file.string(), file.parent_path(), file);
}

}  // namespace engine
