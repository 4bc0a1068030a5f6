#include "cardsync/core/cardtexts.h"

namespace talvane::cardsync {

namespace {

const skinkit::TextEntry kTexts[] = {
    {TxtAboutMenu, "\xe9\x97\x9c\xe6\x96\xbc CardSync(&A)..."}, // About CardSync
    {TxtTotal, "(Total"},
    {TxtPcSelected, "Outlook has selecte"},
    {TxtHandsetSelected, "Mobile has select"},
    {TxtContactName, "Name"},
    {TxtContactTelephone, "Telephone"},
    {TxtContactEmail, "E-mail"},
    {TxtCalendarName, "Name"},
    {TxtCalendarStart, "Start Time"},
    {TxtCalendarEnd, "End Time"},
    {TxtCalendarContent, "Content"},
    {TxtMobileName, "Mobile Name :"},
    {TxtUpdateItem, "Update Item :"},
    {TxtMobile, "Mobile"},
    {TxtSimCard, "SIM Card"},
    {TxtContact, "Contact"},
    {TxtCalendar, "Calendar"},
    {TxtAccessDevice, "Access Device   :"},
    {TxtCurrentData, "Current Data     :"},
    {TxtMaximumData, "Maximun Data  :"},
    {TxtCopyToPc, "Copy >>"},
    {TxtCopyToHandset, "<< Copy"},
    {TxtNewContact, "New Contact"},
    {TxtNewCalendar, "New Calendar"},
    {TxtContent, "Content"},
    {TxtFinish, "Finish"},
    {TxtFullName, "Full Name"},
    {TxtCompany, "Company"},
    {TxtJobTitle, "Job title"},
    {TxtPhoneNumbers, "Phone Numbers"},
    {TxtMobileNumber, "Mobile"},
    {TxtHome, "Home"},
    {TxtBusiness, "Business"},
    {TxtOther, "Other"},
    {TxtFax, "Fax"},
    {TxtPersonalInfo, "Personal Info."},
    {TxtEmail, "E-Mail"},
    {TxtBirthday, "Birthday"},
    {TxtAddress, "Address"},
    {TxtSave, "Save"},
    {TxtOk, "OK"},
    {TxtExit, "Exit"},
    {TxtTitle, "Title"},
    {TxtStartTime, "Start Time"},
    {TxtEndTime, "End Time"},
    {TxtReminder, "Reminder"},
    {TxtRepeat, "Repeat"},
    {TxtRecurrencePattern, "Recurrence Pattern"},
    {TxtDaily, "Daily"},
    {TxtWeekly, "Weekly"},
    {TxtMonthly, "Monthly"},
    {TxtYearly, "Yearly"},
    {TxtStartOn, "Start on :"},
    {TxtNoEndDate, "No end date"},
    {TxtEndsBy, "Ends by :"},
    {TxtRemark, "Remark"},
    {TxtStart, "Start"},
    {TxtProgressExit, "Exit"},
    {TxtGetFromMobile, "Get Datas from Mobile ..."},
    {TxtPutToMobile, "Put Datas to Mobile ..."},
    {TxtCannotConnect, "Can't Connect to Mobile"},
    {TxtCapacityReached, "selection data to transfer is achieve the maximun data"},
    {TxtTransferToPc, "Transfer to Outlook, are you sure?"},
    {TxtTransferToMobile, "Transfer to Mobile, are you sure?"},
    {TxtCaption, "Personal Information Management"},
    {TxtStoreUnavailable, "Unable to activate outlook. Please make sure the installation of outlook."},
    {TxtDeleteFromMobile, "Delete Datas from Mobile ..."},
    {TxtDeleteTip, "Delete(s)"},
    {TxtEditTip, "Edit Content"},
    {TxtViewTip, "View Content"},
    {TxtNewTip, "New Content"},
    {TxtSelectAllTip, "Select All/Unselect All"},
    {TxtUpdate, "Update"},
    {TxtNoPhoneCalendar, "This Mobile keeps no calendar that can be reached from the PC."},
};

} // namespace

std::span<const skinkit::TextEntry> builtInTexts()
{
    return kTexts;
}

} // namespace talvane::cardsync
