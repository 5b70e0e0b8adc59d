// What the editor's host tests share: the page model's records for the
// reader, a temporary folder, and every skin definition the repository holds
// or builds, by name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/host/support/temp_folder.h"
#include "tools/skinedit/skin_document.h"

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A document of bytes as the file name.txt in the folder (not written).
    SkinDocument Document(const std::string &bytes, const std::string &name = "skin.txt");

    TempFolder folder;
};

// The bytes of one file of the sample skin ("tide01.bmp"), as its generator
// draws it; empty for a name it does not write.
std::string SampleSkinFile(const std::string &name);

// The default skin, the sample skins, the fixtures and the fuzz corpus:
// (name, bytes) for each definition.
std::vector<std::pair<std::string, std::string>> RepositoryDefinitions();
