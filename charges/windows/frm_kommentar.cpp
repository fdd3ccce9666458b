/*
 * Edits the comment held in a ReportHeader through a modal dialog. The constructor places its
 * widgets at fixed pixel positions converted from twips and puts the header's comment, cut to 30
 * characters, into the box. Only a click on Übernehmen writes the box back into the header;
 * Beenden and the close button leave the header as it was. ShowCommentWindow builds the dialog on
 * the stack, sizes it, centres it on the owner and runs it modally.
 */
#include "windows/frm_kommentar.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "windows/message_boxes.h"

namespace zolvar {

namespace {

// Integer division truncates, so 3252 twips give 216 pixels and 1020 twips give 68.
constexpr int Px(double twips) {
  return int(twips / 15);
}

constexpr int kMaxComment = 30;

}  // namespace

frmKommentar::frmKommentar(ReportHeader& header, QWidget* parent)
    : QDialog(parent), header_(header) {
  setObjectName("frmKommentar");
  setWindowTitle("Kommentar");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* menu = new QMenuBar(this);
  mnuBeenden = menu->addAction("&Beenden");
  mnuBeenden->setObjectName("mnuBeenden");
  layout->setMenuBar(menu);
  auto* client = new QWidget(this);
  client->setFixedSize(Px(3252), Px(1560 - 300));
  layout->addWidget(client);

  Label1 = new QLabel("Kommentar zur Ausgabe:", client);
  Label1->setGeometry(Px(120), Px(240), Px(2232), Px(252));
  txtKommentar = new QLineEdit(client);
  txtKommentar->setObjectName("txtKommentar");
  txtKommentar->setMaxLength(kMaxComment);
  txtKommentar->setGeometry(Px(120), Px(480), Px(3012), Px(312));
  ButtonPcAccept = new QPushButton("&Übernehmen", client);
  ButtonPcAccept->setObjectName("ButtonPcAccept");
  ButtonPcAccept->setDefault(true);  // Return accepts
  ButtonPcAccept->setGeometry(Px(2052), Px(1020) - Px(120), Px(1080), Px(350));

  // Cut to the same 30 characters the box allows. A longer stored comment shows only its first 30,
  // and accepting then stores that shortened text.
  txtKommentar->setText(header_.Kommentar.left(kMaxComment));
  // This is the only path that writes the header; reject leaves it untouched.
  connect(ButtonPcAccept, &QPushButton::clicked, this, [this] {
    header_.Kommentar = txtKommentar->text();
    accept();
  });
  connect(mnuBeenden, &QAction::triggered, this, &QDialog::reject);
}

void ShowCommentWindow(ReportHeader& header, QWidget* owner) {
  frmKommentar window(header, owner);
  window.adjustSize();
  CenterForm(&window, owner);
  window.exec();
}

}  // namespace zolvar
