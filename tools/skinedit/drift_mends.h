// The checker's mends of a definition whose reading goes out of step, as
// byte edits of the document: the reader is followed slip after slip, as the
// checker follows it, over the document's bytes held for the reader, and each
// slip gets the mend the checker chooses (the one after which the rest of the
// file needs the fewest mends and shows the fewest problems).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DriftMend {
    uint32_t place;                     // where the slip lies in the document's bytes
    std::string message;                // the slip, in the checker's words
    bool lineEnds;                      // every lone line end gets its other half
    bool loneLf;                        // which half: a CR before each lone LF, else an LF after each lone CR
    uint32_t at;                        // otherwise: count bytes at `at` become text
    uint32_t count;
    std::string text;
};

struct MendPlan {
    std::vector<DriftMend> mends;       // in the order the checker makes them
    std::string mendedBytes;            // the bytes with every mend made
    bool complete;                      // the reading was followed to the end
};

// The mends of bytes read as the file at path (a name that fits a path
// buffer). The page model's records must be allocated.
MendPlan PlanMends(const std::string &path, const std::string &bytes);

// bytes with the one mend made.
std::string WithMend(const std::string &bytes, const DriftMend &mend);
