// libFuzzer target over ClsBinaryInterface::DecodeBinaryLine.
//
// Input: one selector octet, then the frame. The selector picks the layer tag
// (bits 1-3), the direction (bit 4) and whether the rest goes in as raw octets
// turned into hex text (bit 5 clear) or as the hex text itself (bit 5 set), so
// that the fuzzer reaches both the frame decoders and the hex conversion. The
// seeds made from the frame corpus use the octet form.
//
// The decoders must not throw: DecodeBinaryLine catches everything to protect
// its clients, which would hide such a fault, so this target interposes
// __cxa_throw and aborts on any throw at all.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <typeinfo>

#include "orvin.h"

namespace {

constexpr const char* kTags[] = {"L-", "L2", "L3", "L1", "", "l-", "L", "L-L2"};
constexpr const char* kDirections[] = {"TE->NT", "NT->TE"};

std::string HexText(const std::uint8_t* data, std::size_t size) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(size * 3);
  for (std::size_t i = 0; i < size; ++i) {
    text.push_back(kDigits[data[i] >> 4]);
    text.push_back(kDigits[data[i] & 0x0F]);
    text.push_back(' ');
  }
  return text;
}

// Reads every result the way the terminal does, so that a result object in a
// bad state shows up under the sanitizers.
std::size_t Consume(const orvin::ClsBinaryInterface& decoder) {
  std::size_t total = decoder.strMsgDir.size();
  if (decoder.Adress)
    total += decoder.Adress->m_strBinOut.size() + decoder.Adress->m_strTextOut.size();
  if (decoder.Control) {
    total += decoder.Control->m_strBinOut.size() + decoder.Control->m_strTextOut.size();
  }
  if (decoder.headerX31) {
    total += decoder.headerX31->strAusgabe.size() + decoder.headerX31->strVerline.size();
  }
  if (decoder.header) total += decoder.header->strBinOut.size() + decoder.header->strTextOut.size();
  if (decoder.ColIe) {
    for (std::size_t i = 1; i <= decoder.ColIe->Count(); ++i) {
      const auto element = decoder.ColIe->Item(static_cast<int>(i));
      if (!element) continue;
      total +=
          element->m_strHeader.size() + element->m_strBinOut.size() + element->m_strTextOut.size();
    }
  }
  return total;
}

}  // namespace

extern "C" {

// Every throw passes here: report it and stop.
[[noreturn]] void __cxa_throw(void* thrown, std::type_info* type, void (*destroy)(void*)) {
  (void)thrown;
  (void)destroy;
  std::fprintf(stderr, "==fuzz== exception thrown inside the decoder: %s\n",
               type ? type->name() : "(unknown type)");
  std::abort();
}

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t selector = data[0];
  const std::string tag = kTags[selector & 0x07];
  const std::string direction = kDirections[(selector >> 3) & 0x01];
  const bool asText = (selector & 0x10) != 0;
  const std::string line = asText ? std::string(reinterpret_cast<const char*>(data + 1), size - 1)
                                  : HexText(data + 1, size - 1);

  auto& decoder = orvin::DefaultBinaryInterface();
  decoder.DecodeBinaryLine(line, direction, tag);
  volatile std::size_t sink = Consume(decoder);
  (void)sink;
  return 0;
}

}  // extern "C"
