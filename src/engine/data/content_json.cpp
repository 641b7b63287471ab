#include "engine/data/content_json.h"

#include <algorithm>
#include <limits>
#include <new>

#include "engine/data/internal/json_tokens.h"
#include "engine/data/internal/number_lists.h"
#include "engine/data/json_value.h"

namespace engine {

const JsonNode* JsonNode::find(std::string_view key) const {
  const std::span<const JsonMember> m = object();
  if (m.size() <= 8) {  // most objects: a few keys, most of them of other lengths
    for (const JsonMember& e : m)
      if (e.key == key) return &e.value;
    return nullptr;
  }
  const auto it = std::lower_bound(m.begin(), m.end(), key,
                                   [](const JsonMember& a, std::string_view k) { return a.key < k; });
  return it != m.end() && it->key == key ? &it->value : nullptr;
}

const JsonNode& JsonNode::itemFromText(std::size_t i, JsonNode& made) const {
  readNumberListItem(numberListItemAt(*this, i), made);
  return made;
}

// Reads a whole text in one pass, without recursion. Errors read as the loader has always
// written them: a syntax error by its place in the text, a number beyond the double range or
// too deep a nesting by the JSON pointer of its place.
class ContentParser {
 public:
  ContentParser(ContentDocument& doc, std::string text) : doc_(doc), tokens_(store(doc, std::move(text))) {}

  std::optional<std::string> run() {
    if (!parse()) return error_;
    return std::nullopt;
  }

 private:
  struct Frame {
    std::size_t begin;      // where the container's values start in pending_
    std::size_t keysBegin;  // objects: where their keys start in pendingKeys_
    bool array;
    std::string_view key;   // objects: the key being read
  };

  // ---- values ----

  // The document keeps the text; the tokens read it where it stays.
  static const std::string& store(ContentDocument& doc, std::string text) {
    doc = ContentDocument();
    doc.text_ = std::make_unique<const std::string>(std::move(text));
    return *doc.text_;
  }

  // The last string, kept in the document when it is not a view into the text.
  std::string_view keep(const JsonTokens& tokens) {
    if (tokens.inText()) return tokens.string();
    char* copy = allocate<char>(tokens.string().size());
    std::copy(tokens.string().begin(), tokens.string().end(), copy);
    return std::string_view(copy, tokens.string().size());
  }

  template <class T>
  T* allocate(std::size_t count) {
    static_assert(alignof(T) <= alignof(std::max_align_t));
    constexpr std::size_t kAlign = alignof(std::max_align_t);
    const std::size_t bytes = (count * sizeof(T) + kAlign - 1) / kAlign * kAlign;
    if (bytes > left_) {
      constexpr std::size_t kBlock = std::size_t{1} << 20;
      const std::size_t size = std::max(bytes, kBlock);
      doc_.blocks_.push_back(std::unique_ptr<std::byte[]>(new std::byte[size]));
      next_ = doc_.blocks_.back().get();
      left_ = size;
    }
    std::byte* at = next_;
    next_ += bytes;
    left_ -= bytes;
    return static_cast<T*>(static_cast<void*>(at));
  }

  void add(const JsonNode& value) {
    if (frames_.empty()) doc_.root_ = value;
    else {
      pending_.push_back(value);
      if (!frames_.back().array) pendingKeys_.push_back(frames_.back().key);
    }
  }

  bool open(bool array) {
    if (frames_.size() >= kMaxContentNesting) {
      error_ = pointer() + ": too deep: containers nest more than " + std::to_string(kMaxContentNesting) + " levels";
      return false;
    }
    frames_.push_back({pending_.size(), pendingKeys_.size(), array, {}});
    return true;
  }

  void closeArray() {
    const std::size_t begin = frames_.back().begin, count = pending_.size() - begin;
    JsonNode* items = allocate<JsonNode>(count);
    for (std::size_t i = 0; i < count; ++i) new (items + i) JsonNode(pending_[begin + i]);
    JsonNode node;
    node.kind = JsonNode::Kind::Array;
    node.size = static_cast<std::uint32_t>(count);
    node.items = items;
    close(node);
  }

