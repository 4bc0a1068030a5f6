#pragma once

// The records PhoneLink2 exchanges with MsgDesk and CardSync: packed little-endian byte
// layouts with fixed, zero-terminated text slots. They cross a library boundary, so every
// size and offset is pinned below.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// One message of the SIM card (or, inside HandsetRecord, of the handset memory).
struct PhoneRecord
{
    char serviceCentre[16]; // service-centre number of a received message; zero on send
    char number[17];        // originator (received) or recipient (sent), 8-bit text
    uint8_t coding;         // how `text` carries the message: see slottext.h
    char time[16];          // 14-character time stamp YYMMDDhhmmssZZ
    char text[160];         // message text; a 160-byte text has no terminator in the slot
    int16_t index;          // storage index in the phone
};

// One message of the handset memory with its status: 1 or 3 received, 5 or 7 stored.
struct HandsetRecord
{
    PhoneRecord record;
    int16_t status;
};

// One contact of the handset memory. Name, company, job title and address arrive from the
// handset as UTF-16LE; entries the PC sends carry 8-bit text everywhere, so an entry read from the
// handset is converted before it goes back (phonelink/booktext.h).
struct HandsetBookEntry
{
    int32_t index;
    char name[255];
    char mobile[255];
    char home[255];
    char business[255];
    char other[255];
    char fax[255];
    char company[255];
    char jobTitle[255];
    char address[255];
    char email[255];
    uint8_t padding[2];
    int32_t birthdayYear;
    int32_t birthdayMonth;
    int32_t birthdayDay;
    uint8_t reserved[268];
};

// One entry of the SIM phone book; the first four bytes carry the SIM location number.
struct SimBookEntry
{
    int32_t location;
    char number[20];
    char name[16];
};

// One calendar entry of the handset.
struct CalendarEntry
{
    char title[255];
    char content[255];
    uint8_t hour;
    uint8_t index;
    int32_t startYear;
    int32_t startMonth;
    int32_t startDay;
    int32_t endYear;
    int32_t endMonth;
    int32_t endDay;
    uint8_t minute;
    uint8_t reserved;
    uint8_t importance;
    uint8_t repeat;
    uint8_t reminderOn;
    uint8_t padding[3];
};

#pragma pack(pop)

static_assert(sizeof(PhoneRecord) == 212);
static_assert(offsetof(PhoneRecord, serviceCentre) == 0);
static_assert(offsetof(PhoneRecord, number) == 16);
static_assert(offsetof(PhoneRecord, coding) == 33);
static_assert(offsetof(PhoneRecord, time) == 34);
static_assert(offsetof(PhoneRecord, text) == 50);
static_assert(offsetof(PhoneRecord, index) == 210);

static_assert(sizeof(HandsetRecord) == 214);
static_assert(offsetof(HandsetRecord, record) == 0);
static_assert(offsetof(HandsetRecord, status) == 212);

static_assert(sizeof(HandsetBookEntry) == 2836);
static_assert(offsetof(HandsetBookEntry, index) == 0);
static_assert(offsetof(HandsetBookEntry, name) == 4);
static_assert(offsetof(HandsetBookEntry, mobile) == 259);
static_assert(offsetof(HandsetBookEntry, home) == 514);
static_assert(offsetof(HandsetBookEntry, business) == 769);
static_assert(offsetof(HandsetBookEntry, other) == 1024);
static_assert(offsetof(HandsetBookEntry, fax) == 1279);
static_assert(offsetof(HandsetBookEntry, company) == 1534);
static_assert(offsetof(HandsetBookEntry, jobTitle) == 1789);
static_assert(offsetof(HandsetBookEntry, address) == 2044);
static_assert(offsetof(HandsetBookEntry, email) == 2299);
static_assert(offsetof(HandsetBookEntry, padding) == 2554);
static_assert(offsetof(HandsetBookEntry, birthdayYear) == 2556);
static_assert(offsetof(HandsetBookEntry, birthdayMonth) == 2560);
static_assert(offsetof(HandsetBookEntry, birthdayDay) == 2564);
static_assert(offsetof(HandsetBookEntry, reserved) == 2568);

static_assert(sizeof(SimBookEntry) == 40);
static_assert(offsetof(SimBookEntry, location) == 0);
static_assert(offsetof(SimBookEntry, number) == 4);
static_assert(offsetof(SimBookEntry, name) == 24);

static_assert(sizeof(CalendarEntry) == 544);
static_assert(offsetof(CalendarEntry, title) == 0);
static_assert(offsetof(CalendarEntry, content) == 255);
static_assert(offsetof(CalendarEntry, hour) == 510);
static_assert(offsetof(CalendarEntry, index) == 511);
static_assert(offsetof(CalendarEntry, startYear) == 512);
static_assert(offsetof(CalendarEntry, startMonth) == 516);
static_assert(offsetof(CalendarEntry, startDay) == 520);
static_assert(offsetof(CalendarEntry, endYear) == 524);
static_assert(offsetof(CalendarEntry, endMonth) == 528);
static_assert(offsetof(CalendarEntry, endDay) == 532);
static_assert(offsetof(CalendarEntry, minute) == 536);
static_assert(offsetof(CalendarEntry, reserved) == 537);
static_assert(offsetof(CalendarEntry, importance) == 538);
static_assert(offsetof(CalendarEntry, repeat) == 539);
static_assert(offsetof(CalendarEntry, reminderOn) == 540);
static_assert(offsetof(CalendarEntry, padding) == 541);

// Table sizes a read never exceeds.
namespace talvane::phonelink {
inline constexpr int kMaxMessages = 1000;
inline constexpr int kMaxSimEntries = 255;
inline constexpr int kMaxHandsetContacts = 300;
inline constexpr int kMaxCalendarEntries = 300;
} // namespace talvane::phonelink
