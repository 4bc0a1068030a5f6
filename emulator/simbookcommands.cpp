#include "emulator/simbookcommands.h"

#include "emulator/indexedstore.h"
#include "emulator/memories.h"

namespace talvane::emulator {

namespace {

using phonelink2::AtParam;

QByteArray bookText(const QString &text, const QByteArray &charset)
{
    if (charset == "UCS2")
        return '"' + phonelink2::toUcs2Hex(text) + '"';
    if (charset == "UTF-8")
        return phonelink2::quote(text);
    QByteArray ascii;
    for (QChar c : text)
        ascii.append(c.unicode() >= 0x20 && c.unicode() < 0x7F && c != QLatin1Char('"') &&
                             c != QLatin1Char('\\')
                         ? char(c.unicode())
                         : '?');
    return '"' + ascii + '"';
}

std::optional<QString> bookTextFrom(const AtParam &p, const QByteArray &charset)
{
    if (charset == "UCS2")
        return phonelink2::fromUcs2Hex(p.value);
    return p.text();
}

class SimBookCommands : public CommandGroup
{
public:
    bool handle(const AtCommand &command, EmulatorSession &session) override
    {
        const QByteArray &name = command.name;
        const char form = command.form;
        if (name != "+CPBS" && name != "+CPBR" && name != "+CPBW")
            return false;
        HandsetState &s = session.state();
        const auto params = phonelink2::parseParams(command.args);
        if (!params) {
            session.error(kCmeUnknown);
            return true;
        }
        auto intParam = [&](int i) { return i < params->size() ? (*params)[i].toInt() : std::nullopt; };
        BookMemory chosen = readBook(s, m_bookMemory);
        const int capacity = chosen.capacity;
        const int numberLength = chosen.numberLength;
        const int nameLength = chosen.nameLength;
        std::vector<SimContact> &book = chosen.entries;
        auto store = [&] { writeBook(s, m_bookMemory, book); };
        if (name == "+CPBS") {
            if (form == '?') {
                session.reply("+CPBS: \"" + m_bookMemory + "\"," + QByteArray::number(qint64(book.size())) +
                              ',' + QByteArray::number(capacity));
            } else if (form == 't') {
                session.reply(session.standard() ? "+CPBS: (\"SM\",\"ME\")" : "+CPBS: (\"SM\")");
            } else {
                const QByteArray memory = params->isEmpty() ? QByteArray() : (*params)[0].value.toUpper();
                if (memory != "SM" && !(memory == "ME" && session.standard())) {
                    session.error(kCmeNotSupported);
                    return true;
                }
                m_bookMemory = memory;
            }
        } else if (name == "+CPBR") {
            if (form == 't') {
                session.reply("+CPBR: (1-" + QByteArray::number(capacity) + ")," +
                              QByteArray::number(numberLength) + ',' + QByteArray::number(nameLength));
            } else {
                const auto first = intParam(0);
                const auto last = params->size() > 1 ? intParam(1) : first;
                if (form != '=' || !first || !last || *first < 1 || *last < *first || *last > capacity) {
                    session.error(kCmeInvalidIndex);
                    return true;
                }
                sortByIndex(book);
                QByteArray out;
                for (const SimContact &e : book) {
                    if (e.index < *first || e.index > *last)
                        continue;
                    const int type = e.number.startsWith(QLatin1Char('+')) ? 145 : 129;
                    session.addToListing(out, "\r\n+CPBR: " + QByteArray::number(e.index) + ",\"" +
                                                  e.number.toLatin1() + "\"," + QByteArray::number(type) +
                                                  ',' + bookText(e.name, session.charset()));
                }
                session.send(out + "\r\n");
            }
        } else {
            // AT+CPBW=[<index>][,"number"[,type[,"text"]]]; an index alone deletes.
            if (form != '=' || params->isEmpty()) {
                session.error(kCmeUnknown);
                return true;
            }
            const bool hasIndex = !(*params)[0].value.isEmpty();
            const auto index = intParam(0);
            if (hasIndex && (!index || *index < 1 || *index > capacity)) {
                session.error(kCmeInvalidIndex);
                return true;
            }
            if (params->size() == 1) {
                auto it = hasIndex ? findIndex(book, *index) : book.end();
                if (it != book.end()) {
                    book.erase(it);
                    store();
                    session.stateChanged();
                }
            } else {
                const QString number = phonelink2::phoneNumberText((*params)[1].value);
                const auto text = params->size() > 3 ? bookTextFrom((*params)[3], session.charset())
                                                     : std::optional<QString>(QString());
                if (!text) {
                    session.error(kCmeUnknown);
                    return true;
                }
                if (number.size() > numberLength) {
                    session.error(kCmeDialTooLong);
                    return true;
                }
                if (text->size() > nameLength) {
                    session.error(kCmeTextTooLong);
                    return true;
                }
                int at = hasIndex ? *index : freeIndex(book, capacity);
                if (at == 0) {
                    session.error(kCmeMemoryFull);
                    return true;
                }
                auto it = findIndex(book, at);
                if (it != book.end())
                    *it = {at, number, *text};
                else
                    book.push_back({at, number, *text});
                store();
                session.stateChanged();
            }
        }
        session.ok();
        return true;
    }

private:
    QByteArray m_bookMemory = "SM"; // chosen with AT+CPBS
};

} // namespace

std::unique_ptr<CommandGroup> makeSimBookCommands()
{
    return std::make_unique<SimBookCommands>();
}

} // namespace talvane::emulator
