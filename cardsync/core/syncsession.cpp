#include "cardsync/core/syncsession.h"

#include "cardsync/core/contactmapping.h"
#include "cardsync/core/handsetside.h"
#include "cardsync/core/pimstore.h"

#include <algorithm>
#include <utility>

namespace talvane::cardsync {

SyncSession::SyncSession(std::function<HandsetLimits()> limits)
    : m_limits(std::move(limits)), m_handsetTicked(size_t(kTableSlots), false),
      m_pcTicked(size_t(kTableSlots), false)
{
}

void SyncSession::clearHandsetTicks()
{
    std::fill(m_handsetTicked.begin(), m_handsetTicked.end(), false);
    m_handsetTicks = 0;
}

void SyncSession::clearPcTicks()
{
    std::fill(m_pcTicked.begin(), m_pcTicked.end(), false);
    m_pcTicks = 0;
}

void SyncSession::clearTicks()
{
    clearHandsetTicks();
    clearPcTicks();
}

void SyncSession::setKind(Kind kind)
{
    clearTicks();
    m_kind = kind == Calendar ? Calendar : Contacts;
}

void SyncSession::chooseSim(bool sim)
{
    m_sim = sim;
    clearHandsetTicks();
}

void SyncSession::readHandset(HandsetSide &handset)
{
    clearHandsetTicks();
    if (m_kind == Calendar)
        m_handsetCalendar = handset.readHandsetCalendar(m_tables.handsetCalendar);
    else if (m_sim)
        // A SIM book that cannot be opened shows no entries, rather than the rows shown before,
        // whose ticks would pick SIM entries that are not there.
        m_simEntries = handset.readSimBook(m_tables.simEntries).valueOr(0);
    else
        m_handsetContacts = handset.readHandsetContacts(m_tables.handsetContacts);
}

int SyncSession::readPc(const PimStore &store)
{
    clearPcTicks();
    if (m_kind == Calendar)
        return m_pcAppointments = store.readAppointments(m_tables.pcAppointments);
    return m_pcContacts = std::max(0, store.readContacts(m_tables.pcContacts));
}

int SyncSession::handsetRows() const
{
    if (m_kind == Calendar)
        return m_handsetCalendar;
    return m_sim ? m_simEntries : m_handsetContacts;
}

int SyncSession::pcRows() const
{
    return std::max(0, m_kind == Calendar ? m_pcAppointments : m_pcContacts);
}

int SyncSession::currentData() const
{
    return handsetRows();
}

int SyncSession::maximumData() const
{
    if (m_kind == Calendar)
        return kHandsetCalendarCapacity;
    return m_sim ? limits().sim : limits().contacts;
}

bool SyncSession::handsetWritable() const
{
    return !(m_kind == Contacts && m_sim) && !calendarUnreachable();
}

bool SyncSession::handsetTicked(int row) const
{
    return row >= 0 && row < handsetRows() && m_handsetTicked[size_t(row)];
}

bool SyncSession::pcTicked(int row) const
{
    return row >= 0 && row < pcRows() && m_pcTicked[size_t(row)];
}

void SyncSession::clickHandsetRow(int row)
{
    if (row < 0 || row >= handsetRows())
        return;
    const bool ticked = !m_handsetTicked[size_t(row)];
    m_handsetTicked[size_t(row)] = ticked;
    m_handsetTicks += ticked ? 1 : -1;
}

// Whether one more PC row may be ticked with `alreadyTicked` ticked: the receiving store must
// still have room for it.
bool SyncSession::pcRowFits(int alreadyTicked) const
{
    if (m_kind == Calendar)
        return alreadyTicked + m_handsetCalendar < kHandsetCalendarCapacity;
    if (m_sim)
        return alreadyTicked + m_simEntries < limits().sim;
    return alreadyTicked + m_handsetContacts < limits().contacts;
}

SyncSession::PcClick SyncSession::clickPcRow(int row)
{
    if (row < 0 || row >= pcRows())
        return PcClick::Unticked;
    if (m_pcTicked[size_t(row)]) {
        m_pcTicked[size_t(row)] = false;
        --m_pcTicks;
        return PcClick::Unticked;
    }
    if (!pcRowFits(m_pcTicks))
        return PcClick::NoRoom;
    m_pcTicked[size_t(row)] = true;
    ++m_pcTicks;
    return PcClick::Ticked;
}

bool SyncSession::toggleAllHandset()
{
    m_handsetAll = !m_handsetAll;
    const int rows = handsetRows();
    for (int row = 0; row < rows; ++row)
        m_handsetTicked[size_t(row)] = m_handsetAll;
    m_handsetTicks = m_handsetAll ? rows : 0;
    return m_handsetAll;
}

bool SyncSession::selectAllPc(bool select)
{
    // Ticks made one by one are cleared first, so that the count stays the number of ticked rows
    // and the handset's room is never overrun.
    clearPcTicks();
    m_pcAll = select;
    if (!select)
        return true;
    const int room = m_kind == Calendar ? kHandsetCalendarCapacity : limits().contacts;
    const int held = m_kind == Calendar ? m_handsetCalendar : m_handsetContacts;
    for (int row = 0; row < pcRows(); ++row) {
        if (row + held >= room)
            return false;
        m_pcTicked[size_t(row)] = true;
        ++m_pcTicks;
    }
    return true;
}

bool SyncSession::newEntryFits() const
{
    if (m_kind == Calendar)
        return m_handsetCalendar < kHandsetCalendarCapacity;
    return m_handsetContacts < limits().contacts;
}

void SyncSession::copyToPc(const PimStore &store) const
{
    for (int row = 0; row < handsetRows(); ++row) {
        if (!m_handsetTicked[size_t(row)])
            continue;
        if (m_kind == Calendar)
            store.addAppointment(m_tables.handsetCalendar[size_t(row)]);
        else if (m_sim)
            store.addContact(m_tables.simEntries[size_t(row)]);
        else
            store.addContact(m_tables.handsetContacts[size_t(row)]);
    }
}

void SyncSession::copyToHandset(HandsetSide &handset)
{
    int count = 0;
    if (m_kind == Calendar) {
        zeroTable(m_tables.calendarToSend);
        for (int row = 0; row < pcRows() && count < kTableSlots; ++row) {
            if (m_pcTicked[size_t(row)])
                m_tables.calendarToSend[size_t(count++)] = m_tables.pcAppointments[size_t(row)];
        }
        handset.sendCalendarEntries(m_tables.calendarToSend, count);
        return;
    }
    zeroTable(m_tables.contactsToSend);
    for (int row = 0; row < pcRows() && count < kTableSlots; ++row) {
        if (m_pcTicked[size_t(row)])
            m_tables.contactsToSend[size_t(count++)] = m_tables.pcContacts[size_t(row)];
    }
    if (limits().standardPhone)
        for (int i = 0; i < count; ++i)
            m_tables.contactsToSend[size_t(i)] = standardPhoneEntry(m_tables.contactsToSend[size_t(i)]);
    handset.sendContacts(m_tables.contactsToSend, count);
}

int SyncSession::deleteTicked(HandsetSide &handset)
{
    int count = 0;
    for (int row = 0; row < handsetRows() && count < kTableSlots; ++row) {
        if (!m_handsetTicked[size_t(row)])
            continue;
        m_tables.locationsToDelete[size_t(count++)] = m_kind == Calendar
                                                          ? int(m_tables.handsetCalendar[size_t(row)].index)
                                                          : m_tables.handsetContacts[size_t(row)].index;
    }
    m_handsetTicks -= count;
    if (m_kind == Calendar)
        handset.deleteCalendarEntries(m_tables.locationsToDelete, count);
    else // a failed delete is reported by the job's runner; the session goes on as before
        (void)handset.deleteContacts(m_tables.locationsToDelete, count);
    return count;
}

} // namespace talvane::cardsync
