// The formatter's collections: an owning list of objects (the token list),
// the arena its tokens live in, and sorted lists of texts found by halving
// (the keyword collection).
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace zelkor {

// Room for many small objects that live about as long as one another (a
// script's tokens): handed out from large blocks, so that making one costs a
// few instructions and no call to the heap. An object made here is destroyed
// with TArenaDelete; its room comes back when the arena goes or is released.
class TArena {
 public:
  TArena() = default;
  ~TArena() { Release(); }
  TArena(const TArena&) = delete;
  TArena& operator=(const TArena&) = delete;

  template <class T, class... Args>
  T* New(Args&&... args) {
    static_assert(alignof(T) <= kGrain, "objects here hold pointers and integers, nothing aligned wider");
    constexpr std::size_t size = (sizeof(T) + kGrain - 1) & ~(kGrain - 1);
    void* room = static_cast<std::size_t>(end_ - free_) >= size ? free_ : NewBlock(size);
    free_ = static_cast<std::byte*>(room) + size;
    return ::new (room) T(std::forward<Args>(args)...);
  }
  // Gives all room back; every object made here must be destroyed first.
  void Release();

 private:
  // Every object takes a multiple of kGrain bytes, so each one starts
  // aligned like a block (new[] aligns for any object).
  static constexpr std::size_t kGrain = alignof(void*);

  // Starts a fresh block that holds at least `size` bytes; its start.
  void* NewBlock(std::size_t size);

  // Blocks stay below the size from which C heaps map memory from the
  // system for each request (128 KiB in glibc). Freed memory still goes back
  // to the system in the end, and each of its pages faults in again when
  // touched, which costs a large script's formatting more than its tokens
  // do; so the blocks an arena gives back are kept for the next arena (up to
  // 16 MiB, program-wide).
  static constexpr std::size_t kBlockSize = 64 * 1024;

  std::vector<std::unique_ptr<std::byte[]>> blocks_;     // kBlockSize each
  std::vector<std::unique_ptr<std::byte[]>> oversized_;  // for objects larger than a block
  std::byte* free_ = nullptr;
  std::byte* end_ = nullptr;
};

// Destroys an object made in a TArena (its room stays with the arena).
struct TArenaDelete {
  template <class T>
  void operator()(T* object) const {
    object->~T();
  }
};

// An owning list: items are freed when removed with AtFree or FreeAll, or
// when the list goes; Delete hands an item back to the caller instead.
// `Deleter` frees an item: plain delete, or TArenaDelete for arena items.
//
// The layout inserts and removes line starts next to the token it is at while
// it walks the list from first to last, so the items are kept in a gap
// buffer: the free room moves along with the edits, and a whole walk costs
// time in proportion to the list, not to its square.
template <class T, class Deleter = std::default_delete<T>>
class TOCollection {
 public:
  using Item = std::unique_ptr<T, Deleter>;

  explicit TOCollection(std::size_t capacity = 0) : items_(capacity < 16 ? 16 : capacity), gapEnd_(items_.size()) {}
  ~TOCollection() {
    FreeAll();
    KeepAsSpare(std::move(items_));
  }
  TOCollection(const TOCollection&) = delete;
  TOCollection& operator=(const TOCollection&) = delete;

  int Count() const { return static_cast<int>(items_.size() - (gapEnd_ - gapStart_)); }
  T* At(int index) const { return items_[Physical(index)].get(); }
  T* Last() const { return Count() == 0 ? nullptr : At(Count() - 1); }

  // Makes room for `capacity` items in all, so that adding that many never
  // moves the list.
  void Reserve(std::size_t capacity) {
    if (capacity > items_.size()) Grow(capacity - items_.size());
  }
  T* Add(Item item) { return Insert(Count(), std::move(item)); }
  T* Insert(int index, Item item) {
    MoveGap(static_cast<std::size_t>(index));
    if (gapStart_ == gapEnd_) Grow(items_.size() / 2 + 16);
    items_[gapStart_] = std::move(item);
    return items_[gapStart_++].get();
  }
  // Puts `item` at `index`, freeing what stood there.
  T* Replace(int index, Item item) {
    items_[Physical(index)] = std::move(item);
    return At(index);
  }
  Item Delete(int index) {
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
  void Grow(std::size_t extra) {
    const std::size_t after = items_.size() - gapEnd_;
    std::vector<Item> bigger = EmptyStorage(items_.size() + extra);
    std::move(items_.begin(), items_.begin() + gapStart_, bigger.begin());
    std::move(items_.begin() + gapEnd_, items_.end(), bigger.end() - after);
    gapEnd_ = bigger.size() - after;
    KeepAsSpare(std::exchange(items_, std::move(bigger)));
  }

  // The list of a large script's tokens takes megabytes. Freed, they go back
  // to the system, and every page faults in again the next time; so the
  // largest emptied storage (up to kMaxSpareItems) is kept for the next list.
  // Kept program-wide under a lock: a thread_local with a destructor is not
  // safe in the static Windows build (threads crash on exit).
  static constexpr std::size_t kMaxSpareItems = std::size_t{1} << 21;
  struct TSpare {
    std::mutex lock;
    std::vector<Item> storage;
  };
  static TSpare& Spare() {
    static TSpare spare;
    return spare;
  }
  // Storage of at least `size` empty items.
  static std::vector<Item> EmptyStorage(std::size_t size) {
    TSpare& spare = Spare();
    {
      std::lock_guard<std::mutex> hold(spare.lock);
      if (spare.storage.size() >= size) return std::exchange(spare.storage, {});
    }
    return std::vector<Item>(size);
  }
  // `storage` holds no items any more.
  static void KeepAsSpare(std::vector<Item> storage) {
    if (storage.size() > kMaxSpareItems) return;
    TSpare& spare = Spare();
    std::lock_guard<std::mutex> hold(spare.lock);
    if (storage.size() > spare.storage.size()) std::swap(spare.storage, storage);
  }

  std::vector<Item> items_;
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
