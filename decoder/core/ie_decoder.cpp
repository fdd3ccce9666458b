/*
 * Keeps one decoder factory per element identifier 0..255 in a table filled by registrations at
 * load time; CreateIeDecoder calls the factory to make a new decoder.
 */
#include "core/ie_decoder.h"

#include <array>

namespace orvin {

namespace {

// Filled while the library is loaded (static registration), read afterwards.
std::array<IeDecoderFactory, 256>& Registry() {
  // A function-local static is built on first use, so registrations from other files' static
  // initializers find it ready whatever their order.
  static std::array<IeDecoderFactory, 256> registry{};
  return registry;
}

}  // namespace

bool RegisterIeDecoder(int identifier, IeDecoderFactory factory) {
  if (identifier < 0 || identifier > 255 || !factory) return false;
  auto& slot = Registry()[static_cast<std::size_t>(identifier)];
  // The first registration wins; a duplicate is refused and the slot is kept.
  if (slot) return false;
  slot = factory;
  return true;
}

std::shared_ptr<IeDecoder> CreateIeDecoder(int identifier) {
  // HasIeDecoder checks the range and the slot, so the index below is in bounds and the factory is
  // set.
  if (!HasIeDecoder(identifier)) return nullptr;
  return Registry()[static_cast<std::size_t>(identifier)]();
}

bool HasIeDecoder(int identifier) {
  return identifier >= 0 && identifier <= 255 && Registry()[static_cast<std::size_t>(identifier)];
}

}  // namespace orvin
