// The formatter's collections: a gap buffer of plain records (the token
// list) and sorted lists of texts found by halving (the keyword collection).
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

namespace zelkor {

// A list of small plain records (the formatter's tokens) kept in a gap
// buffer. The layout inserts and removes line starts next to the token it is
// at while it walks the list from first to last; the free room moves along
// with the edits, so a whole walk costs time in proportion to the list, not
// to its square.
//
// The room is one block from the C heap, grown in steps of an eighth with
// realloc: a large block grows in place or is remapped by the system rather
// than copied, and room that was reserved but never written takes no memory.
// Every slot the gap passes over has been written, so the room should stay
// close to what the list needs (FitTo) before the edits start.
template <class T>
class TGapBuffer {
  static_assert(std::is_trivially_copyable_v<T>, "records move with memmove");

 public:
  TGapBuffer() = default;
  ~TGapBuffer() { std::free(items_); }
  TGapBuffer(const TGapBuffer&) = delete;
  TGapBuffer& operator=(const TGapBuffer&) = delete;

  int Count() const { return static_cast<int>(capacity_ - (gapEnd_ - gapStart_)); }
  T& At(int index) { return items_[Physical(index)]; }
  const T& At(int index) const { return items_[Physical(index)]; }

  // Room for `capacity` records in all.
  void Reserve(std::size_t capacity) {
    if (capacity > capacity_) Resize(capacity);
  }
  // Room for the records there are and `extra` more.
  void FitTo(std::size_t extra) { Resize(static_cast<std::size_t>(Count()) + extra); }
  void Add(const T& item) { Insert(Count(), item); }
  void Insert(int index, const T& item) {
    MoveGap(static_cast<std::size_t>(index));
    if (gapStart_ == gapEnd_) Resize(capacity_ + capacity_ / 8 + 64);
    items_[gapStart_++] = item;
  }
  void Delete(int index) {
    MoveGap(static_cast<std::size_t>(index));
    ++gapEnd_;
  }
  void Clear() {
    std::free(items_);
    items_ = nullptr;
    capacity_ = gapStart_ = gapEnd_ = 0;
  }

 private:
  std::size_t Physical(int index) const {
    const auto i = static_cast<std::size_t>(index);
    return i < gapStart_ ? i : i + (gapEnd_ - gapStart_);
  }
  void MoveGap(std::size_t position) {
    if (position < gapStart_) {
      const std::size_t n = gapStart_ - position;
      std::memmove(items_ + gapEnd_ - n, items_ + position, n * sizeof(T));
      gapStart_ -= n;
      gapEnd_ -= n;
    } else if (position > gapStart_) {
      const std::size_t n = position - gapStart_;
      std::memmove(items_ + gapStart_, items_ + gapEnd_, n * sizeof(T));
      gapStart_ += n;
      gapEnd_ += n;
    }
  }
  // The records after the gap stay at the end of the room.
  void Resize(std::size_t capacity) {
    const std::size_t after = capacity_ - gapEnd_;
    if (capacity < capacity_) std::memmove(items_ + capacity - after, items_ + gapEnd_, after * sizeof(T));
    T* room = static_cast<T*>(std::realloc(items_, (capacity == 0 ? 1 : capacity) * sizeof(T)));
    if (room == nullptr) throw std::bad_alloc();
    items_ = room;
    if (capacity > capacity_) std::memmove(items_ + capacity - after, items_ + gapEnd_, after * sizeof(T));
    capacity_ = capacity;
    gapEnd_ = capacity - after;
  }

  T* items_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t gapStart_ = 0;
  std::size_t gapEnd_ = 0;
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
