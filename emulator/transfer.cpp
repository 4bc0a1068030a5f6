#include "emulator/transfer.h"

#include "emulator/handsetemulator.h"
#include "emulator/logging.h"
#include "emulator/transfercontacts.h"
#include "transferkit/blockreceiver.h"
#include "transferkit/blocksender.h"
#include "transferkit/filestream.h"
#include "transferkit/mediainfo.h"
#include "transferkit/mediarole.h"

#include "platform/clock.h"

#include <algorithm>
#include <optional>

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
        } else if (upper.startsWith("+TKGET=FILE,")) {
            sendOneFile(session, command.mid(12));
        } else if (upper.startsWith("+TKPUT=")) {
            receiveFiles(session, upper.mid(7));
        } else if (upper.startsWith("+TKLIST=")) {
            listFolder(session, command.mid(8));
        } else if (upper.startsWith("+TKDEL=")) {
            deleteFile(session, command.mid(7));
        } else if (upper == "+TKSET?") {
            listAssignments(session);
        } else if (upper.startsWith("+TKSET=")) {
            assign(session, command.mid(7));
        } else {
            session.error();
        }
    }

private:
    static void refuse(EmulatorSession &session, int code)
    {
        session.reply("+TKERR: " + QByteArray::number(code));
    }

    // A quoted "<folder>/<name>" of a file the handset holds; answers the refusal itself and gives
    // nothing when there is no such file.
    static std::optional<std::pair<QString, QString>> existingFile(EmulatorSession &session,
                                                                   const QByteArray &arg)
    {
        const auto text = unquote(arg.trimmed());
        const auto path = text ? splitHandsetPath(*text) : std::nullopt;
        if (!path || !isSafeName(path->first) || !isSafeName(path->second)) {
            refuse(session, RefusedBadName);
            return std::nullopt;
        }
        const auto folder = session.state().folders.find(path->first);
        if (folder == session.state().folders.end()) {
            refuse(session, RefusedNoFolder);
            return std::nullopt;
        }
        if (!findFile(folder->second, path->second)) {
            refuse(session, RefusedNoFile);
            return std::nullopt;
        }
        return path;
    }

    static const HandsetFile *findFile(const std::vector<HandsetFile> &files, const QString &name)
    {
        for (const HandsetFile &f : files)
            if (f.name == name)
                return &f;
        return nullptr;
    }

    static void listFolder(EmulatorSession &session, const QByteArray &arg)
    {
        const auto name = unquote(arg.trimmed());
        if (!name || !isSafeName(*name)) {
            refuse(session, RefusedBadName);
            return;
        }
        const auto folder = session.state().folders.find(*name);
        if (folder == session.state().folders.end()) {
            refuse(session, RefusedNoFolder);
            return;
        }
        for (const HandsetFile &f : folder->second)
            session.reply("+TKLIST: " + quotedText(f.name) + ',' + QByteArray::number(f.data.size()));
        session.ok();
    }

    static void sendOneFile(EmulatorSession &session, const QByteArray &arg)
    {
        const auto path = existingFile(session, arg);
        if (!path)
            return;
        const HandsetFile *file = findFile(session.state().folders[path->first], path->second);
        sendFiles(session, {{path->first, file->name, file->data}});
    }

    // A role that used the file goes back to the handset's own default.
    static void deleteFile(EmulatorSession &session, const QByteArray &arg)
    {
        const auto path = existingFile(session, arg);
        if (!path)
            return;
        HandsetState &state = session.state();
        auto &files = state.folders[path->first];
        files.erase(std::remove_if(files.begin(), files.end(),
                                   [&](const HandsetFile &f) { return f.name == path->second; }),
                    files.end());
        const QString whole = path->first + QLatin1Char('/') + path->second;
        std::erase_if(state.assignments, [&](const auto &a) { return a.second == whole; });
        session.stateChanged();
        session.ok();
    }

    // What a handset checks before it uses a file for a role: its kind, that it can be read, that
    // it fits the role's screen of this model, and that the start-up screen of a model that plays
    // no animation gets a still picture.
    static int refusalFor(const HandsetState &state, MediaRole role, const QByteArray &data)
    {
        const MediaInfo info = inspectMedia(data);
        if (role == MediaRole::RingTone)
            return info.isSound() ? 0 : RefusedWrongType;
        if (!info.isPicture())
            return RefusedWrongType;
        if (info.damaged)
            return RefusedDamaged;
        if (role == MediaRole::Startup && info.frames > 1 && !modelPlaysStartupAnimation(state.model))
            return RefusedStillOnly;
        const QSize screen = roleScreen(state.model, role);
        if (screen.isValid() && (info.size.width() > screen.width() || info.size.height() > screen.height()))
            return RefusedTooLarge;
        return 0;
    }

    static void assign(EmulatorSession &session, const QByteArray &args)
    {
        const qsizetype comma = args.indexOf(',');
        const auto role = comma > 0 ? roleFromWireName(args.left(comma).trimmed()) : std::nullopt;
        if (!role) {
            refuse(session, RefusedUnknownRole);
            return;
        }
        const auto path = existingFile(session, args.mid(comma + 1));
        if (!path)
            return;
        HandsetState &state = session.state();
        const HandsetFile *file = findFile(state.folders[path->first], path->second);
        if (const int refusal = refusalFor(state, *role, file->data)) {
            refuse(session, refusal);
            return;
        }
        state.assignments[QString::fromLatin1(roleWireName(*role))] =
            path->first + QLatin1Char('/') + path->second;
        session.stateChanged();
        session.ok();
    }

    static void listAssignments(EmulatorSession &session)
    {
        const HandsetState &state = session.state();
        for (const MediaRole role : kMediaRoles) {
            const QString wire = QString::fromLatin1(roleWireName(role));
            const auto it = state.assignments.find(wire);
            session.reply("+TKSET: " + roleWireName(role) + ',' +
                          quotedText(it == state.assignments.end() ? QString() : it->second));
        }
        session.ok();
    }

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
            qCWarning(lcEmulator) << "backup not delivered:" << sender.error();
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
        FrameDecoder afterEnd;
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
                qCWarning(lcEmulator)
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
            if (receiver.state() == BlockReceiver::State::Lingering && pcHasVerdict(afterEnd, input))
                break;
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

    // The PC acknowledges our acknowledgement of End once it has it: the command can close at once.
    static bool pcHasVerdict(FrameDecoder &decoder, const QByteArray &bytes)
    {
        decoder.feed(bytes);
        while (const auto e = decoder.next())
            if (!e->damaged && e->frame.type == FrameType::Ack)
                return true;
        return false;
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
