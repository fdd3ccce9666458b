/*
 * Builds a non-modal, resizable help window around a text browser and shows a local help file in
 * it. The close button rejects the dialog, which only hides it, so later calls to Open load into
 * the same browser and bring the window forward again.
 */
#include "windows/frm_hilfe.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace zolvar {

frmHilfe::frmHilfe(QWidget* owner)
    : QDialog(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowMinMaxButtonsHint) {
  setObjectName("frmHilfe");
  setWindowTitle(QStringLiteral("Zolvar - Hilfe"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  txtHilfe = new QTextBrowser(this);
  txtHilfe->setObjectName("Hilfe");
  // Links in the help are followed inside the browser; none are handed to the system's browser.
  txtHilfe->setOpenExternalLinks(false);
  layout->addWidget(txtHilfe, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdSchliessen = new QPushButton(QStringLiteral("&Schließen"), this);
  cmdSchliessen->setObjectName("cmdSchliessen");
  cmdSchliessen->setDefault(true);
  connect(cmdSchliessen, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(cmdSchliessen);
  layout->addLayout(buttons);
  resize(640, 480);
}

void frmHilfe::Open(const QString& helpFile) {
  // The path becomes a file URL, so relative links in the help resolve against its folder.
  txtHilfe->setSource(QUrl::fromLocalFile(helpFile));
  show();
  raise();
  activateWindow();
}

}  // namespace zolvar
