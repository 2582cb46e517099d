// A fixture for tests that read the data files: the lists they fill are process-wide, and a
// tutorial left in `m_helpItems` would show on every play screen a later test opens.
#pragma once

#include <gtest/gtest.h>

#include "shell/DataFiles.h"

namespace shelltest {

inline void clearDataLists() {
    stars.clear();
    gift_eds.clear();
    m_helpItems.clear();
    m_dailyItems.clear();
}

class DataListsTest : public ::testing::Test {
protected:
    void TearDown() override { clearDataLists(); }
};

}  // namespace shelltest
