#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "service/cls_cause_list.h"
#include "service/cls_item_list.h"
#include "service/cls_state_group.h"
#include "service/keyed_collection.h"

namespace tabrix {

// One value of an element's content field.
class ClsOctet {
 public:
  std::string strOctetCont;
  std::string strOctetShort;
  std::int16_t intNr = 0;
  std::string strHex;
};

// One content field of an information element.
class ClsIEContent {
 public:
  std::string strIeCont;
  std::string strIeContShort;
  std::int16_t intNr = 0;
  std::string strHex;
  std::int16_t intOctCnt = 0;
  std::shared_ptr<KeyedCollection<ClsOctet>> ColOctet =
      std::make_shared<KeyedCollection<ClsOctet>>();
};

// One information element of the IE table.
class ClsInfoElement {
 public:
  std::string strName;
  std::int16_t intNr = 0;
  std::string strDescription;
  bool bOfflineFilter = false;
  bool bSingleOctet = false;
  std::int16_t intMaxLen = 0;
  std::string strShort;
  std::string strHex;
  std::int32_t lngAnzahlT2N = 0;
  std::int32_t lngAnzahlN2T = 0;
  std::shared_ptr<KeyedCollection<ClsIEContent>> ColIeContent =
      std::make_shared<KeyedCollection<ClsIEContent>>();
};

using InfoElementRow = std::shared_ptr<ClsInfoElement>;
using InfoElementTable = KeyedCollection<ClsInfoElement>;
using InfoElementTablePtr = std::shared_ptr<InfoElementTable>;

}  // namespace tabrix
