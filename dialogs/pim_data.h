// The sample personal-information data that the today panels show: the
// emulator has no store of its own, so fixed samples fill these tables at
// start-up and again whenever a panel is tapped.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kPimTextSize = 40;
constexpr int kPimRecordCount = 10;
constexpr int kPimImageCount = 11;      // pictures in bitmap resource 123
constexpr int kPimImageSize = 12;

struct Appointment {
    int16_t imageIndex;
    int16_t startHour;
    char text[kPimTextSize];            // time range, a line break, the subject
};

struct TodoItem {
    int16_t imageIndex;
    char text[kPimTextSize];
};

extern Appointment *appointments;       // kPimRecordCount records
extern TodoItem *todos;                 // kPimRecordCount records
extern int16_t appointmentCount;
extern int16_t todoCount;

void SetDefaultOwnerName();
void FillSampleAppointments();
void FillSampleTodos();
