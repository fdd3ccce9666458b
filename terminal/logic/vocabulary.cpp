/*
 * Keeps one shared set of the library's vocabulary tables and refills it on request. Vocabulary
 * hands out the same collections to every caller, and LoadVocabulary overwrites each member in
 * place from the library's default interface. A reload after a language switch is therefore seen
 * by everyone holding the reference.
 */
#include "vocabulary.h"

namespace mirant::Dekoder {

VocabularyCollections& Vocabulary() {
  // Made on the first call and kept for the program's life, so the reference returned stays valid
  // across every later reload.
  static VocabularyCollections collections;
  return collections;
}

void LoadVocabulary() {
  tabrix::clsInterface& vocabulary = tabrix::DefaultInterface();
  VocabularyCollections& c = Vocabulary();
  // Each assignment replaces the whole member, so state the views kept in the old rows is dropped
  // rather than merged.
  c.colL1Events = vocabulary.LoadL1Events();
  c.colOperation = vocabulary.LoadOperation();
  c.colCauses = vocabulary.LoadCauses();
  c.colCauseClass = vocabulary.LoadCauseClass();
  c.colITM = vocabulary.LoadITM();
  c.colComponent = vocabulary.LoadComponent();
  c.colError = vocabulary.LoadError();
  c.colSAPI = vocabulary.LoadSAPI();
  c.colTei = vocabulary.LoadTei();
  c.colFrmTyp = vocabulary.LoadFrmTyp();
  c.colFrmGrp = vocabulary.LoadFrmGrp();
  c.colL2MsgTyp = vocabulary.LoadL2MsgTyp();
  c.colITC = vocabulary.LoadITC();
  c.colStates = vocabulary.LoadStates();
  c.colKey = vocabulary.LoadKey();
  c.colMsg = vocabulary.LoadMsg();
  c.colIE = vocabulary.LoadIE();
  c.colInfoChannelSelection = vocabulary.LoadInfoChannelSelection();
  c.colProgressDescription = vocabulary.LoadProgressDescription();
  c.colNotificationDescription = vocabulary.LoadNotificationDescription();
  c.colSSIdent = vocabulary.LoadSSIdent();
  c.colSSOperation = vocabulary.LoadSSOperation();
  c.colSupServices = vocabulary.LoadSupServices();
}

}  // namespace mirant::Dekoder
