#include "service/inteface.h"
#include "tables/tables.h"

namespace tabrix::tables {

SSIdentTablePtr MakeSSIdent() {
  return std::make_shared<SSIdentTable>();
}

}  // namespace tabrix::tables
