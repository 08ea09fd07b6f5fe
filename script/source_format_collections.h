// The formatter's collections: an owning list of objects (the token list) and
// sorted lists of texts found by halving (the keyword collection).
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zelkor {

// An owning list: items are freed when removed with AtFree or FreeAll, or
// when the list goes; Delete hands an item back to the caller instead.
//
// The layout inserts and removes line starts next to the token it is at while
// it walks the list from first to last, so the items are kept in a gap
// buffer: the free room moves along with the edits, and a whole walk costs
// time in proportion to the list, not to its square.
template <class T>
class TOCollection {
 public:
  explicit TOCollection(std::size_t capacity = 0) : items_(capacity < 16 ? 16 : capacity), gapEnd_(items_.size()) {}

  int Count() const { return static_cast<int>(items_.size() - (gapEnd_ - gapStart_)); }
  T* At(int index) const { return items_[Physical(index)].get(); }
  T* Last() const { return Count() == 0 ? nullptr : At(Count() - 1); }

  T* Add(std::unique_ptr<T> item) { return Insert(Count(), std::move(item)); }
  T* Insert(int index, std::unique_ptr<T> item) {
    MoveGap(static_cast<std::size_t>(index));
    if (gapStart_ == gapEnd_) Grow();
    items_[gapStart_] = std::move(item);
    return items_[gapStart_++].get();
  }
  // Puts `item` at `index`, freeing what stood there.
  T* Replace(int index, std::unique_ptr<T> item) {
    items_[Physical(index)] = std::move(item);
    return At(index);
  }
  std::unique_ptr<T> Delete(int index) {
    MoveGap(static_cast<std::size_t>(index));
    return std::move(items_[gapEnd_++]);
  }
  void AtFree(int index) { Delete(index); }
  void FreeAll() {
    for (auto& item : items_) item.reset();
    gapStart_ = 0;
    gapEnd_ = items_.size();
  }

 private:
  std::size_t Physical(int index) const {
    const auto i = static_cast<std::size_t>(index);
    return i < gapStart_ ? i : i + (gapEnd_ - gapStart_);
  }
  void MoveGap(std::size_t position) {
    if (position < gapStart_) {
      const std::size_t n = gapStart_ - position;
      std::move_backward(items_.begin() + position, items_.begin() + gapStart_, items_.begin() + gapEnd_);
      gapStart_ -= n;
      gapEnd_ -= n;
    } else if (position > gapStart_) {
      const std::size_t n = position - gapStart_;
      std::move(items_.begin() + gapEnd_, items_.begin() + gapEnd_ + n, items_.begin() + gapStart_);
      gapStart_ += n;
      gapEnd_ += n;
    }
  }
  void Grow() {
    const std::size_t after = items_.size() - gapEnd_;
    std::vector<std::unique_ptr<T>> bigger(items_.size() * 2);
    std::move(items_.begin(), items_.begin() + gapStart_, bigger.begin());
    std::move(items_.begin() + gapEnd_, items_.end(), bigger.end() - after);
    gapEnd_ = bigger.size() - after;
    items_ = std::move(bigger);
  }

  std::vector<std::unique_ptr<T>> items_;
  std::size_t gapStart_ = 0;
  std::size_t gapEnd_;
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
