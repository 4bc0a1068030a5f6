#include "phonelink/phonelinkbinder.h"

#include "phonelink/logging.h"

namespace talvane::phonelink {

Result<void> PhoneLinkBinder::load(const QString &dir)
{
    unload();
    auto result = platform::DynamicLibrary::load(QStringLiteral("PhoneLink2"), dir);
    if (!result) {
        qCWarning(lcPhoneLink) << "PhoneLink2 did not load:" << result.error();
        return failure(result.error());
    }
    m_library = std::move(*result);
    auto bind = [this](auto &fn, const char *name) {
        fn = m_library.function<std::remove_reference_t<decltype(fn)>>(name);
        if (!fn)
            qCWarning(lcPhoneLink) << "PhoneLink2 lacks" << name;
    };
    bind(openSim, "vhoOpenSIM");
    bind(closeSim, "vhoCloseSIM");
    bind(initSms, "vhoInitSMS");
    bind(getSms, "vhoGetSMS");
    bind(getHandSetSms, "vhoGetHandSetSMS");
    bind(getSenderSms, "vhoGetSenderSMS");
    bind(getReceiverSms, "vhoGetReceiverSMS");
    bind(sendSms, "vhoSendSMS");
    bind(putSms, "vhoPutSMS");
    bind(deleteSms, "vhoDeleteSMS");
    bind(initPb, "vhoInitPB");
    bind(getPb, "vhoGetPB");
    bind(putPb, "vhoPutPB");
    bind(deletePb, "vhoDeletePB");
    bind(putPbMost, "vhoPutPBMost");
    bind(getPbOrvik, "vhoGetPB_ORVIK");
    bind(getCalOrvik, "vhoGetCAL_ORVIK");
    bind(putPbOrvik, "vhoPutPB_ORVIK");
    bind(putCalOrvik, "vhoPutCAL_ORVIK");
    bind(deletePbOrvik, "vhoDeletePB_ORVIK");
    bind(deleteCalOrvik, "vhoDeleteCAL_ORVIK");
    bind(putPbMostOrvik, "vhoPutPBMost_ORVIK");
    bind(putCalMostOrvik, "vhoPutCALMost_ORVIK");
    bind(deletePbMostOrvik, "vhoDeletePBMost_ORVIK");
    bind(deleteCalMostOrvik, "vhoDeleteCALMost_ORVIK");
    bind(getGsmStatus, "vhoGetGSMStatus");
    bind(getModuleNameOrvik, "vhoGetModuleName_ORVIK");
    bind(setProgressFunc, "vhoSetProgressFunc");
    // Names beyond the contract: a library without them still serves MsgDesk and CardSync.
    auto bindOptional = [this](auto &fn, const char *name) {
        fn = m_library.function<std::remove_reference_t<decltype(fn)>>(name);
    };
    bindOptional(readHandSetSms, "vhoReadHandSetSMS");
    bindOptional(putHandSetSms, "vhoPutHandSetSMS");
    bindOptional(deleteHandSetSms, "vhoDeleteHandSetSMS");
    bindOptional(getPhoneKind, "vhoGetPhoneKind");
    bindOptional(getPhoneBookCapacity, "vhoGetPhoneBookCapacity");
    return {};
}

void PhoneLinkBinder::unload()
{
    m_library.unload();
    openSim = nullptr;
    closeSim = nullptr;
    initSms = nullptr;
    getSms = nullptr;
    getHandSetSms = nullptr;
    getSenderSms = nullptr;
    getReceiverSms = nullptr;
    sendSms = nullptr;
    putSms = nullptr;
    deleteSms = nullptr;
    initPb = nullptr;
    getPb = nullptr;
    putPb = nullptr;
    deletePb = nullptr;
    putPbMost = nullptr;
    getPbOrvik = nullptr;
    getCalOrvik = nullptr;
    putPbOrvik = nullptr;
    putCalOrvik = nullptr;
    deletePbOrvik = nullptr;
    deleteCalOrvik = nullptr;
    putPbMostOrvik = nullptr;
    putCalMostOrvik = nullptr;
    deletePbMostOrvik = nullptr;
    deleteCalMostOrvik = nullptr;
    getGsmStatus = nullptr;
    getModuleNameOrvik = nullptr;
    setProgressFunc = nullptr;
    readHandSetSms = nullptr;
    putHandSetSms = nullptr;
    deleteHandSetSms = nullptr;
    getPhoneKind = nullptr;
    getPhoneBookCapacity = nullptr;
}

} // namespace talvane::phonelink
