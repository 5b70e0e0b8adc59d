// The PIM data profiles of the page renderer.
#include "tools/pagerender/pim_profiles.h"

#include <cstdio>
#include <cstring>

#include "dialogs/pim_data.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"

// The longest texts the records hold: every byte but the terminator in use.
static constexpr char kLongOwner[] = "Bartholomew Maximilian Ashcroft";
// A shorter literal would still compile, padded with zeros, so the assertions further down check
// that each row really fills its array.
static constexpr char kLongAppointments[][kPimTextSize] = {
    " 10:00a-11:30a\n     Board meeting Rm 12",
    " 12:00p-1:30p\n     Lunch with the board",
    " 4:00p-5:45p\n     Call the site planner",
};
static constexpr char kLongTodos[][kPimTextSize] = {
    "Renew the passport and the travel visas",
    "Send the signed lease back to Mr Ogilvy",
    "Book the winter tyre change at the shop",
    "Collect the framed prints from the shop",
    "Write the thank-you cards for the party",
};

// Written as a constexpr loop so that the static assertions can measure the texts while compiling.
constexpr size_t LengthOf(const char *text)
{
    size_t length = 0;
    while (text[length])
        ++length;
    return length;
}

constexpr bool AllOfLength(const char (*texts)[kPimTextSize], int count, size_t length)
{
    for (int i = 0; i < count; ++i)
        if (LengthOf(texts[i]) != length)
            return false;
    return true;
}
// sizeof counts the terminator, so 31 characters make a buffer of 32 bytes.
static_assert(sizeof kLongOwner == kNameSize, "the owner fills its whole buffer");
// The count is written by hand: a row added to the table without raising it here would go
// unchecked.
static_assert(AllOfLength(kLongAppointments, 3, kPimTextSize - 1), "appointments fill their texts");
static_assert(AllOfLength(kLongTodos, 5, kPimTextSize - 1), "to-do items fill their texts");

// Matches exact, lower-case names. On false *profile is left untouched, and "sample" is refused
// like any unknown name, since that profile is what a request gets when no option is given.
bool PimProfileNamed(const char *name, PimProfile *profile)
{
    static const struct {
        const char *name;
        PimProfile profile;
    } kNames[] = {{"empty", PimEmpty}, {"full", PimFull}, {"long", PimLong}};
    for (const auto &entry : kNames)
        if (strcmp(name, entry.name) == 0) {
            *profile = entry.profile;
            return true;
        }
    return false;
}

// Appointments on the hour from 8 in the morning, each an hour long, in the
// samples' display form.
static void FillTenAppointments()
{
    // The expression (hour + 11) % 12 + 1 turns a 24-hour value into 1 to 12. For i = 4, start is
    // 12 and end is 13, which gives " 12:00p-1:00p"; the entry before it crosses noon as "
    // 11:00a-12:00p".
    for (int i = 0; i < kPimRecordCount; ++i) {
        Appointment &a = appointments[i];
        int start = 8 + i, end = start + 1;
        a.imageIndex = static_cast<int16_t>(i % 2);
        a.startHour = static_cast<int16_t>(start);
        snprintf(a.text, sizeof a.text, " %d:00%c-%d:00%c\n     Appointment %d",
                 (start + 11) % 12 + 1, start < 12 ? 'a' : 'p', (end + 11) % 12 + 1,
                 end < 12 ? 'a' : 'p', i + 1);
    }
    appointmentCount = kPimRecordCount;
}

static void FillTenTodos()
{
    for (int i = 0; i < kPimRecordCount; ++i) {
        // To-do items cycle through the image indexes 2, 3 and 4, while appointments alternate
        // between 0 and 1, so the two kinds never share an index.
        todos[i].imageIndex = static_cast<int16_t>(2 + i % 3);
        snprintf(todos[i].text, sizeof todos[i].text, "To-do item %d", i + 1);
    }
    todoCount = kPimRecordCount;
}

static void FillLongTexts()
{
    CopyText(ownerName, kNameSize, kLongOwner);
    // The count is also the write index, so it starts at 0 to overwrite the samples from the first
    // record. Records beyond the final count keep their old contents and are excluded by the count
    // alone.
    appointmentCount = 0;
    for (const char *text : kLongAppointments) {
        Appointment &a = appointments[appointmentCount];
        a.imageIndex = static_cast<int16_t>(appointmentCount % 2);
        a.startHour = static_cast<int16_t>(10 + appointmentCount);
        CopyText(a.text, sizeof a.text, text);
        ++appointmentCount;
    }
    todoCount = 0;
    for (const char *text : kLongTodos) {
        todos[todoCount].imageIndex = static_cast<int16_t>(2 + todoCount % 3);
        CopyText(todos[todoCount].text, sizeof todos[todoCount].text, text);
        ++todoCount;
    }
}

// Has to run after start-up has filled the samples and before the first page is drawn, which is
// where DrawAndSave calls it. Only PimLong changes ownerName; PimEmpty resets the counts and
// leaves the records as they are.
void ApplyPimProfile(PimProfile profile)
{
    switch (profile) {
    case PimSample: break;
    case PimEmpty:  appointmentCount = todoCount = 0; break;
    case PimFull:   FillTenAppointments(); FillTenTodos(); break;
    case PimLong:   FillLongTexts(); break;
    }
}
