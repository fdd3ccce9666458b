#pragma once

#include <gtest/gtest.h>

#include <string>

#include "orvin.h"
#include "tabrix.h"

// Every test starts on a thread whose vocabulary and decoder state are fresh.
class DecoderTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  void TearDown() override { Fresh(); }

  static void Fresh() {
    tabrix::SetDictionaryFolder({});
    tabrix::ResetThreadState();
    orvin::ResetThreadState();
  }

  // Sets the frame direction as a frame decode does.
  static void Direction(const std::string& direction) {
    orvin::State().glob_strDirection = direction;
  }

  static orvin::OctetBuffer Octets(const std::string& hex) {
    orvin::OctetBuffer buffer;
    orvin::Binary::HexTextToOctets(hex, buffer);
    return buffer;
  }

  static orvin::ClsBinaryInterface& Decode(const std::string& hex, const std::string& direction,
                                           const std::string& layer) {
    auto& entry = orvin::DefaultBinaryInterface();
    entry.DecodeBinaryLine(hex, direction, layer);
    return entry;
  }

  // The whole listing of the last decode, in the order a client joins it.
  static std::string Listing(const orvin::ClsBinaryInterface& entry) {
    std::string out;
    if (entry.Adress) out += entry.Adress->m_strBinOut;
    if (entry.Control) out += entry.Control->m_strBinOut;
    if (entry.headerX31) out += entry.headerX31->strAusgabe;
    if (entry.header) out += entry.header->strBinOut;
    if (entry.ColIe)
      for (const auto& ie : *entry.ColIe) out += ie->m_strHeader + ie->m_strBinOut;
    return out;
  }
};
