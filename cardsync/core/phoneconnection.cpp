#include "cardsync/core/phoneconnection.h"

#include "cardsync/core/logging.h"
#include "cardsync/core/synctables.h"
#include "platform/overlay.h"
#include "skinkit/settings.h"

#include <algorithm>
#include <cstring>

namespace talvane::cardsync {

PhoneConnection::PhoneConnection(const phonelink::PhoneLinkBinder &link) : m_link(link) {}

int PhoneConnection::configuredPort()
{
    return skinkit::configuredComPort().value_or(0);
}

bool PhoneConnection::standardPhone() const
{
    return m_link.getPhoneKind && m_link.getPhoneKind() == kPhoneKindStandard;
}

int PhoneConnection::contactCapacity() const
{
    const int book = standardPhone() && m_link.getPhoneBookCapacity ? m_link.getPhoneBookCapacity() : 0;
    return book > 0 ? std::min(book, kHandsetContactCapacity) : kHandsetContactCapacity;
}

bool PhoneConnection::connect()
{
    m_port = configuredPort();
    if (m_link.openSim(m_port, kSpeed) == 0) {
        qCWarning(lcCardSync) << "no link on COM" << m_port;
        return false;
    }
    char scratch[640] = {};
    if (m_link.getGsmStatus(scratch) == -1) {
        qCWarning(lcCardSync) << "no handset answers on COM" << m_port;
        return false;
    }
    char name[20] = {};
    m_link.getModuleNameOrvik(name);
    name[sizeof name - 1] = '\0';
    m_modelName = QByteArray(name);
    return true;
}

int PhoneConnection::initSimBook()
{
    const int capacity = m_link.initPb();
    if (capacity != 0)
        m_simCapacity = capacity;
    return capacity;
}

void PhoneConnection::addContact(const HandsetBookEntry &entry) const
{
    m_link.putPbOrvik(entry);
}

void PhoneConnection::replaceContact(const HandsetBookEntry &entry) const
{
    m_link.deletePbOrvik(entry.index);
    m_link.putPbOrvik(entry);
}

void PhoneConnection::addCalendarEntry(const CalendarEntry &entry) const
{
    m_link.putCalOrvik(entry);
}

void PhoneConnection::replaceCalendarEntry(const CalendarEntry &entry) const
{
    m_link.deleteCalOrvik(int(entry.index));
    m_link.putCalOrvik(entry);
}

} // namespace talvane::cardsync
