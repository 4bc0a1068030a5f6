#pragma once

// The functions of PhoneLink2.so, with C linkage, as MsgDesk and CardSync call them.
// Every function blocks; calls come from one thread at a time, not always the same one.

#include "phonelink/records.h"

extern "C" {
using vhoOpenSIM_t = int (*)(int port, int speed);
using vhoCloseSIM_t = void (*)();
using vhoInitSMS_t = int (*)();
using vhoGetReceiverSMS_t = int (*)(PhoneRecord *table);
using vhoGetSenderSMS_t = int (*)(PhoneRecord *table);
using vhoGetHandSetSMS_t = int (*)(HandsetRecord *table);
using vhoSendSMS_t = int (*)(PhoneRecord record);
using vhoInitPB_t = int (*)();
using vhoGetPB_t = int (*)(SimBookEntry *table);
using vhoGetPB_ORVIK_t = int (*)(HandsetBookEntry *table);
using vhoGetCAL_ORVIK_t = int (*)(CalendarEntry *table);
using vhoPutPB_ORVIK_t = void (*)(HandsetBookEntry entry);
using vhoPutCAL_ORVIK_t = void (*)(CalendarEntry entry);
using vhoDeletePB_ORVIK_t = void (*)(int index);
using vhoDeleteCAL_ORVIK_t = void (*)(int index);
using vhoPutPBMost_ORVIK_t = void (*)(const HandsetBookEntry *table, int count);
using vhoPutCALMost_ORVIK_t = void (*)(const CalendarEntry *table, int count);
using vhoPutPBMost_t = void (*)(const SimBookEntry *table, int count);
using vhoDeletePBMost_ORVIK_t = int (*)(const int *indexes, int count);
using vhoDeleteCALMost_ORVIK_t = void (*)(const int *indexes, int count);
using vhoGetGSMStatus_t = int (*)(char *scratch640);
using vhoGetModuleName_ORVIK_t = int (*)(char *name20);
using vhoProgressFunc_t = int (*)(int percent);
using vhoSetProgressFunc_t = void (*)(vhoProgressFunc_t callback);
// Looked up by MsgDesk and CardSync but never called by them.
using vhoGetSMS_t = int (*)(int location, PhoneRecord *record);
using vhoPutSMS_t = int (*)(PhoneRecord record);
using vhoDeleteSMS_t = int (*)(int location);
using vhoPutPB_t = int (*)(SimBookEntry entry);
using vhoDeletePB_t = int (*)(int location);
// Beyond the functions above: the phone memory's messages one by one, and which kind of phone
// answers (a caller that finds one missing takes the phone for a handset of the family).
using vhoReadHandSetSMS_t = int (*)(int location, HandsetRecord *record);
using vhoPutHandSetSMS_t = int (*)(HandsetRecord record);
using vhoDeleteHandSetSMS_t = int (*)(int location);
using vhoGetPhoneKind_t = int (*)();
using vhoGetPhoneBookCapacity_t = int (*)();

int vhoOpenSIM(int port, int speed);
void vhoCloseSIM(void);
int vhoInitSMS(void);
int vhoGetReceiverSMS(PhoneRecord *table);
int vhoGetSenderSMS(PhoneRecord *table);
int vhoGetHandSetSMS(HandsetRecord *table);
int vhoSendSMS(PhoneRecord record);
int vhoInitPB(void);
int vhoGetPB(SimBookEntry *table);
int vhoGetPB_ORVIK(HandsetBookEntry *table);
int vhoGetCAL_ORVIK(CalendarEntry *table);
void vhoPutPB_ORVIK(HandsetBookEntry entry);
void vhoPutCAL_ORVIK(CalendarEntry entry);
void vhoDeletePB_ORVIK(int index);
void vhoDeleteCAL_ORVIK(int index);
void vhoPutPBMost_ORVIK(const HandsetBookEntry *table, int count);
void vhoPutCALMost_ORVIK(const CalendarEntry *table, int count);
void vhoPutPBMost(const SimBookEntry *table, int count);
int vhoDeletePBMost_ORVIK(const int *indexes, int count);
void vhoDeleteCALMost_ORVIK(const int *indexes, int count);
int vhoGetGSMStatus(char *scratch640);
int vhoGetModuleName_ORVIK(char *name20);
void vhoSetProgressFunc(vhoProgressFunc_t callback);
int vhoGetSMS(int location, PhoneRecord *record);
int vhoPutSMS(PhoneRecord record);
int vhoDeleteSMS(int location);
int vhoPutPB(SimBookEntry entry);
int vhoDeletePB(int location);
// 1 when read, 0 otherwise.
int vhoReadHandSetSMS(int location, HandsetRecord *record);
// Stores a message with status 5 (unsent) or 7 (sent): its location, -1 on failure.
int vhoPutHandSetSMS(HandsetRecord record);
// 1 or 0.
int vhoDeleteHandSetSMS(int location);
// What the open link has seen of the phone: 1 a handset of the family (its vendor commands
// answer), 2 a standard phone (they were refused), 0 not known yet or no link.
int vhoGetPhoneKind(void);
// A standard phone's own book: how many entries it takes, once the link has read or written it;
// 0 before and on a handset of the family.
int vhoGetPhoneBookCapacity(void);
inline constexpr int kPhoneKindUnknown = 0, kPhoneKindFamily = 1, kPhoneKindStandard = 2;
}