  // Keys in byte order, a repeated key keeping its last value.
  void closeObject() {
    const std::size_t begin = frames_.back().begin, count = pending_.size() - begin;
    const std::size_t keys = frames_.back().keysBegin;
    JsonMember* members = allocate<JsonMember>(count);
    for (std::size_t i = 0; i < count; ++i) new (members + i) JsonMember{pendingKeys_[keys + i], pending_[begin + i]};
    const auto before = [](const JsonMember& a, const JsonMember& b) { return a.key < b.key; };
    if (count <= 16) {  // the usual object: a few keys
      for (std::size_t i = 1; i < count; ++i)
        for (std::size_t j = i; j > 0 && before(members[j], members[j - 1]); --j) std::swap(members[j], members[j - 1]);
    } else {
      std::stable_sort(members, members + count, before);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
      if (i + 1 < count && members[i + 1].key == members[i].key) continue;
      members[kept++] = members[i];
    }
    JsonNode node;
    node.kind = JsonNode::Kind::Object;
    node.size = static_cast<std::uint32_t>(kept);
    node.members = members;
    close(node);
  }

  // A list of numbers, read whole by scanNumberList: kept as its text.
  void addNumberList(const NumberListScan& list) {
    JsonNode node;
    node.kind = JsonNode::Kind::Array;
    node.size = static_cast<std::uint32_t>(list.size);
    if (list.marks.empty()) {
      node.layout = JsonNode::Layout::Text;
      node.chars = list.first;
    } else {
      std::uint32_t* marks = allocate<std::uint32_t>(list.marks.size());
      std::copy(list.marks.begin(), list.marks.end(), marks);
      auto* kept = allocate<JsonNumberList>(1);
      new (kept) JsonNumberList{list.first, marks};
      node.layout = JsonNode::Layout::TextWithMarks;
      node.list = kept;
    }
    add(node);
  }

  void close(const JsonNode& node) {
    pending_.resize(frames_.back().begin);
    pendingKeys_.resize(frames_.back().keysBegin);
    frames_.pop_back();
    add(node);
  }

  // ---- the grammar ----

  enum class Step { Failed, Done, Next };

  bool parse() {
    if (!tokens_.skipByteOrderMark()) return syntaxError("value", JsonToken::Broken, JsonToken::Nothing);
    JsonToken t = tokens_.next();
    for (;;) {
      const Step s = readValue(t);
      if (s == Step::Failed) return false;
      if (s == Step::Next) continue;  // `t` begins a container's first value
      switch (readAfterValue(t)) {
        case Step::Failed: return false;
        case Step::Done: return true;
        case Step::Next: break;
      }
    }
  }

  // `t` begins a value: reads it whole (Done), or opens its container and leaves `t` at the
  // start of the container's first value (Next).
  Step readValue(JsonToken& t) {
    JsonNode node;
    switch (t) {
      case JsonToken::BeginObject:
        if (!open(false)) return Step::Failed;
        if ((t = tokens_.next()) != JsonToken::EndObject) return readKey(t) ? Step::Next : Step::Failed;
        closeObject();
        return Step::Done;
      case JsonToken::BeginArray:
        // A list of numbers is read in one go; one with a fault in it (or anything else in
        // it) is read value by value, which says what the fault is and where.
        if (frames_.size() < kMaxContentNesting &&
            scanNumberList(tokens_.rest() - 1, kMaxContentNesting - frames_.size(), numberList_)) {
          tokens_.skipNumberList(numberList_.end, numberList_.lastNumber);
          addNumberList(numberList_);
          return Step::Done;
        }
        if (!open(true)) return Step::Failed;
        if ((t = tokens_.next()) != JsonToken::EndArray) return Step::Next;
        closeArray();
        return Step::Done;
      case JsonToken::Number:
        if (tokens_.beyondDouble()) {
          error_ = pointer() + ": number " + tokens_.lastRead().substr(0, 40) + " is beyond the range of a double";
          return Step::Failed;
        }
        add(tokens_.number());
        return Step::Done;
      case JsonToken::String:
        node.kind = JsonNode::Kind::String;
        node.size = static_cast<std::uint32_t>(tokens_.string().size());
        node.chars = keep(tokens_).data();
        break;
      case JsonToken::True:
      case JsonToken::False:
        node.kind = JsonNode::Kind::Bool;
        node.boolean = t == JsonToken::True;
        break;
      case JsonToken::Null:
        break;
      case JsonToken::Broken:
        syntaxError("value", t, JsonToken::Nothing);
        return Step::Failed;
      default:
        syntaxError("value", t, JsonToken::AnyValue);
        return Step::Failed;
    }
    add(node);
    return Step::Done;
  }

