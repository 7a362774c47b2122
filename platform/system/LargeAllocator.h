// An allocator for the large arrays of one big job (a file's text, its line entries, sort
// keys). Blocks of 1 MiB or more are mapped from the OS and unmapped when freed, so freeing
// one lowers the resident memory at once; malloc keeps freed blocks of that size for reuse
// once its mapping threshold has moved, which would add each array to the peak. Elements are
// default-initialised, so growing an array of bytes or plain structs writes nothing.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <new>

template <typename T>
class LargeAllocator {
 public:
  using value_type = T;
  static constexpr size_t kMappedBytes = size_t{1} << 20;

  LargeAllocator() = default;
  template <typename U>
  LargeAllocator(const LargeAllocator<U>&) noexcept {}

  T* allocate(size_t n) {
    if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    size_t bytes = n * sizeof(T);
    if (bytes < kMappedBytes) return static_cast<T*>(::operator new(bytes));
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return static_cast<T*>(p);
  }

  void deallocate(T* p, size_t n) noexcept {
    size_t bytes = n * sizeof(T);
    if (bytes < kMappedBytes) {
      ::operator delete(p);
    } else {
      munmap(p, bytes);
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
