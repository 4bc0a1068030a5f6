#include "cardsync/core/phonebinding.h"

#include "cardsync/core/logging.h"

#include <span>

namespace talvane::cardsync {

namespace {

using phonelink::PhoneLinkBinder;

struct BoundName
{
    const char *name;
    const void *(*pointer)(const PhoneLinkBinder &);
};

#define TALVANE_BOUND(name, member)                                                                          \
    {                                                                                                        \
        name, [](const PhoneLinkBinder &b) { return reinterpret_cast<const void *>(b.member); }              \
    }

const BoundName kMainWindow[] = {
    TALVANE_BOUND("vhoOpenSIM", openSim),
    TALVANE_BOUND("vhoCloseSIM", closeSim),
    TALVANE_BOUND("vhoInitPB", initPb),
    TALVANE_BOUND("vhoGetPB", getPb),
    TALVANE_BOUND("vhoPutPB", putPb),
    TALVANE_BOUND("vhoDeletePB", deletePb),
    TALVANE_BOUND("vhoGetGSMStatus", getGsmStatus),
    TALVANE_BOUND("vhoGetPB_ORVIK", getPbOrvik),
    TALVANE_BOUND("vhoGetCAL_ORVIK", getCalOrvik),
    TALVANE_BOUND("vhoPutPB_ORVIK", putPbOrvik),
    TALVANE_BOUND("vhoPutPBMost_ORVIK", putPbMostOrvik),
    TALVANE_BOUND("vhoPutCAL_ORVIK", putCalOrvik),
    TALVANE_BOUND("vhoDeletePB_ORVIK", deletePbOrvik),
    TALVANE_BOUND("vhoDeleteCAL_ORVIK", deleteCalOrvik),
    TALVANE_BOUND("vhoGetModuleName_ORVIK", getModuleNameOrvik),
    TALVANE_BOUND("vhoSetProgressFunc", setProgressFunc),
};

const BoundName kProgressWindow[] = {
    TALVANE_BOUND("vhoInitPB", initPb),
    TALVANE_BOUND("vhoGetPB", getPb),
    TALVANE_BOUND("vhoPutPB", putPb),
    TALVANE_BOUND("vhoPutPBMost", putPbMost),
    TALVANE_BOUND("vhoGetGSMStatus", getGsmStatus),
    TALVANE_BOUND("vhoGetPB_ORVIK", getPbOrvik),
    TALVANE_BOUND("vhoGetCAL_ORVIK", getCalOrvik),
    TALVANE_BOUND("vhoPutPB_ORVIK", putPbOrvik),
    TALVANE_BOUND("vhoPutPBMost_ORVIK", putPbMostOrvik),
    TALVANE_BOUND("vhoDeletePB_ORVIK", deletePbOrvik),
    TALVANE_BOUND("vhoDeletePBMost_ORVIK", deletePbMostOrvik),
    TALVANE_BOUND("vhoPutCAL_ORVIK", putCalOrvik),
    TALVANE_BOUND("vhoPutCALMost_ORVIK", putCalMostOrvik),
    TALVANE_BOUND("vhoDeleteCAL_ORVIK", deleteCalOrvik),
    TALVANE_BOUND("vhoDeleteCALMost_ORVIK", deleteCalMostOrvik),
    TALVANE_BOUND("vhoSetProgressFunc", setProgressFunc),
};

#undef TALVANE_BOUND

std::span<const BoundName> namesFor(BindingUse use)
{
    if (use == BindingUse::MainWindow)
        return kMainWindow;
    return kProgressWindow;
}

} // namespace

QStringList bindingNames(BindingUse use)
{
    QStringList names;
    for (const BoundName &n : namesFor(use))
        names << QString::fromLatin1(n.name);
    return names;
}

QStringList missingNames(const PhoneLinkBinder &binder, BindingUse use)
{
    QStringList missing;
    for (const BoundName &n : namesFor(use)) {
        if (!n.pointer(binder))
            missing << QString::fromLatin1(n.name);
    }
    return missing;
}

Result<void> bindPhoneLink(PhoneLinkBinder &binder, BindingUse use, const QString &dir)
{
    if (const Result<void> loaded = binder.load(dir); !loaded)
        return failure(QStringLiteral("PhoneLink2 did not load: %1").arg(loaded.error()));
    const QStringList missing = missingNames(binder, use);
    if (!missing.isEmpty()) {
        qCWarning(lcCardSync) << "PhoneLink2 lacks" << missing;
        binder.unload();
        return failure(QStringLiteral("PhoneLink2 lacks %1").arg(missing.join(QStringLiteral(", "))));
    }
    return {};
}

} // namespace talvane::cardsync
