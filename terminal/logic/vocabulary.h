#pragma once

#include <tabrix.h>
#include <QtGlobal>

#include <utility>

namespace mirant {

// The terminal's own copies of the vocabulary tables. The views keep their
// state in the rows (filter choices, counters, regular-cause marks), so a
// reload after a language switch starts them afresh.
struct VocabularyCollections {
  template <auto Member>
  using Of = decltype((std::declval<tabrix::clsInterface&>().*Member)());

  Of<&tabrix::clsInterface::LoadL1Events> colL1Events;
  Of<&tabrix::clsInterface::LoadOperation> colOperation;
  Of<&tabrix::clsInterface::LoadCauses> colCauses;
  Of<&tabrix::clsInterface::LoadCauseClass> colCauseClass;
  Of<&tabrix::clsInterface::LoadITM> colITM;
  Of<&tabrix::clsInterface::LoadComponent> colComponent;
  Of<&tabrix::clsInterface::LoadError> colError;
  Of<&tabrix::clsInterface::LoadSAPI> colSAPI;
  Of<&tabrix::clsInterface::LoadTei> colTei;
  Of<&tabrix::clsInterface::LoadFrmTyp> colFrmTyp;
  Of<&tabrix::clsInterface::LoadFrmGrp> colFrmGrp;
  Of<&tabrix::clsInterface::LoadL2MsgTyp> colL2MsgTyp;
  Of<&tabrix::clsInterface::LoadITC> colITC;
  Of<&tabrix::clsInterface::LoadStates> colStates;
  Of<&tabrix::clsInterface::LoadKey> colKey;
  Of<&tabrix::clsInterface::LoadMsg> colMsg;
  Of<&tabrix::clsInterface::LoadIE> colIE;
  Of<&tabrix::clsInterface::LoadInfoChannelSelection> colInfoChannelSelection;
  Of<&tabrix::clsInterface::LoadProgressDescription> colProgressDescription;
  Of<&tabrix::clsInterface::LoadNotificationDescription> colNotificationDescription;
  Of<&tabrix::clsInterface::LoadSSIdent> colSSIdent;
  Of<&tabrix::clsInterface::LoadSSOperation> colSSOperation;
  Of<&tabrix::clsInterface::LoadSupServices> colSupServices;
};

// Whether `row` is its collection's fallback row, the one that stands for
// every value outside the table (abbreviation "ERROR").
template <class Row>
bool IsFallbackRow(const Row& row) {
  return row.strShort == tabrix::kFallbackKey;
}

// Calls `visit` with the collection that holds the content values of element
// `ie` (4, 8, 24, 30, 39), which the offline filter selects by; does nothing
// for another element.
template <class Collections, class Visit>
void VisitContentCollection(Collections& v, qint16 ie, Visit&& visit) {
  switch (ie) {
    case 4:
      visit(v.colITC);
      break;
    case 8:
      visit(v.colCauses);
      break;
    case 24:
      visit(v.colInfoChannelSelection);
      break;
    case 30:
      visit(v.colProgressDescription);
      break;
    case 39:
      visit(v.colNotificationDescription);
      break;
    default:
      break;
  }
}

namespace Dekoder {
// The collections of the module, filled by LoadVocabulary.
VocabularyCollections& Vocabulary();
// Loads the 23 tables in their order; every load makes the library's current
// table speak the language selected now.
void LoadVocabulary();
}  // namespace Dekoder

}  // namespace mirant
