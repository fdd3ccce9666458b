/*
 * Builds the data behind the reference views: ViewNode trees, table rows, printable reports, and
 * the description text for a clicked row or node. Everything is read from the vocabulary
 * collections or from lookups through the tabrix default interface, and most listings skip
 * fallback rows. Node tags carry what BuildListView and StateListFor need to find the row behind a
 * clicked node. The tags set while building the supplementary-service and state trees must
 * therefore match the arithmetic those functions apply. Each report starts with
 * Mirant::BuildReportHeader and uses fixed-width labels.
 */
#include "reference_views.h"

#include "mirant.h"
#include "vocabulary.h"

namespace mirant::views {

namespace {

// Short name that marks the fallback value of a basic-service list. AddOperationNodes compares
// each value's strKuerzel against it, because those values are not checked with IsFallbackRow.
constexpr const char* kFallbackShort = "ERROR";

// Converts through QString::fromStdString, which reads the bytes as UTF-8.
QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

tabrix::clsInterface& Lookup() {
  return tabrix::DefaultInterface();
}

VocabularyCollections& Col() {
  return Dekoder::Vocabulary();
}

// A report label padded with blanks to its column, then ": ".
QString Label(const QString& name, int width) {
  // Label("Nr", 15) pads "Nr" to 13 characters and adds ": ", giving 15 in all. A longer name is
  // not cut, so it pushes the value to the right.
  return name.leftJustified(width - 2, ' ') + ": ";
}

ViewNode Node(const QString& text, const QString& image, qint16 tag = 0) {
  ViewNode node;
  node.text = text;
  node.image = image;
  node.tag = tag;
  return node;
}

// Writes an item table (operations or errors) as the report the two views
// share.
template <class Table>
QString ItemReport(const Table& table, const QString& title, const QString& date,
                   const Translator& translate) {
  // A row whose number text contains "359" is shown under ObjectId with that text as it stands;
  // other rows show intNr through ThreeDigits. Both forms then give the hex in brackets, the name
  // and the description, with three line ends after each row.
  QString out = Mirant::BuildReportHeader(title, date);
  const QString description = translate("strDesc");
  for (const auto& row : *table) {
    if (IsFallbackRow(*row)) continue;
    const QString nr = Q(row->strNr);
    if (nr.contains("359")) {
      out += Label("ObjectId", 15) + nr;
    } else {
      out += Label("Nr", 15) + ThreeDigits(row->intNr);
    }
    out += "(" + Q(row->strHex) + ")" + kLineEnd;
    out += Label("Name", 15) + Q(row->strName) + kLineEnd;
    out += description + Q(row->strDescription) + kLineEnd + kLineEnd + kLineEnd;
  }
  return out;
}

// Returns the intNr of the first non-fallback row whose whole number text equals objectId. It
// returns -1 for an empty id, a null table or no match.
template <class Table>
qint16 FindByObjectId(const Table& table, const QString& objectId) {
  if (objectId.isEmpty() || !table) return -1;
  for (const auto& row : *table) {
    if (IsFallbackRow(*row)) continue;
    if (Q(row->strNr) == objectId) return row->intNr;
  }
  return -1;
}

// Name, its short in brackets unless it is the fallback row, the number and
// the description: the text of a clicked operation or error row.
QString ValueDescription(const tabrix::ClsItemList& row, const QString& number) {
  QString out = Q(row.strName);
  // The fallback row's short text is left out.
  if (!IsFallbackRow(row)) out += " (" + Q(row.strShort) + ")";
  return out + " " + number + " :" + kLineEnd + Q(row.strDescription);
}

template <class Get, class Find>
QString DescribeItem(const QString& dezCell, const QString& hexCell, Get get, Find find) {
  // A decimal cell without "359" is ignored: the value comes from the hex cell and is shown in hex
  // and decimal. Otherwise the row is found by the decimal text, which is then shown as the
  // number, and an unmatched text gives an empty description.
  qint16 value = HexCellValue(hexCell);
  if (!dezCell.contains("359")) {
    return ValueDescription(*get(value), Dekoder::FormatHexDec(value));
  }
  value = find(dezCell);
  if (value == -1) return QString();
  return ValueDescription(*get(value), dezCell);
}

}  // namespace

qint16 HexCellValue(const QString& cell) {
  // Accepts "&H1F", "H1F" or "1F" after trimming, each read as hexadecimal. Text that does not
  // parse, or exceeds 0xFFFF, gives 0. Values from 0x8000 up wrap into negative qint16, so
  // "&HFFFF" gives -1.
  QString digits = cell.trimmed();
  if (digits.startsWith('&')) digits.remove(0, 1);
  if (digits.startsWith('H', Qt::CaseInsensitive)) digits.remove(0, 1);
  bool ok = false;
  const uint value = digits.toUInt(&ok, 16);
  return ok && value <= 0xFFFF ? static_cast<qint16>(static_cast<quint16>(value)) : 0;
}

QString ThreeDigits(qint16 value) {
  // Pads the magnitude to at least three digits and puts the sign in front: -5 gives "-005", 7
  // gives "007", and 1234 stays "1234". The int cast keeps the magnitude of -32768 in range for
  // std::abs.
  const QString digits = QString::number(std::abs(static_cast<int>(value))).rightJustified(3, '0');
  return value < 0 ? "-" + digits : digits;
}

// --- messages and information elements

ViewNode MessageTree(const Translator& translate) {
  // Message rows come from the vocabulary, and their elements come from GetIE lookups by each
  // entry's number.
  ViewNode root = Node(translate("Nachrichten"), "open");
  root.expanded = true;
  const auto& causes = Col().colCauses;
  for (const auto& message : *Col().colMsg) {
    if (IsFallbackRow(*message)) continue;
    ViewNode messageNode = Node(Q(message->strHex) + "..." + Q(message->strName), "closed");
    for (const auto& entry : *message->colMsgIE) {
      const auto element = Lookup().GetIE(entry->intIE);
      ViewNode elementNode =
          Node(Q(element->strHex) + "..." + Q(element->strName) + "(" + Q(element->strShort) + ")",
               "closed");
      // Element 8 lists the non-fallback cause rows as its children instead of its own content
      // rows.
      if (entry->intIE == 8) {
        for (const auto& cause : *causes) {
          if (IsFallbackRow(*cause)) continue;
          elementNode.children.push_back(Node(
              Q(cause->strHex) + "..." + Q(cause->strDescription) + "(" + Q(cause->strShort) + ")",
              "hook"));
        }
      } else {
        // An element with no content rows gets the leaf image. A content row's short text is added
        // in brackets only when it is not empty.
        if (element->ColIeContent->Empty()) elementNode.image = "hook";
        for (const auto& content : *element->ColIeContent) {
          QString text = Q(content->strHex) + "..." + Q(content->strIeCont);
          if (!content->strIeContShort.empty()) text += "(" + Q(content->strIeContShort) + ")";
          elementNode.children.push_back(Node(text, "hook"));
        }
      }
      messageNode.children.push_back(std::move(elementNode));
    }
    root.children.push_back(std::move(messageNode));
  }
  return root;
}

// Gives one row per direction that has a meaning text, TE->NT first. A message with neither text
// gives no row.
std::vector<ViewRow> MessageRows() {
  std::vector<ViewRow> rows;
  for (const auto& message : *Col().colMsg) {
    if (IsFallbackRow(*message)) continue;
    const QString name = Q(message->strName), hex = Q(message->strHex);
    const QString dez = ThreeDigits(message->intNr);
    if (!message->strSinnT2N.empty()) {
      rows.push_back({name, "TE->NT", hex, dez, Q(message->strSinnT2N)});
    }
    if (!message->strSinnN2T.empty()) {
      rows.push_back({name, "NT->TE", hex, dez, Q(message->strSinnN2T)});
    }
  }
  return rows;
}

QString DescribeMessage(const QString& hexCell, const QString& direction) {
  const qint16 value = HexCellValue(hexCell);
  // Any direction other than "NT->TE" shows the TE->NT meaning.
  const auto message = Lookup().GetMsg(value);
  return Q(message->strName) + " " + direction + " " + Dekoder::FormatHexDec(value) + " :" +
         kLineEnd + Q(direction == "NT->TE" ? message->strSinnN2T : message->strSinnT2N);
}

QString MessageReport(const Translator& translate) {
  // Labels in this report are 22 characters wide, against 15 in the other reports.
  QString out = Mirant::BuildReportHeader(translate("strHeaderMsg"), "18.01.1999");
  const QString t2n = translate("strDescT2N"), n2t = translate("strDescN2T");
  for (const auto& message : *Col().colMsg) {
    if (IsFallbackRow(*message)) continue;
    out +=
        Label("Nr", 22) + ThreeDigits(message->intNr) + "(" + Q(message->strHex) + ")" + kLineEnd;
    out += Label("Name", 22) + Q(message->strName) + kLineEnd;
    out += t2n + Q(message->strSinnT2N) + kLineEnd;
    out += n2t + Q(message->strSinnN2T) + kLineEnd + kLineEnd;
  }
  return out;
}

std::vector<ViewRow> ElementRows() {
  std::vector<ViewRow> rows;
  for (const auto& element : *Col().colIE) {
    if (IsFallbackRow(*element)) continue;
    rows.push_back({Q(element->strName), Q(element->strHex), ThreeDigits(element->intNr),
                    Q(element->strShort), Q(element->strDescription)});
  }
  return rows;
}

QString DescribeElement(const QString& hexCell) {
  // An unparsable hex cell gives 0, so the element looked up is the one numbered 0.
  const qint16 value = HexCellValue(hexCell);
  const auto element = Lookup().GetIE(value);
  return Q(element->strName) + " " + Dekoder::FormatHexDec(value) + " :" + kLineEnd +
         Q(element->strDescription) + kLineEnd;
}

QString ElementReport(const Translator& translate) {
  QString out = Mirant::BuildReportHeader(translate("strHeaderIe"), "18.01.1999");
  const QString shortLabel = translate("strShort"), description = translate("strDesc");
  for (const auto& element : *Col().colIE) {
    if (IsFallbackRow(*element)) continue;
    out +=
        Label("Nr", 15) + ThreeDigits(element->intNr) + "(" + Q(element->strHex) + ")" + kLineEnd;
    out += Label("Name", 15) + Q(element->strName) + kLineEnd;
    out += shortLabel + Q(element->strShort) + kLineEnd;
    out += description + Q(element->strDescription) + kLineEnd + kLineEnd;
  }
  return out;
}

// --- supplementary-service browser

QString OptionalOrMandantory(bool optional) {
  // A mandatory component gives empty text, so only optional components carry a suffix.
  return optional ? " (Optional)" : QString();
}

namespace {

// Returns the name of the identifier row keyed by tag, or empty text when there is none.
QString IdentName(qint16 tag) {
  const auto* row = Col().colSSIdent->RowByKey(tabrix::KeyOf(tag));
  return row ? Q(row->strName) : QString();
}

QString KeyName(qint16 keyId) {
  const auto* row = Col().colKey->RowByKey(tabrix::KeyOf(keyId));
  return row ? Q(row->strName) : QString();
}

// operation points into group.children. Each later push_back there may move earlier children, so
// only the last assigned value stays usable, and that is all SuppServicesTree reads after
// AddOperationNodes returns.
struct GroupBuild {
  ViewNode* operation = nullptr;  // the operation node being filled, then the group's last
  bool opFolder = false;          // the current operation has at least one part
};

// Adds a node for each operation whose intTypNr equals the group tag. Under it goes one child for
// each part key "0" to "2" whose intExist is 1, and under each part its components, looked up by
// position 0 to intOTCCount - 1, with missing ones skipped.
void AddOperationNodes(ViewNode& group, qint16 groupTag, GroupBuild& build) {
  static const char* const kPartKeys[] = {"0", "1", "2"};
  for (const auto& operation : *Col().colSSOperation) {
    if (operation->intTypNr != groupTag) continue;
    group.children.push_back(Node(IdentName(operation->intTagNr), QString(), operation->intTagNr));
    ViewNode& op = group.children.back();
    build.operation = &op;
    build.opFolder = false;
    for (const char* key : kPartKeys) {
      const auto* part = operation->ColOpTyp->RowByKey(key);
      if (!part || part->intExist != 1) continue;
      build.opFolder = true;
      const auto* kind = Col().colSSIdent->RowByKey(tabrix::KeyOf(part->intOpTypNr));
      op.children.push_back(Node(kind ? Q(kind->strDescription) : QString(),
                                 part->intOTCCount == 0 ? "hook" : "closed", part->intTagNr));
      ViewNode& partNode = op.children.back();
      // Components of part "2" show error names from GetError; the others show key names with the
      // optional suffix.
      const bool errorPart = std::string_view(key) == "2";
      for (int p = 0; p < part->intOTCCount; ++p) {
        const auto* component = part->ColOtc->RowByKey(tabrix::KeyOf(p));
        if (!component) continue;
        if (errorPart) {
          partNode.children.push_back(Node(Q(Lookup().GetError(component->intErrNr)->strName),
                                           "hook", component->intTagNr));
        } else {
          const QString image = component->intOTCVCnt == 0 ? "hook" : "closed";
          ViewNode componentNode =
              Node(KeyName(component->intKeyNr) + OptionalOrMandantory(component->bOptional), image,
                   component->intTagNr);
          // For group tag 5000, each component lists its values as children. In other groups the
          // part node takes the component's image, so the part ends up with the image of its last
          // existing component.
          if (groupTag == 5000) {
            // Every real value of the list; the fallback row of a basic-service
            // list is no value.
            for (const auto& value : *component->ColOtcv) {
              if (value->strKuerzel == kFallbackShort) continue;
              componentNode.children.push_back(Node(Q(value->strName), "hook", value->intTagNr));
            }
          } else {
            partNode.image = image;
          }
          partNode.children.push_back(std::move(componentNode));
        }
        // The operation becomes "closed" once it has at least one existing component.
        op.image = "closed";
      }
    }
  }
}

}  // namespace

// Only the first seven identifier rows become groups: groups++ counts 0 to 6, and the eighth row
// breaks the loop. The root tag 10000 also stands for no particular operation in BuildListView's
// arithmetic.
ViewNode SuppServicesTree(const Translator& translate) {
  ViewNode root = Node(translate("Zusaetzliche Dienstmerkmale"), "open", 10000);
  root.expanded = true;
  int groups = 0;
  for (const auto& ident : *Col().colSSIdent) {
    if (groups++ == 7) break;
    root.children.push_back(Node(Q(ident->strName), "closed", ident->intTagNr));
    ViewNode& group = root.children.back();
    GroupBuild build;
    // Operation nodes are added only when colSupServices holds rows.
    if (!Col().colSupServices->Empty()) AddOperationNodes(group, ident->intTagNr, build);
    // Only the group's last built operation has its image reset here: "closed" when any of its
    // parts exists, "hook" otherwise.
    if (build.operation) build.operation->image = build.opFolder ? "closed" : "hook";
  }
  return root;
}

QString OutTextDes(qint16 keyId) {
  const auto key = Lookup().GetKey(keyId);
  QString out = Q(key->strName);
  if (!IsFallbackRow(*key)) out += " (" + Q(key->strShort) + ")";
  return out + " :" + kLineEnd + Q(key->strDescription);
}

// A tag that keys an operation row describes that operation. Any other tag is split into an
// operation key and its last two digits r, which select a part and a component.
QString BuildListView(qint16 nodeTag) {
  const auto& operations = Col().colSSOperation;
  if (const auto* operation = operations->RowByKey(tabrix::KeyOf(nodeTag))) {
    QString name, shortName, description;
    qint16 number = operation->intNr;
    if (operation->intTypNr == 7000) {
      // Advice of charge is described from its identifier rows.
      const auto* ident = Col().colSSIdent->RowByKey(tabrix::KeyOf(nodeTag));
      if (!ident) return QString();
      name = Q(ident->strName);
      shortName = Q(ident->strShort);
      description = Q(ident->strDescription);
      // The number shown is the identifier's tag, not the operation's intNr.
      number = ident->intTagNr;
    } else {
      const auto row = Lookup().GetOperation(operation->intNr);
      name = Q(row->strName);
      shortName = Q(row->strShort);
      description = Q(row->strDescription);
    }
    return name + "  (" + shortName + ") " + Dekoder::FormatHexDec(number) + ":" + kLineEnd +
           description;
  }
  // Example: tag 1234 gives r = 34, operation key 1200, part "1" and component position 3. r from
  // 11 to 30 selects part "0" at r - 11, 31 to 40 part "1" at r - 31, and 41 and up part "2" at r
  // - 41. An r below 11 gives no text.
  const int r = nodeTag % 100;
  const auto* operation = operations->RowByKey(tabrix::KeyOf(nodeTag - r));
  if (!operation || r < 11) return QString();
  const char* key = r <= 30 ? "0" : r <= 40 ? "1" : "2";
  const int p = r <= 30 ? r - 11 : r <= 40 ? r - 31 : r - 41;
  const auto* part = operation->ColOpTyp->RowByKey(key);
  if (!part || part->intExist != 1 || p >= part->intOTCCount) return QString();
  const auto* component = part->ColOtc->RowByKey(tabrix::KeyOf(p));
  if (!component) return QString();
  // Components of parts "0" and "1" are described from their key row.
  if (std::string_view(key) != "2") return OutTextDes(component->intKeyNr);
  const auto error = Lookup().GetError(component->intErrNr);
  QString number = Dekoder::FormatHexDec(component->intErrNr);
  const bool completionOfCalls = operation->intTypNr == 11000 || operation->intTypNr == 13000;
  // For operation types 11000 and 13000, an error whose number text contains "359" shows that text
  // instead of the hex and decimal form.
  if (completionOfCalls && Q(error->strNr).contains("359")) number = Q(error->strNr);
  return Q(error->strName) + " " + number + ":" + kLineEnd + Q(error->strDescription);
}

// --- operations and errors

QString NumberText(const QString& strNr) {
  // Number text that contains "359", or that is not an integer, is returned unchanged. Others are
  // padded like ThreeDigits, so " 7" gives "007" and "-12" gives "-012".
  if (strNr.contains("359")) return strNr;
  bool ok = false;
  const int value = strNr.trimmed().toInt(&ok);
  if (!ok) return strNr;
  const QString digits = QString::number(std::abs(value)).rightJustified(3, '0');
  return value < 0 ? "-" + digits : digits;
}

std::vector<ViewRow> OperationRows() {
  std::vector<ViewRow> rows;
  for (const auto& row : *Col().colOperation) {
    if (IsFallbackRow(*row)) continue;
    rows.push_back({Q(row->strName), Q(row->strHex), NumberText(Q(row->strNr)), Q(row->strClass),
                    Q(row->strShort), Q(row->strDescription)});
  }
  return rows;
}

std::vector<ViewRow> ErrorRows() {
  std::vector<ViewRow> rows;
  for (const auto& row : *Col().colError) {
    if (IsFallbackRow(*row)) continue;
    rows.push_back(
        {Q(row->strName), Q(row->strHex), NumberText(Q(row->strNr)), Q(row->strDescription)});
  }
  return rows;
}

// Returns the operation number for an object id, or -1 when no operation row matches.
qint16 GetOpSpecByObjectId(const QString& objectId) {
  return FindByObjectId(Col().colOperation, objectId);
}

qint16 GetErrSpecByObjectId(const QString& objectId) {
  return FindByObjectId(Col().colError, objectId);
}

// A decimal cell containing "359" is resolved through GetOpSpecByObjectId; any other cell uses the
// hex value.
QString DescribeOperation(const QString& dezCell, const QString& hexCell) {
  return DescribeItem(
      dezCell, hexCell, [](qint16 v) { return Lookup().GetOperation(v); }, GetOpSpecByObjectId);
}

QString DescribeError(const QString& dezCell, const QString& hexCell) {
  return DescribeItem(
      dezCell, hexCell, [](qint16 v) { return Lookup().GetError(v); }, GetErrSpecByObjectId);
}

QString OperationReport(const Translator& translate) {
  return ItemReport(Col().colOperation, translate("strHeaderOperation"), "06.02.1999", translate);
}

QString ErrorReport(const Translator& translate) {
  return ItemReport(Col().colError, translate("strHeaderError"), "18.01.1999", translate);
}

// --- call states

ViewNode StateTree(const Translator& translate) {
  // Root tag 10000 is the tag that StateListFor reads as "all states".
  ViewNode root = Node(translate("stateGrp0"), "open", 10000);
  root.expanded = true;
  for (const auto& group : *Col().colStates) {
    if (IsFallbackRow(*group)) continue;
    ViewNode groupNode = Node(Q(group->strName), "closed", group->intTagNr);
    for (const auto& state : *group->ColCallStates) {
      groupNode.children.push_back(Node(Q(state->strName), "hook", state->intTagNr));
    }
    root.children.push_back(std::move(groupNode));
  }
  return root;
}

StateList StateListFor(qint16 nodeTag) {
  StateList list;
  auto add = [&list](const tabrix::ClsStates& state) {
    list.rows.push_back({Q(state.strNr), Q(state.strName), Q(state.strBedeutung)});
  };
  const auto& groups = Col().colStates;
  // Lists the states of every non-fallback group and marks the list as sorted.
  if (nodeTag == 10000) {
    list.sorted = true;
    for (const auto& group : *groups) {
      if (IsFallbackRow(*group)) continue;
      for (const auto& state : *group->ColCallStates) add(*state);
    }
  } else if (nodeTag >= 100 && nodeTag <= 600 && nodeTag % 100 == 0) {
    // Tags 100, 200 and so on up to 600 select the groups whose own tag equals the node tag.
    for (const auto& group : *groups) {
      if (IsFallbackRow(*group) || group->intTagNr != nodeTag) continue;
      for (const auto& state : *group->ColCallStates) add(*state);
    }
  } else if (nodeTag > 0) {
    // The fallback group stands first, the groups follow in tag order and
    // hold their states by position.
    const auto group = groups->Item(nodeTag / 100 + 1);
    // With tag 305 the group is item 4 and the state key is 5. Tag 700 also lands in this branch;
    // a zero or negative tag gives an empty list.
    const auto state = group ? group->ColCallStates->Item(tabrix::KeyOf(nodeTag % 100)) : nullptr;
    if (state) add(*state);
  }
  return list;
}

}  // namespace mirant::views
