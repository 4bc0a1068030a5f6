#include "cardsync/core/startup.h"

#include "cardsync/core/cardtexts.h"
#include "cardsync/core/logging.h"
#include "cardsync/core/phonebinding.h"
#include "cardsync/core/phoneconnection.h"
#include "cardsync/core/pimstore.h"
#include "platform/checks.h"
#include "platform/leftovers.h"
#include "platform/prompt.h"
#include "skinkit/texttable.h"

namespace talvane::cardsync {

StartBranch startCardSync(phonelink::PhoneLinkBinder &binder, skinkit::TextTable &texts,
                          const PimStore &store, PhoneConnection &connection,
                          const std::function<void()> &connecting)
{
    if (const auto bound = bindPhoneLink(binder, BindingUse::MainWindow); !bound) {
        qCWarning(lcCardSync) << bound.error();
        return StartBranch::NoPhoneLink;
    }
    // The runtime the PC side once needed; its answer changes nothing here.
    if (!platform::startComponentRuntime())
        qCWarning(lcCardSync) << "the component runtime did not start";
    if (!texts.loadLanguagePack(QString::fromLatin1(kLanguagePack), skinkit::uiLanguage()))
        qCDebug(lcCardSync) << "no language pack: the built-in texts serve";
    if (!store.check()) {
        platform::showMessage(texts.text(TxtStoreUnavailable), texts.text(TxtCaption),
                              platform::PromptButtons::YesNo);
        return StartBranch::StoreUnavailable;
    }
    // What adds killed half-way left in the store: a new item is written crash-safe
    // as <UID>.vcf or <UID>.ics, the UID 36 characters long.
    platform::removeLeftoverTemporaries(
        {store.contactsFolder(), store.calendarFolder()},
        {platform::temporaryPatternFor(QString(36, QLatin1Char('?')) + QStringLiteral(".vcf")),
         platform::temporaryPatternFor(QString(36, QLatin1Char('?')) + QStringLiteral(".ics"))});
    if (connecting)
        connecting();
    if (!connection.connect()) {
        platform::showMessage(texts.text(TxtCannotConnect), texts.text(TxtCaption),
                              platform::PromptButtons::YesNo);
        return StartBranch::HandsetUnreachable;
    }
    return StartBranch::Ready;
}

} // namespace talvane::cardsync
