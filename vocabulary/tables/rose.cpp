#include "service/inteface.h"
#include "tables/tables.h"

namespace tabrix::tables {

ItemTablePtr MakeComponent() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeGeneralProblem() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeInvokeProblem() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeReturnResultProblem() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeReturnErrorProblem() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeProblem() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeTagTyp() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeUniversal() {
  return Inteface::NewItemTable("Unknown value");
}

}  // namespace tabrix::tables
