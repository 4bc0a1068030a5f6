#pragma once

#include "phonelink/phonelinkapi.h"
#include "platform/dynamiclibrary.h"

#include <QString>

namespace talvane::phonelink {

// PhoneLink2.so loaded by name (program directory first) with every function looked up by its
// name. A name the library lacks leaves its pointer empty; callers check before calling.
class PhoneLinkBinder
{
public:
    // Loads and binds; a failure, with the reason, when the library cannot be loaded (all
    // pointers stay empty). `dir` replaces the program directory as the first place to look (tests).
    Result<void> load(const QString &dir = QString());
    void unload();
    bool isLoaded() const { return m_library.isLoaded(); }

    vhoOpenSIM_t openSim = nullptr;
    vhoCloseSIM_t closeSim = nullptr;
    vhoInitSMS_t initSms = nullptr;
    vhoGetSMS_t getSms = nullptr;
    vhoGetHandSetSMS_t getHandSetSms = nullptr;
    vhoGetSenderSMS_t getSenderSms = nullptr;
    vhoGetReceiverSMS_t getReceiverSms = nullptr;
    vhoSendSMS_t sendSms = nullptr;
    vhoPutSMS_t putSms = nullptr;
    vhoDeleteSMS_t deleteSms = nullptr;
    vhoInitPB_t initPb = nullptr;
    vhoGetPB_t getPb = nullptr;
    vhoPutPB_t putPb = nullptr;
    vhoDeletePB_t deletePb = nullptr;
    vhoPutPBMost_t putPbMost = nullptr;
    vhoGetPB_ORVIK_t getPbOrvik = nullptr;
    vhoGetCAL_ORVIK_t getCalOrvik = nullptr;
    vhoPutPB_ORVIK_t putPbOrvik = nullptr;
    vhoPutCAL_ORVIK_t putCalOrvik = nullptr;
    vhoDeletePB_ORVIK_t deletePbOrvik = nullptr;
    vhoDeleteCAL_ORVIK_t deleteCalOrvik = nullptr;
    vhoPutPBMost_ORVIK_t putPbMostOrvik = nullptr;
    vhoPutCALMost_ORVIK_t putCalMostOrvik = nullptr;
    vhoDeletePBMost_ORVIK_t deletePbMostOrvik = nullptr;
    vhoDeleteCALMost_ORVIK_t deleteCalMostOrvik = nullptr;
    vhoGetGSMStatus_t getGsmStatus = nullptr;
    vhoGetModuleName_ORVIK_t getModuleNameOrvik = nullptr;
    vhoSetProgressFunc_t setProgressFunc = nullptr;
    vhoReadHandSetSMS_t readHandSetSms = nullptr;
    vhoPutHandSetSMS_t putHandSetSms = nullptr;
    vhoDeleteHandSetSMS_t deleteHandSetSms = nullptr;
    vhoGetPhoneKind_t getPhoneKind = nullptr;
    vhoGetPhoneBookCapacity_t getPhoneBookCapacity = nullptr;

private:
    platform::DynamicLibrary m_library;
};

} // namespace talvane::phonelink
