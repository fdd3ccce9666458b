#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "service/keyed_collection.h"

namespace tabrix {

// One information element allowed in a message.
class ClsMsgIE {
 public:
  std::int16_t intIE = 0;
  bool bMandantory = false;
  std::string strDirection;
};

// One layer-3 message type with its meanings per direction and its elements.
// The fallback row has the number -1 and the short "ERROR"; every message row
// has an empty short.
class ClsMessage {
 public:
  std::string strName;
  std::string strShort;
  std::int16_t intNr = 0;
  std::string strHex;
  std::int32_t lngAnzahlT2N = 0;
  std::int32_t lngAnzahlN2T = 0;
  std::string strSinnT2N;
  std::string strSinnN2T;
  bool bOfflineFilter = false;
  std::shared_ptr<KeyedCollection<ClsMsgIE>> colMsgIE =
      std::make_shared<KeyedCollection<ClsMsgIE>>();

  // Appends one element entry, without a key, at the end of colMsgIE. Any
  // values are accepted, the same identifier twice included.
  void InitMsgIE(std::int16_t intIENr, bool bMandantory, const std::string& strDir) {
    if (!colMsgIE) colMsgIE = std::make_shared<KeyedCollection<ClsMsgIE>>();
    auto entry = std::make_shared<ClsMsgIE>();
    entry->intIE = intIENr;
    entry->bMandantory = bMandantory;
    entry->strDirection = strDir;
    colMsgIE->Add(std::move(entry));
  }
};

using MessageRow = std::shared_ptr<ClsMessage>;
using MessageTable = KeyedCollection<ClsMessage>;
using MessageTablePtr = std::shared_ptr<MessageTable>;

}  // namespace tabrix
