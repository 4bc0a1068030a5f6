// Plays arbitrary bytes as the handset's answers to every operation of the handset link: the
// reply framing, the listing and record parsers and the PDU decoder must neither crash nor
// write past the tables they are given.

#include "phonelink2/commandlink.h"

#include <QtGlobal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Nearly every input is a damaged answer, and the link warns of each entry it skips and of every
// line that falls silent: hundreds of megabytes a minute. Only what would end a real program is
// still said.
void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

class FuzzChannel : public talvane::phonelink2::Channel
{
public:
    FuzzChannel(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    bool write(const QByteArray &) override { return true; }
    ssize_t read(char *buffer, size_t size, int) override
    {
        if (m_pos >= m_size)
            return 0;
        // The first byte of each piece says how long it is, so the framing sees every split.
        const size_t want = std::min<size_t>({size, m_size - m_pos, size_t(m_data[m_pos] % 64) + 1});
        std::memcpy(buffer, m_data + m_pos, want);
        m_pos += want;
        return ssize_t(want);
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(quietMessages);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace talvane::phonelink2;
    CommandLink link(std::make_unique<FuzzChannel>(data, size), 1);
    std::vector<PhoneRecord> sim(4);
    std::vector<HandsetRecord> handset(4);
    std::vector<SimBookEntry> book(4);
    std::vector<HandsetBookEntry> contacts(4);
    std::vector<CalendarEntry> calendar(4);
    char scratch[640];
    char name[20];
    link.handshake();
    link.initSms();
    link.receivedMessages(sim.data(), 4);
    link.handsetMessages(handset.data(), 4);
    link.ready();
    link.initSimBook();
    link.simBook(book.data(), 4);
    link.contacts(contacts.data(), 4);
    link.calendar(calendar.data(), 4);
    link.ready();
    link.gsmStatus(scratch, sizeof scratch);
    link.modelName(name, sizeof name);
    link.sendMessage(sim[0]);
    return 0;
}
