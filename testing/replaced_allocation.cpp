/*
 * Routes the plain, array, nothrow and sized forms of global new and delete through Allocate and
 * Free. The throwing forms turn a null from Allocate into std::bad_alloc, the nothrow forms hand
 * the null back to the caller, and the sized deletes drop the size, so Free only ever gets the
 * pointer.
 */
#include "replaced_allocation.h"

#include <new>

using kito::replaced_allocation::Allocate;
using kito::replaced_allocation::Free;

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  Free(p);
}
void operator delete[](void* p) noexcept {
  Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  Free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  Free(p);
}
