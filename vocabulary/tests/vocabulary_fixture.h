#pragma once

#include <gtest/gtest.h>

#include "tabrix.h"

// Every test starts on a thread that has never used the library.
class VocabularyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tabrix::SetDictionaryFolder({});
    tabrix::ResetThreadState();
  }
  void TearDown() override {
    tabrix::SetDictionaryFolder({});
    tabrix::ResetThreadState();
  }
  tabrix::clsInterface& vocab() { return tabrix::DefaultInterface(); }
};
