// The fixed sample appointments, to-do items and owner name.
#include "dialogs/pim_data.h"

#include <cstdio>

#include "pages/page_model.h"
#include "pages/text_buffer.h"

Appointment *appointments;
TodoItem *todos;
int16_t appointmentCount;
int16_t todoCount;

struct SampleAppointment {
    int16_t imageIndex;
    int16_t startHour;
    int startHour12, startMinute;
    char startLetter;
    int endHour12, endMinute;
    char endLetter;
    const char *subject;
};

static const SampleAppointment kSampleAppointments[] = {
    {0, 10, 10, 0, 'a', 11, 0, 'a', "Meet with Ike"},
    {1, 13, 1, 0, 'p', 2, 0, 'p', "Pick up kids"},
    {1, 16, 4, 0, 'p', 6, 0, 'p', "Dinner with Wren"},
};

struct SampleTodo {
    int16_t imageIndex;
    const char *text;
};

static const SampleTodo kSampleTodos[] = {
    {2, "Buy flowers for wife"},
    {3, "Read the Amber Tide"},
    {3, "Check on investments"},
    {4, "Change oil in the car"},
    {4, "Buy pizza"},
};

void SetDefaultOwnerName()
{
    CopyText(ownerName, kNameSize, "Ada Marsh");
}

void FillSampleAppointments()
{
    appointmentCount = 3;
    for (int i = 0; i < 3; ++i) {
        const SampleAppointment &s = kSampleAppointments[i];
        Appointment &a = appointments[i];
        a.imageIndex = s.imageIndex;
        a.startHour = s.startHour;
        // The precision in %2.2d pads minutes to two digits, so 4, 0, 'p' becomes 4:00p. A text
        // too long for the field is cut but still terminated.
        snprintf(a.text, sizeof a.text, " %d:%2.2d%c-%d:%2.2d%c\n     %s",
                 s.startHour12, s.startMinute, s.startLetter,
                 s.endHour12, s.endMinute, s.endLetter, s.subject);
    }
}

void FillSampleTodos()
{
    // Doubles as the next free index during the loop, so it must restart at 0; it ends at 5.
    todoCount = 0;
    for (const SampleTodo &s : kSampleTodos) {
        TodoItem &t = todos[todoCount];
        t.imageIndex = s.imageIndex;
        CopyText(t.text, sizeof t.text, s.text);
        ++todoCount;
    }
}
