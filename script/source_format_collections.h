// The formatter's collections: an owning list of objects (the token list) and
// sorted lists of texts found by halving (the keyword collection).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zelkor {

// An owning list: items are freed when removed with AtFree or FreeAll, or
// when the list goes; Delete hands an item back to the caller instead.
template <class T>
class TOCollection {
 public:
  explicit TOCollection(std::size_t capacity = 0) { items_.reserve(capacity); }

  int Count() const { return static_cast<int>(items_.size()); }
  T* At(int index) const { return items_[static_cast<std::size_t>(index)].get(); }
  T* Last() const { return items_.empty() ? nullptr : items_.back().get(); }

  T* Add(std::unique_ptr<T> item) {
    items_.push_back(std::move(item));
    return items_.back().get();
  }
  T* Insert(int index, std::unique_ptr<T> item) {
    auto it = items_.insert(items_.begin() + index, std::move(item));
    return it->get();
  }
  // Puts `item` at `index`, freeing what stood there.
  T* Replace(int index, std::unique_ptr<T> item) {
    items_[static_cast<std::size_t>(index)] = std::move(item);
    return At(index);
  }
  std::unique_ptr<T> Delete(int index) {
    std::unique_ptr<T> item = std::move(items_[static_cast<std::size_t>(index)]);
    items_.erase(items_.begin() + index);
    return item;
  }
  void AtFree(int index) { items_.erase(items_.begin() + index); }
  void FreeAll() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<T>> items_;
};

// A list of texts kept in the order of Compare, found by halving.
class TStrCollection {
 public:
  virtual ~TStrCollection() = default;

  bool duplicates = false;

  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& At(int index) const { return items_[static_cast<std::size_t>(index)]; }

  // Byte-wise order.
  virtual int Compare(const std::string& key1, const std::string& key2) const;
  // True when an item equal to `key` exists; `index` is its place (the first
  // of equal ones with duplicates) or the place to insert it.
  bool Search(const std::string& key, int& index) const;
  int IndexOf(const std::string& item) const;
  // Inserts in order; without duplicates an equal item keeps it out.
  void AddItem(const std::string& item);
  // Removes an equal item first, then adds.
  void AddReplace(const std::string& item);

 private:
  std::vector<std::string> items_;
};

// Texts ordered with a..z folded to upper case.
class TKeywordColl : public TStrCollection {
 public:
  int Compare(const std::string& key1, const std::string& key2) const override;
};

}  // namespace zelkor
