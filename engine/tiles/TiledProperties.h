// Custom properties of a Tiled map, layer, tile set or object: names to values, in file order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace flx {

struct TiledProperty {
  std::string name;
  std::string type;  // "string", "int", "float", "bool", "color", "file", "object" or "class"
  std::string value;  // as written; members of a class property are stored as "outer.inner"
};

class TiledProperties final {
 public:
  bool contains(std::string_view name) const { return find(name) != nullptr; }
  // The value as written in the file, or `fallback` when there is no such property.
  std::string get(std::string_view name, std::string_view fallback = {}) const {
    const TiledProperty* p = find(name);
    return p ? p->value : std::string(fallback);
  }
  const TiledProperty* find(std::string_view name) const {
    for (const TiledProperty& p : list_) {
      if (p.name == name) return &p;
    }
    return nullptr;
  }
  // A later property of the same name replaces the earlier one (templates are overridden this way).
  void set(TiledProperty property) {
    for (TiledProperty& p : list_) {
      if (p.name == property.name) {
        p = std::move(property);
        return;
      }
    }
    list_.push_back(std::move(property));
  }
  const std::vector<TiledProperty>& all() const { return list_; }
  std::size_t size() const { return list_.size(); }
  bool empty() const { return list_.empty(); }

 private:
  std::vector<TiledProperty> list_;
};

}  // namespace flx
