#pragma once
// Text labels: Text shows its string as it is; RichText keeps markup such as <color=#FF0>
// verbatim in its string and leaves the tags to the front end that draws it.
#include <string>

#include "engine/objects/component.h"
#include "engine/data/registry.h"

namespace engine {

class TextLabel : public Component {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }

  int fontSize = 14;  // in canvas units

 protected:
  // Fields "text" and "fontSize", shared by both label kinds.
  template <class T>
  static void describeLabel(TypeBuilder<T>& t) {
    t.field("text", &TextLabel::text_).field("fontSize", &TextLabel::fontSize);
  }

 private:
  std::string text_;
};

class Text final : public TextLabel {
 public:
  static void describe(TypeBuilder<Text>& t) { describeLabel(t); }
};

class RichText final : public TextLabel {
 public:
  static void describe(TypeBuilder<RichText>& t) { describeLabel(t); }
};

}  // namespace engine
