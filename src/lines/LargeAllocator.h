// An allocator for the large arrays of one big job (a file's text, its line entries, sort
// keys). Blocks of 1 MiB or more are mapped from the OS (largememory). Elements are
// default-initialised, so growing an array of bytes or plain structs writes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace largememory {

constexpr size_t kMappedBytes = size_t{1} << 20;

// Maps at least bytes (kMappedBytes or more), or returns nullptr. A block freed while other
// blocks are still in use is kept, and a later one that fits in it is taken from it: a fresh
// mapping costs the OS a zeroed page for every page touched. Before anything is mapped afresh
// the kept blocks go back to the OS, so keeping never raises the peak of memory in use, and
// they all go back once no block is in use.
void* Map(size_t bytes);
void Unmap(void* block, size_t bytes);

}  // namespace largememory

template <typename T>
class LargeAllocator {
 public:
  using value_type = T;

  LargeAllocator() = default;
  template <typename U>
  LargeAllocator(const LargeAllocator<U>&) noexcept {}

  T* allocate(size_t n) {
    if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    size_t bytes = n * sizeof(T);
    if (bytes < largememory::kMappedBytes) return static_cast<T*>(::operator new(bytes));
    void* block = largememory::Map(bytes);
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<T*>(block);
  }

  void deallocate(T* p, size_t n) noexcept {
    size_t bytes = n * sizeof(T);
    if (bytes < largememory::kMappedBytes) {
      ::operator delete(p);
    } else {
      largememory::Unmap(p, bytes);
    }
  }

  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(static_cast<Args&&>(args)...);
  }

  template <typename U>
  bool operator==(const LargeAllocator<U>&) const noexcept {
    return true;
  }
};
