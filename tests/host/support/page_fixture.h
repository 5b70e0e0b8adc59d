// A page model in a temporary folder: the records allocated, fault and fake
// state reset, and small helpers to lay out hot spot slots the way a skin
// definition would.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "pages/page_model.h"
#include "tests/host/support/temp_folder.h"

class PageFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Slot i becomes a hot spot of the type, taking the next general (items)
    // or shared entry as a definition read would; hotSpotCount grows.
    HotSpot &AddSlot(int16_t type);
    // Slot i as an assigned item.
    HotSpot &AddItem(int16_t kind, const char *path, const char *label);

    void SetPagePath(const std::string &path);

    TempFolder folder;
    int generalEntries = 0;
    int sharedEntries = 0;
};
