#include "service/inteface.h"
#include "tables/tables.h"

namespace tabrix::tables {

ItemTablePtr MakeTypOfNumber() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeNumberingPlan() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakePresentationIndicator() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeScreenIndicator() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeTypeOfSubA() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeOddEven() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeInfoChannelSelection() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeClass() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeSignal() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeNotificationDescription() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeProgressDescription() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeUserState() {
  return Inteface::NewItemTable("Unknown value");
}

}  // namespace tabrix::tables
