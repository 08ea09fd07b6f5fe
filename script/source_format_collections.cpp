/*
 * Keeps texts in sorted order and finds them by halving. Lookup, insertion and replacement go
 * through Search, which relies on the virtual Compare, so a derived list changes both its order
 * and its idea of equality by overriding that one method.
 */
#include "script/source_format_collections.h"

namespace zelkor {

namespace {

// Bytes compare unsigned, so values above 127 sort after ASCII; when one text is a prefix of the
// other, the shorter comes first.
int CompareBytes(const std::string& a, const std::string& b, bool foldCase) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (foldCase) {
      if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
      if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    }
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace

int TStrCollection::Compare(const std::string& key1, const std::string& key2) const {
  return CompareBytes(key1, key2, false);
}

int TKeywordColl::Compare(const std::string& key1, const std::string& key2) const {
  return CompareBytes(key1, key2, true);
}

bool TStrCollection::Search(const std::string& key, int& index) const {
  int low = 0, high = Count() - 1;
  bool found = false;
  while (low <= high) {
    const int middle = (low + high) / 2;
    const int c = Compare(At(middle), key);
    if (c < 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
      if (c == 0) {
        found = true;
        // Without duplicates low now passes high, which ends the loop with index on the match.
        // With duplicates the search goes on to the left, so B in A, B, B, C gives 1.
        if (!duplicates) low = middle;
      }
    }
  }
  index = low;
  return found;
}

int TStrCollection::IndexOf(const std::string& item) const {
  int index;
  if (!Search(item, index)) return -1;
  // With duplicates every equal text is the item itself: the first one found.
  return index;
}

void TStrCollection::AddItem(const std::string& item) {
  int index;
  if (Search(item, index) && !duplicates) return;
  items_.insert(items_.begin() + index, item);
}

void TStrCollection::AddReplace(const std::string& item) {
  int index;
  if (Search(item, index)) items_.erase(items_.begin() + index);
  AddItem(item);
}

}  // namespace zelkor
