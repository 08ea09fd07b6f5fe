// The remembered READ inputs of a script: one "name=value" line per variable,
// kept in the ".val" file beside the script so the next run proposes them.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zelkor {

class TReadValues {
 public:
  // The value stored for the name; empty when none.
  std::string Get(std::string_view name) const;
  // Stores name=value, replacing an entry of that name (names compare without
  // regard to letter case, as script identifiers do).
  void Set(std::string_view name, std::string_view value);
  bool Empty() const { return entries_.empty(); }
  void Clear() {
    entries_.clear();
    index_.clear();
  }
  size_t Count() const { return entries_.size(); }

  // The ".val" text: one line per entry, ended by CR LF.
  std::string Text() const;
  // Replaces the entries by the lines of a ".val" text (CR LF, CR or LF):
  // the name before the first "=", the value after it; lines without "="
  // keep an empty value, empty lines are skipped.
  void LoadText(std::string_view text);

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
  // Each entry's name key (upper case) to its position: a long ".val" file
  // loads in linear time.
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace zelkor