  // `t` should be a key: reads it and its ':', and leaves `t` at the start of its value.
  bool readKey(JsonToken& t) {
    if (t != JsonToken::String) return syntaxError("object key", t, JsonToken::String);
    frames_.back().key = keep(tokens_);
    if ((t = tokens_.next()) != JsonToken::Colon) return syntaxError("object separator", t, JsonToken::Colon);
    t = tokens_.next();
    return true;
  }

  // After a whole value: closes the containers that end here, and leaves `t` at the start of
  // the next value (Next) or at the end of the text after the last (Done).
  Step readAfterValue(JsonToken& t) {
    for (;;) {
      t = tokens_.next();
      if (frames_.empty()) {
        if (t == JsonToken::End) return Step::Done;
        syntaxError("value", t, JsonToken::End);
        return Step::Failed;
      }
      const bool array = frames_.back().array;
      if (t == JsonToken::Comma) {
        t = tokens_.next();
        return array || readKey(t) ? Step::Next : Step::Failed;
      }
      const JsonToken closing = array ? JsonToken::EndArray : JsonToken::EndObject;
      if (t != closing) {
        syntaxError(array ? "array" : "object", t, closing);
        return Step::Failed;
      }
      if (array) closeArray();
      else closeObject();
    }
  }

  // ---- errors ----

  // Always false: the parse ends here.
  bool syntaxError(const char* context, JsonToken got, JsonToken expected) {
    error_ = tokens_.position() + ": syntax error while parsing " + context + " - ";
    if (got == JsonToken::Broken) error_ += tokens_.whyBroken() + "; last read: '" + tokens_.lastRead() + "'";
    else error_ += std::string("unexpected ") + jsonTokenName(got);
    if (expected != JsonToken::Nothing) error_ += std::string("; expected ") + jsonTokenName(expected);
    return false;
  }

  // Where the value being read stands: each container's current key or index.
  std::string pointer() const {
    std::string out;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      out += '/';
      const std::size_t end = i + 1 < frames_.size() ? frames_[i + 1].begin : pending_.size();
      out += f.array ? std::to_string(end - f.begin) : jsonPointerKey(f.key);
    }
    return out.empty() ? "/" : out;
  }

  ContentDocument& doc_;
  JsonTokens tokens_;
  std::vector<Frame> frames_;
  // The values of the open containers, innermost last, and the keys of those in objects: a
  // long list of numbers is staged at the size of its values alone.
  std::vector<JsonNode> pending_;
  std::vector<std::string_view> pendingKeys_;
  NumberListScan numberList_;  // the last list of numbers read (its marks are reused)
  std::byte* next_ = nullptr;
  std::size_t left_ = 0;
  std::string error_;
};

std::optional<std::string> parseContentJson(std::string text, ContentDocument& out) {
  // Sizes are kept in 32 bits; content files stop far below (kMaxContentFileBytes).
  if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
    out = ContentDocument();
    return "the text is larger than 4 GB";
  }
  auto problem = ContentParser(out, std::move(text)).run();
  if (problem) out = ContentDocument();
  return problem;
}

}  // namespace engine
