#include "msgdesk/core/handsetlink.h"

#include "msgdesk/core/logging.h"
#include "msgdesk/core/msgtexts.h"
#include "phonelink/slottext.h"
#include "platform/overlay.h"
#include "platform/prompt.h"
#include "platform/textcodec.h"
#include "skinkit/inifile.h"
#include "skinkit/settings.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <initializer_list>

namespace talvane::msgdesk {

namespace {

QByteArray field(const char *slot, std::size_t size)
{
    return QByteArray(slot, qsizetype(strnlen(slot, size)));
}

void say(const skinkit::TextTable &texts, unsigned id)
{
    platform::showMessage(texts.text(id), texts.text(text::MsgDesk));
}

// One message of the phone as a folder record; nothing when it has no number or no text.
std::optional<MessageRecord> messageOf(const PhoneRecord &phone)
{
    MessageRecord record;
    record.content = phonelink::recordText(phone);
    record.phone = field(phone.number, sizeof phone.number);
    if (record.content.isEmpty() || record.phone.isEmpty())
        return std::nullopt;
    record.time = field(phone.time, sizeof phone.time);
    record.index = phone.index;
    return record;
}

int tableCount(int reported)
{
    return std::clamp(reported, 0, phonelink::kMaxMessages);
}

} // namespace

HandsetLink::~HandsetLink()
{
    close();
}

Result<void> HandsetLink::bind(const QString &dir)
{
    return m_binder.load(dir);
}

void HandsetLink::readPort()
{
    m_port = skinkit::configuredComPort().value_or(kNoPort);
}

bool HandsetLink::connect()
{
    m_open = false;
    if (!m_binder.isLoaded()) {
        say(m_texts, text::DllNotFound);
        return true;
    }
    if (!m_binder.openSim || !m_binder.initSms) {
        // A library without its opening names goes on like a missing one: the handset reads as
        // empty and every send fails.
        qCWarning(lcMsgDesk) << "PhoneLink2 lacks vhoOpenSIM or vhoInitSMS; the handset reads as empty";
        return true;
    }
    if (m_binder.openSim(m_port, kSpeed) != 0)
        m_open = m_binder.initSms() != 0;
    if (!m_open) {
        qCWarning(lcMsgDesk) << "no handset answers on COM" << m_port;
        say(m_texts, text::CannotConnect);
    }
    return m_open;
}

bool HandsetLink::reconnect()
{
    if (m_binder.closeSim)
        m_binder.closeSim();
    return connect();
}

namespace {

// PhoneLink2's callback takes no context: the one reading under way is reached through here.
std::atomic<const std::function<void(int)> *> g_readProgress{nullptr};

int forwardProgress(int percent)
{
    if (const auto *progress = g_readProgress.load())
        (*progress)(percent);
    return 0;
}

} // namespace

bool HandsetLink::readHandsetFolders(MessageStore &store, const ReadProgress &progress)
{
    struct Pass
    {
        FolderId folder;
        vhoGetReceiverSMS_t readSim;
        std::initializer_list<int> statuses;
    };
    const Pass passes[] = {{FolderId::MInbox, m_binder.getReceiverSms, {1, 3}},
                           {FolderId::MOutbox, m_binder.getSenderSms, {7}}};
    // Four reads, each a quarter of the whole; the library tells how far each has come.
    int step = 0;
    int shown = -1;
    auto report = [&](int percent) {
        const int whole = (step * 100 + std::clamp(percent, 0, 100)) / 4;
        if (progress && whole > shown)
            progress(shown = whole);
    };
    const std::function<void(int)> fromLibrary = report;
    const bool installed = progress && m_binder.setProgressFunc;
    if (installed) {
        g_readProgress = &fromLibrary;
        m_binder.setProgressFunc(forwardProgress);
    }
    report(0);
    bool whole = true;
    for (const Pass &pass : passes) {
        std::vector<PhoneRecord> sim(phonelink::kMaxMessages);
        const int n = pass.readSim ? tableCount(pass.readSim(sim.data())) : 0;
        report(100);
        ++step;
        for (int i = 0; i < n; ++i) {
            if (auto record = messageOf(sim[std::size_t(i)]))
                store.appendRecord(pass.folder, std::move(*record));
        }
        std::vector<HandsetRecord> handset(phonelink::kMaxMessages);
        const int reported = m_binder.getHandSetSms ? m_binder.getHandSetSms(handset.data()) : 0;
        report(100);
        ++step;
        // -1 is the library's word for a read that failed; a line cut while the SIM card was read
        // fails this read too, since the handset's memory is read after it.
        if (reported < 0) {
            qCWarning(lcMsgDesk) << "the handset's messages could not be read";
            whole = false;
        }
        const int m = tableCount(reported);
        for (int i = 0; i < m; ++i) {
            const HandsetRecord &h = handset[std::size_t(i)];
            if (std::find(pass.statuses.begin(), pass.statuses.end(), h.status) == pass.statuses.end())
                continue;
            if (auto record = messageOf(h.record))
                store.appendRecord(pass.folder, std::move(*record));
        }
    }
    if (installed) {
        m_binder.setProgressFunc(nullptr);
        g_readProgress = nullptr;
    }
    return whole;
}

bool HandsetLink::sendOne(const QByteArray &number, const QByteArray &text, bool ucs2)
{
    PhoneRecord record;
    std::memset(&record, 0, sizeof record);
    // The slot holds 16 characters and its terminator. A longer number cut to fit would be some
    // other person's: such a message is not sent.
    if (number.size() >= qsizetype(sizeof record.number)) {
        qCWarning(lcMsgDesk) << "a receiver's number longer than" << sizeof record.number - 1
                             << "characters is not sent to";
        return false;
    }
    platform::copyToField(record.number, sizeof record.number,
                          std::string_view(number.constData(), number.size()));
    if (!phonelink::setRecordText(record, text, ucs2))
        qCWarning(lcMsgDesk) << "message text cut to fit one message";
    if (!m_binder.sendSms)
        return false;
    return m_binder.sendSms(record) != -1;
}

std::vector<PhoneBookEntry> HandsetLink::readPhoneBooks()
{
    std::vector<PhoneBookEntry> entries;
    if (!m_binder.initPb || m_binder.initPb() == 0)
        return entries;
    std::vector<SimBookEntry> sim(1000);
    const int n = m_binder.getPb ? std::clamp(m_binder.getPb(sim.data()), 0, 1000) : 0;
    for (int i = 0; i < n; ++i) {
        const SimBookEntry &e = sim[std::size_t(i)];
        entries.push_back({field(e.name, sizeof e.name), field(e.number, sizeof e.number), true});
    }
    std::vector<HandsetBookEntry> handset(1000);
    const int m = m_binder.getPbOrvik ? std::clamp(m_binder.getPbOrvik(handset.data()), 0, 1000) : 0;
    for (int i = 0; i < m; ++i) {
        const HandsetBookEntry &e = handset[std::size_t(i)];
        const QByteArray name = platform::toLocal(platform::fromUtf16Le(e.name, sizeof e.name));
        entries.push_back({platform::cutToBytes(name, 20), field(e.mobile, sizeof e.mobile), false});
    }
    return entries;
}

void HandsetLink::close()
{
    if (!m_binder.isLoaded())
        return;
    if (m_binder.closeSim)
        m_binder.closeSim();
    m_open = false;
    m_binder.unload();
}

} // namespace talvane::msgdesk
