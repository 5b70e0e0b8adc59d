// The shared parts of the editor's host tests.
#include "tests/skinedit/host/document_fixture.h"

#include <algorithm>
#include <filesystem>

#include "shell/program_records.h"

#define SAMPLE_SKINS_WITHOUT_MAIN
#include "tools/make_samples.cpp"

// A fatal failure here makes gtest skip the test body, but TearDown still runs.
void DocumentTest::SetUp()
{
    ASSERT_TRUE(AllocateProgramRecords());
}

void DocumentTest::TearDown()
{
    FreeProgramRecords();
}

// The name only forms the document's path, so a test that needs the file on disk must write it
// itself.
SkinDocument DocumentTest::Document(const std::string &bytes, const std::string &name)
{
    SkinDocument document;
    OpenDocumentBytes(document, folder / name, bytes);
    return document;
}

std::string SampleSkinFile(const std::string &name)
{
    for (const auto &file : sample_skins::SampleSkinFiles())
        if (file.name == name)
            return std::string(file.bytes.begin(), file.bytes.end());
    return "";
}

// Directory iteration has no fixed order, so the paths are sorted first. Names are cut relative to
// root, which must not end in a slash: with root "a/b", "a/b/c/d.txt" becomes "c/d.txt".
static void AddDefinitionsUnder(const std::string &root, std::vector<std::pair<std::string, std::string>> &found)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    for (const std::string &name : names)
        found.emplace_back(name.substr(root.size() + 1), ReadWholeFile(name));
}

std::vector<std::pair<std::string, std::string>> RepositoryDefinitions()
{
    std::vector<std::pair<std::string, std::string>> found;
    found.emplace_back("default00.txt", ReadWholeFile(DEFAULT_SKIN_DIR "/default00.txt"));
    // The length check comes first because size() - 4 would wrap around for a shorter name and
    // compare would throw.
    for (const auto &file : sample_skins::SampleSkinFiles())
        if (file.name.size() > 4 && file.name.compare(file.name.size() - 4, 4, ".txt") == 0)
            found.emplace_back("samples/" + file.name, std::string(file.bytes.begin(), file.bytes.end()));
    // These names carry no prefix, unlike the samples.
    AddDefinitionsUnder(FIXTURE_DIR, found);
    AddDefinitionsUnder(CORPUS_DIR "/definition", found);
    return found;
}
