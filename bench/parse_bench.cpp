// The definition-parse benchmark of the host build: the real skin definition
// reader on the generated default definition, against one read call that
// takes the same bytes, the least any reader of the file must pay, and
// beside one copy of those bytes in memory, the physical limit. `make
// bench` times it in an optimised tree without the sanitizers; the sanitizer
// tree only runs it once, as a smoke test.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/bench_table.h"
#include "pages/page_model.h"
#include "pages/skin_definition.h"
#include "pages/text_buffer.h"
#include "platform/files.h"
#include "shell/program_records.h"

namespace {

const char *const kDefinition = DEFAULT_SKIN_DIR "/default00.txt";
constexpr double kParseBudget = 2.0;

double SteadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct ParseContext {
    std::vector<char> bytes;            // room for the whole file and one byte more
    std::vector<char> copy;
    bool allRead = true;
};

void ParseDefinition(void *context)
{
    if (!ReadSkinDefinition().succeeded)
        static_cast<ParseContext *>(context)->allRead = false;
}

void ReadBytesOnce(void *context)
{
    ParseContext &parse = *static_cast<ParseContext *>(context);
    FileHandle file = OpenForReading(kDefinition, false);
    size_t got = 0;
    if (!file || !ReadBytes(file, parse.bytes.data(), parse.bytes.size(), &got) || got + 1 != parse.bytes.size())
        parse.allRead = false;
    if (file)
        CloseFile(file);
}

// The limit: one copy of the file's bytes in memory, which any reader of
// them must at least make once.
void CopyBytesOnce(void *context)
{
    ParseContext &parse = *static_cast<ParseContext *>(context);
    std::memcpy(parse.copy.data(), parse.bytes.data(), parse.bytes.size());
    // The copy must not be left out as unused.
    asm volatile("" : : "r"(parse.copy.data()) : "memory");
}

// The file's length, so that the floor's single read has room for it all.
size_t DefinitionLength()
{
    FileHandle file = OpenForReading(kDefinition, false);
    if (!file)
        return 0;
    char chunk[4096];
    size_t total = 0, got = 0;
    while (ReadBytes(file, chunk, sizeof chunk, &got) && got > 0)
        total += got;
    CloseFile(file);
    return total;
}

}  // namespace

int main(int argc, char **argv)
{
    size_t length = DefinitionLength();
    if (length == 0 || !AllocateProgramRecords()) {
        std::fprintf(stderr, "parse_bench: cannot read %s\n", kDefinition);
        return 1;
    }
    CopyText(skinDefinitionPath, kPathSize, kDefinition);
    ParseContext context;
    context.bytes.resize(length + 1);
    context.copy.resize(length + 1);
    BenchPlan plan = MakePlan(SteadySeconds, HasFlag(argc, argv, "--once"));
    if (!HasFlag(argc, argv, "--rows"))
        PrintTableHeader();
    PrintCaseRow("definition parse",
                 MeasureCase(plan, ParseDefinition, ReadBytesOnce, CopyBytesOnce, &context), kParseBudget);
    FreeProgramRecords();
    if (!context.allRead) {
        std::fprintf(stderr, "parse_bench: a read of %s failed\n", kDefinition);
        return 1;
    }
    return 0;
}
