#pragma once
// For a test or benchmark program that makes allocations fail or measures
// them: linking the target kito_replaced_allocation replaces the global
// allocation functions (every form of new and delete but the aligned ones)
// with the two functions below, which the program defines.

#include <cstddef>

namespace kito::replaced_allocation {

// Memory for `size` octets (at least one), or null when there is none to
// give: operator new then throws std::bad_alloc, its nothrow form gives null.
void* Allocate(std::size_t size) noexcept;
// Gives back what Allocate gave, or nothing for null.
void Free(void* p) noexcept;

}  // namespace kito::replaced_allocation
