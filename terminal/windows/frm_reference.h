#pragma once

#include <QDialog>
#include <QSplitter>
#include <QTextEdit>
#include <QTreeWidget>

#include "view_widgets.h"

namespace mirant {

// The reference windows over the vocabulary. Each is built from the
// terminal's collections when it opens and shows them until it closes.

// A list above a description pane, with a report menu.
class ReferenceListWindow : public QDialog {
  Q_OBJECT

 public:
  QSplitter* splitter;
  QTreeWidget* list;
  QTextEdit* TextDes;
  QAction* mnuBeenden;
  QAction* mnuReport;

  // The description of a row, as a click shows it.
  virtual QString Describe(const QTreeWidgetItem* item) const = 0;
  virtual QString Report() const = 0;
  void ClickRow(QTreeWidgetItem* item);
  void WriteReport();

 protected:
  struct Design {
    const char* window;
    const char* caption;
    const char* splitter;
    const char* list;
    QStringList columns;
    const char* closeMenu;
    const char* reportMenu;
    int sortColumn;
    // Whether the description font goes on the pane.
    bool descriptionFont;
  };
  ReferenceListWindow(const ViewContext& context, const Design& design, QWidget* parent);
  // Fills the list and sorts it; the derived window calls this once built.
  void Load(const std::vector<views::ViewRow>& rows);

  ViewContext context_;
  int sortColumn_;
};

// Messages listed once per direction with their meaning.
class frmQ931Msg : public ReferenceListWindow {
  Q_OBJECT
 public:
  frmQ931Msg(const ViewContext& context, QWidget* parent);
  QTreeWidget* ListMsg;
  QString Describe(const QTreeWidgetItem* item) const override;
  QString Report() const override;
};

// The information elements with their abbreviation and meaning.
class frmQ931IE : public ReferenceListWindow {
  Q_OBJECT
 public:
  frmQ931IE(const ViewContext& context, QWidget* parent);
  QTreeWidget* ListIE;
  QString Describe(const QTreeWidgetItem* item) const override;
  QString Report() const override;
};

// The supplementary-service operation values.
class frmOperation : public ReferenceListWindow {
  Q_OBJECT
 public:
  frmOperation(const ViewContext& context, QWidget* parent);
  QTreeWidget* ListViewOp;
  QString Describe(const QTreeWidgetItem* item) const override;
  QString Report() const override;
};

// The supplementary-service error values.
class frmError : public ReferenceListWindow {
  Q_OBJECT
 public:
  frmError(const ViewContext& context, QWidget* parent);
  QTreeWidget* ListViewError;
  QString Describe(const QTreeWidgetItem* item) const override;
  QString Report() const override;
};

// Which elements each message may carry and what each element holds.
class frmMessages : public QDialog {
  Q_OBJECT
 public:
  frmMessages(const ViewContext& context, QWidget* parent);
  QTreeWidget* tvMsg;
  QAction* mnuBeenden;
};

// The supplementary-service grammar as a tree, the clicked node described
// below it.
class frmSuppServices : public QDialog {
  Q_OBJECT
 public:
  frmSuppServices(const ViewContext& context, QWidget* parent);
  QSplitter* splitSS;
  QTreeWidget* tvSS;
  QTextEdit* TextDes;
  QAction* mnuBeenden;
  void ClickNode(QTreeWidgetItem* item);
};

// The call states: groups in a tree, the states of the clicked node listed.
class frmProcess : public QDialog {
  Q_OBJECT
 public:
  frmProcess(const ViewContext& context, QWidget* parent);
  QSplitter* splitStates;
  QTreeWidget* tv;
  QTreeWidget* ListView;
  QAction* mnuBeenden;
  void ClickNode(QTreeWidgetItem* item);

 private:
  void BuildListView(qint16 nodeTag);
};

}  // namespace mirant
