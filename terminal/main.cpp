// Mirant, the protocol terminal of the Kito tester.

#include <QApplication>

#include "windows/frm_terminal.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Mirant");
  mirant::frmTerminal window;
  window.show();
  return QApplication::exec();
}
