// The sample PIM data: exact texts, and refills that change no byte.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dialogs/pim_data.h"
#include "pages/page_model.h"
#include "platform/memory_fault.h"
#include "shell/program_records.h"

namespace {

class PimData : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Zero turns failing allocations off, so a limit left by another test cannot make the
        // allocation below fail.
        FailAllocationsFrom(0);
        ASSERT_TRUE(AllocateProgramRecords());
        // The counts live outside the records and outlast FreeProgramRecords, so each test has to
        // start them at zero itself.
        appointmentCount = todoCount = 0;
    }
    void TearDown() override { FreeProgramRecords(); }
};

TEST_F(PimData, SamplesHaveTheirTextsAndPictures)
{
    SetDefaultOwnerName();
    FillSampleAppointments();
    FillSampleTodos();
    EXPECT_STREQ(ownerName, "Ada Marsh");
    ASSERT_EQ(appointmentCount, 3);
    EXPECT_STREQ(appointments[0].text, " 10:00a-11:00a\n     Meet with Ike");
    EXPECT_STREQ(appointments[1].text, " 1:00p-2:00p\n     Pick up kids");
    EXPECT_STREQ(appointments[2].text, " 4:00p-6:00p\n     Dinner with Wren");
    EXPECT_EQ(appointments[0].startHour, 10);
    // The hour is kept on a 24-hour clock: 4:00p in the text is 16 here.
    EXPECT_EQ(appointments[2].startHour, 16);
    EXPECT_EQ(appointments[1].imageIndex, 1);
    ASSERT_EQ(todoCount, 5);
    const char *todoTexts[] = {"Buy flowers for wife", "Read the Amber Tide", "Check on investments",
                               "Change oil in the car", "Buy pizza"};
    const int todoImages[] = {2, 3, 3, 4, 4};
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(todos[i].text, todoTexts[i]);
        EXPECT_EQ(todos[i].imageIndex, todoImages[i]);
    }
    // The first record behind the samples, still empty from the zero fill of the allocation.
    EXPECT_EQ(appointments[3].text[0], 0);
    EXPECT_EQ(todos[5].text[0], 0);
}

TEST_F(PimData, RefillLeavesTheTablesByteForByte)
{
    FillSampleAppointments();
    FillSampleTodos();
    std::vector<char> before(reinterpret_cast<char *>(appointments),
                             reinterpret_cast<char *>(appointments + kPimRecordCount));
    before.insert(before.end(), reinterpret_cast<char *>(todos),
                  reinterpret_cast<char *>(todos + kPimRecordCount));
    FillSampleAppointments();
    FillSampleTodos();
    EXPECT_EQ(memcmp(before.data(), appointments, sizeof(Appointment) * kPimRecordCount), 0);
    EXPECT_EQ(memcmp(before.data() + sizeof(Appointment) * kPimRecordCount, todos,
                     sizeof(TodoItem) * kPimRecordCount), 0);
    // A refill sets the counts and does not add to them, which would give 6 and 10.
    EXPECT_EQ(appointmentCount, 3);
    EXPECT_EQ(todoCount, 5);
}

} // namespace
