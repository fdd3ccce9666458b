#pragma once

#include <QSplitter>
#include <QTextEdit>
#include <QTreeWidget>

#include "causes.h"
#include "tester_dialog.h"

namespace mirant {

// "Gruende fuer den Abbau einer Verbindung": every cause value, the meaning of
// the chosen one, the report of the whole list and the tester's regular
// causes, marked "plus" (regular) or "minus".
class frmCause : public TesterDialog {
  Q_OBJECT

 public:
  explicit frmCause(frmTerminal& terminal);

  enum Column { ColCause, ColHex, ColDez, ColShort, ColClass, ColDesc };
  enum class Mark { None, Plus, Minus };

  QSplitter* splitCause;
  QTreeWidget* ListViewCause;
  QTextEdit* TextDes;

  // Marks the rows from the record's regular causes.
  void MarkRegularCauses();
  Mark MarkOf(QTreeWidgetItem* row) const;
  // "Ak&zeptieren!" and "&Ausgeben!".
  void Accept();
  void Report();

  // The row of a cause value, or null.
  QTreeWidgetItem* RowOf(int value) const;
  void SetMark(QTreeWidgetItem* row, Mark mark);

  // As wide as every column of the list needs to be read whole.
  QSize sizeHint() const override;

 protected:
  void BeforeQuery() override;

 private:
  void ShowCause(QTreeWidgetItem* row);
};

}  // namespace mirant
