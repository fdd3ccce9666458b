#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "service/keyed_collection.h"

namespace tabrix {

// One supplementary-service identifier: a service group, a part kind or an
// operation, named by its tag.
class ClsSSIdent {
 public:
  std::int16_t intTagNr = 0;
  std::string strName;
  std::string strNr;
  std::string strShort;
  std::string strDescription;
};

using SSIdentRow = std::shared_ptr<ClsSSIdent>;
using SSIdentTable = KeyedCollection<ClsSSIdent>;
using SSIdentTablePtr = std::shared_ptr<SSIdentTable>;

}  // namespace tabrix
