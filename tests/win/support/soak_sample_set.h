// A private copy of the sample set for a long run: the skin files copied from
// the build tree and the page files and shared lists written for the copy's
// own folder, so that nothing the run saves reaches the build tree.
#pragma once

#include <string>

struct SampleSetCopy {
    std::string folder;         // with its closing backslash
    bool made;
};

// Copies the set staged beside the test program into a new temporary folder
// (MakeTempTree); the folder is empty when none could be made.
SampleSetCopy CopySampleSet();
// Removes the copy whole; what stays, as RemoveTempTree tells it.
std::string RemoveSampleSet(const SampleSetCopy &copy);

// The folder the test program lies in, with its closing backslash.
std::string ProgramFolder();

// Names, sizes and a hash of the bytes of the page files beside the test
// program and of the staged set: a run must leave all of them as they were.
std::string StagedPagesDigest();
