#include "emulator/transfer.h"

#include "emulator/handsetemulator.h"
#include "emulator/transfercontacts.h"
#include "transferkit/blockreceiver.h"
#include "transferkit/blocksender.h"
#include "transferkit/filestream.h"

#include "platform/clock.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcEmulatorTransfer, "talvane.emulator")

namespace talvane::emulator {

using namespace talvane::transferkit;

namespace {

const QString kContactsFolder = QStringLiteral("Contacts");

// The session's raw byte stream as the block layer's line.
class SessionLine : public Line
{
public:
    explicit SessionLine(EmulatorSession &session) : m_session(session) {}
    bool write(const QByteArray &bytes) override { return m_session.send(bytes); }
    bool read(QByteArray &out, int timeoutMs) override
    {
        char buf[8192];
        const ssize_t n = m_session.receive(buf, sizeof buf, timeoutMs);
        if (n < 0)
            return false;
        out.append(buf, qsizetype(n));
        return true;
    }

private:
    EmulatorSession &m_session;
};

struct Incoming
{
    QString folder;
    QString name;
    QByteArray data;
};

class TransferExtension : public EmulatorExtension
{
public:
    QList<QByteArray> commandPrefixes() const override { return {"+TK"}; }

    void handle(const QByteArray &command, EmulatorSession &session) override
    {
        const QByteArray upper = command.toUpper();
        if (upper == "+TKINFO?") {
            const HandsetState &s = session.state();
            session.reply("+TKINFO: 1," + s.model.toUtf8() + ',' + QByteArray::number(s.freeSpace()) + ',' +
                          QByteArray::number(s.fileCapacity));
            session.ok();
        } else if (upper == "+TKGET=ALL") {
            sendFiles(session, allFiles(session.state()));
        } else if (upper == "+TKGET=CONTACTS") {
            sendFiles(session, {{kContactsFolder, QString::fromLatin1(kContactsFile),
                                 contactsToVcard(session.state().contacts)}});
        } else if (upper.startsWith("+TKPUT=")) {
            receiveFiles(session, upper.mid(7));
        } else {
            session.error();
        }
    }

private:
    static std::vector<Incoming> allFiles(const HandsetState &s)
    {
        std::vector<Incoming> out;
        for (const auto &[folder, files] : s.folders)
            for (const HandsetFile &f : files)
                out.push_back({folder, f.name, f.data});
        return out;
    }

    // Handset to PC: the files through the block layer, then "OK" once the PC has them all.
    static void sendFiles(EmulatorSession &session, const std::vector<Incoming> &files)
    {
        const QByteArray stream = encodeFileStream(files);
        qint64 total = 0;
        for (const Incoming &f : files)
            total += f.data.size();
        session.reply("+TKGET: " + QByteArray::number(qsizetype(files.size())) + ',' +
                      QByteArray::number(total));

        BlockSender sender(LinkTiming{}, platform::steadyMs());
        SessionLine line(session);
        switch (pumpStream(sender, stream, line)) {
        case PumpEnd::LineLost:
        case PumpEnd::Answered: // not asked for
            return;
        case PumpEnd::Failed:
            qCWarning(lcEmulatorTransfer) << "backup not delivered:" << sender.error();
            session.error();
            return;
        case PumpEnd::Delivered:
            if (sender.peerStatus() == LinkStatus::Ok)
                session.ok();
            else
                session.error();
        }
    }

