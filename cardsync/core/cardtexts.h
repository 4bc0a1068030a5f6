#pragma once

#include "skinkit/texttable.h"

#include <QString>
#include <span>

// CardSync's numbered texts: the built-in table (English, and the About entry in Chinese) that the
// resource pack vhoOrvikPIM_3.so replaces as a whole when it loads.
namespace talvane::cardsync {

enum TextId : unsigned
{
    TxtAboutMenu = 101,
    TxtTotal = 20101,
    TxtPcSelected = 20103,
    TxtHandsetSelected = 20104,
    TxtContactName = 20111,
    TxtContactTelephone = 20112,
    TxtContactEmail = 20113,
    TxtCalendarName = 20121,
    TxtCalendarStart = 20122,
    TxtCalendarEnd = 20123,
    TxtCalendarContent = 20124,
    TxtMobileName = 20131,
    TxtUpdateItem = 20132,
    TxtMobile = 20133,
    TxtSimCard = 20134,
    TxtContact = 20135,
    TxtCalendar = 20136,
    TxtAccessDevice = 20137,
    TxtCurrentData = 20138,
    TxtMaximumData = 20139,
    TxtCopyToPc = 20140,
    TxtCopyToHandset = 20141,
    TxtNewContact = 20142,
    TxtNewCalendar = 20143,
    TxtContent = 20144,
    TxtFinish = 20145,
    TxtFullName = 20151,
    TxtCompany = 20152,
    TxtJobTitle = 20153,
    TxtPhoneNumbers = 20154,
    TxtMobileNumber = 20156,
    TxtHome = 20157,
    TxtBusiness = 20158,
    TxtOther = 20159,
    TxtFax = 20160,
    TxtPersonalInfo = 20161,
    TxtEmail = 20162,
    TxtBirthday = 20163,
    TxtAddress = 20164,
    TxtSave = 20167,
    TxtOk = 20171,
    TxtExit = 20172,
    TxtTitle = 20173,
    TxtStartTime = 20174,
    TxtEndTime = 20175,
    TxtReminder = 20176,
    TxtRepeat = 20177,
    TxtRecurrencePattern = 20178,
    TxtDaily = 20179,
    TxtWeekly = 20180,
    TxtMonthly = 20181,
    TxtYearly = 20182,
    TxtStartOn = 20183,
    TxtNoEndDate = 20184,
    TxtEndsBy = 20185,
    TxtRemark = 20186,
    TxtStart = 20188,
    TxtProgressExit = 20189,
    TxtGetFromMobile = 20190,
    TxtPutToMobile = 20191,
    TxtCannotConnect = 20192,
    TxtCapacityReached = 20193,
    TxtTransferToPc = 20194,
    TxtTransferToMobile = 20195,
    TxtCaption = 20196,
    TxtStoreUnavailable = 20197,
    TxtDeleteFromMobile = 20199,
    TxtDeleteTip = 20200,
    TxtEditTip = 20201,
    TxtViewTip = 20202,
    TxtNewTip = 20203,
    TxtSelectAllTip = 20204,
    TxtUpdate = 20206,
    TxtNoPhoneCalendar = 20207,
};

std::span<const skinkit::TextEntry> builtInTexts();

// The file name of the language pack.
inline constexpr char kLanguagePack[] = "vhoOrvikPIM_3.dll";

// Texts that are fixed and not in the table.
inline const QString kSelectAll = QStringLiteral("Select All");
inline const QString kUnselectAll = QStringLiteral("UnSelect All");
inline const QString kUpdate = QStringLiteral("Update");
inline const QString kAccessDeviceValue = QStringLiteral("Mobile");
inline const QString kDeleteFailed = QStringLiteral("Delete Failed");
inline const QString kWorkerFailed = QStringLiteral("main");
// The caption of the messages that carry the store's own error text.
inline const QString kProgramName = QStringLiteral("CardSync");
inline const QString kAboutText = QStringLiteral("CardSync Version 1.0");

} // namespace talvane::cardsync
