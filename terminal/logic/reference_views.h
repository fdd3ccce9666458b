#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace mirant::views {

// The reference windows (messages, elements, supplementary services,
// operations, errors, call states) show what these builders make of the
// terminal's vocabulary collections; the windows only put it on screen.

using Translator = std::function<QString(const QString& key)>;

// A tree node: its label, the image key of the small-icon list, the tag the
// description of a click is looked up by, and whether it starts expanded.
struct ViewNode {
  QString text;
  QString image;
  qint16 tag = 0;
  bool expanded = false;
  std::vector<ViewNode> children;
};

// A list row: the item's text followed by its sub-items.
using ViewRow = QStringList;

// Lines of the descriptions and reports end like this.
inline constexpr const char* kLineEnd = "\r\n";

// "H1F" (or "&H1F") read as a 16-bit value; 0 when not hexadecimal.
qint16 HexCellValue(const QString& cell);
// A number in at least three digits ("007").
QString ThreeDigits(qint16 value);

// --- messages and information elements
ViewNode MessageTree(const Translator& translate);
// Columns "Nachrichten", "Richtung", "Hex", "Dez", "Bedeutung".
std::vector<ViewRow> MessageRows();
QString DescribeMessage(const QString& hexCell, const QString& direction);
QString MessageReport(const Translator& translate);
// Columns "Informationselement", "Hex", "Dez", "Abkürzung", "Bedeutung".
std::vector<ViewRow> ElementRows();
QString DescribeElement(const QString& hexCell);
QString ElementReport(const Translator& translate);

// --- supplementary-service browser
ViewNode SuppServicesTree(const Translator& translate);
// The description of the node with this tag; empty for the root, groups,
// parts and values.
QString BuildListView(qint16 nodeTag);
QString OptionalOrMandantory(bool optional);
// The description of an argument or result component by its key-table id.
QString OutTextDes(qint16 keyId);

// --- operations and errors
// The "Dez" cell: an object identifier unchanged, a decimal text in three
// digits, anything else unchanged.
QString NumberText(const QString& strNr);
// Columns "Operation", "Hex", "Dez", "Dienst", "Abkürzung", "Bedeutung".
std::vector<ViewRow> OperationRows();
// Columns "Error", "Hex", "Dez", "Bedeutung".
std::vector<ViewRow> ErrorRows();
// The value of the first row carrying this object identifier; -1 when none.
qint16 GetOpSpecByObjectId(const QString& objectId);
qint16 GetErrSpecByObjectId(const QString& objectId);
// The description of a clicked row from its "Dez" and "Hex" cells.
QString DescribeOperation(const QString& dezCell, const QString& hexCell);
QString DescribeError(const QString& dezCell, const QString& hexCell);
QString OperationReport(const Translator& translate);
QString ErrorReport(const Translator& translate);

// --- call states
ViewNode StateTree(const Translator& translate);
// Columns "Nr", "Name", "Bedeutung"; `sorted` asks for sorting by "Nr".
struct StateList {
  bool sorted = false;
  std::vector<ViewRow> rows;
};
StateList StateListFor(qint16 nodeTag);

}  // namespace mirant::views