    // PC to handset: every file is held aside until the stream ends intact and fits; only
    // then do the folders change, all at once.
    static void receiveFiles(EmulatorSession &session, const QByteArray &args)
    {
        const QList<QByteArray> parts = args.split(',');
        bool ok1 = false, ok2 = false;
        const qint64 count = parts.size() == 2 ? parts[0].toLongLong(&ok1) : 0;
        const qint64 bytes = parts.size() == 2 ? parts[1].toLongLong(&ok2) : 0;
        if (!ok1 || !ok2 || count < 0 || bytes < 0) {
            session.error();
            return;
        }
        HandsetState &state = session.state();
        if (bytes > state.fileCapacity) {
            session.reply("+TKERR: 2");
            return;
        }
        session.reply("+TKPUT: READY");

        BlockReceiver receiver(LinkTiming{}, platform::steadyMs());
        FileStreamParser parser;
        std::vector<Incoming> incoming;
        QString problem;
        SessionLine line(session);
        QByteArray input;
        LinkStatus status = LinkStatus::Ok;
        for (;;) {
            const qint64 now = platform::steadyMs();
            parser.feed(receiver.takeData());
            FileStreamParser::Event e;
            while (parser.next(e)) {
                if (e.kind == FileStreamParser::Event::Kind::FileBegin)
                    incoming.push_back({e.entry.folder, e.entry.name, {}});
                else if (e.kind == FileStreamParser::Event::Kind::FileData)
                    incoming.back().data += e.data;
                else if (e.kind == FileStreamParser::Event::Kind::Error && problem.isEmpty())
                    problem = e.error;
            }
            if (!problem.isEmpty() && receiver.state() == BlockReceiver::State::Receiving)
                receiver.abort(LinkStatus::Failed);
            if (receiver.state() == BlockReceiver::State::EndReceived) {
                status = !parser.finished() ? LinkStatus::Failed : commit(state, incoming);
                if (status == LinkStatus::Ok)
                    session.stateChanged();
                receiver.acceptEnd(status, now);
            }
            const QByteArray out = receiver.takeOutput(now);
            if (!out.isEmpty() && !line.write(out))
                return;
            if (receiver.state() == BlockReceiver::State::Failed) {
                qCWarning(lcEmulatorTransfer)
                    << "files not taken:" << (problem.isEmpty() ? receiver.error() : problem);
                session.error();
                return;
            }
            if (receiver.state() == BlockReceiver::State::Done)
                break;
            const qint64 wait = std::clamp<qint64>(receiver.nextDeadline() - platform::steadyMs(), 1, 200);
            input.clear();
            if (!line.read(input, int(wait)))
                return;
            receiver.onBytes(input, platform::steadyMs());
        }
        switch (status) {
        case LinkStatus::Ok:
            session.ok();
            break;
        case LinkStatus::MemoryFull:
            session.reply("+TKERR: 2");
            break;
        case LinkStatus::Failed:
            session.error();
            break;
        }
    }

    // Files replace those of the same name in their folder; other files stay.
    static LinkStatus commit(HandsetState &state, const std::vector<Incoming> &incoming)
    {
        HandsetState next = state;
        for (const Incoming &f : incoming) {
            if (f.folder == kContactsFolder) {
                if (f.name != QLatin1String(kContactsFile))
                    return LinkStatus::Failed;
                auto contacts = contactsFromVcard(f.data);
                if (!contacts)
                    return LinkStatus::Failed;
                if (int(contacts->size()) > next.contactCapacity)
                    return LinkStatus::MemoryFull;
                next.contacts = std::move(*contacts);
                continue;
            }
            auto folder = next.folders.find(f.folder);
            if (folder == next.folders.end())
                return LinkStatus::Failed; // no such folder on this handset
            auto &files = folder->second;
            auto same = std::find_if(files.begin(), files.end(),
                                     [&](const HandsetFile &h) { return h.name == f.name; });
            if (same != files.end())
                same->data = f.data;
            else
                files.push_back({f.name, f.data});
        }
        if (next.filesUsed() > next.fileCapacity)
            return LinkStatus::MemoryFull;
        state = std::move(next);
        return LinkStatus::Ok;
    }
};

} // namespace

std::shared_ptr<EmulatorExtension> makeTransferExtension()
{
    return std::make_shared<TransferExtension>();
}

void registerTransferExtension(HandsetEmulator &emulator)
{
    emulator.addExtension(makeTransferExtension());
}

} // namespace talvane::emulator
