#pragma once

#include "cardsync/core/synctables.h"

#include <functional>
#include <vector>

namespace talvane::cardsync {

class HandsetSide;
class PimStore;

// What the handset takes, as the connection knows it at the moment of asking.
struct HandsetLimits
{
    bool standardPhone = false;
    int contacts = kHandsetContactCapacity;
    int sim = 0;
};

// The state of one sync window without the window: which data and which handset store are
// shown, the lists as read and how many rows each holds, the ticks on both sides and their
// counts, the room left on the handset, and which rows a copy or a delete takes. The window
// shows what this holds and asks the user; every rule lives here.
class SyncSession
{
public:
    enum Kind
    {
        Contacts = 0,
        Calendar = 1
    };
    // What a click on a PC row did.
    enum class PcClick
    {
        Unticked,
        Ticked,
        NoRoom, // the handset has no room for one more: nothing changed
    };

    explicit SyncSession(std::function<HandsetLimits()> limits);

    SyncTables &tables() { return m_tables; }
    const SyncTables &tables() const { return m_tables; }

    Kind kind() const { return m_kind; }
    // Another kind of data: both sides' tick counts start from nothing.
    void setKind(Kind kind);
    // The SIM book (true) or the handset's memory: the handset's ticks start from nothing.
    void chooseSim(bool sim);
    bool simChosen() const { return m_sim; }

    // Refill the handset side of the current kind and store; its ticks are cleared first.
    void readHandset(HandsetSide &handset);
    // Refill the PC side of the current kind; its ticks are cleared first. What the store gave,
    // a negative count for a failure.
    int readPc(const PimStore &store);

    // Rows in the lists as filled.
    int handsetRows() const;
    int pcRows() const;
    // What the handset store shown holds and takes at most.
    int currentData() const;
    int maximumData() const;
    // Whether the handset store shown can be written: not the SIM book, and a calendar only on a
    // phone of the family.
    bool handsetWritable() const;
    bool calendarUnreachable() const { return m_kind == Calendar && limits().standardPhone; }

    bool handsetTicked(int row) const;
    bool pcTicked(int row) const;
    int handsetTickCount() const { return m_handsetTicks; }
    int pcTickCount() const { return m_pcTicks; }
    bool canCopyToPc() const { return m_handsetTicks > 0; }
    bool canCopyToHandset() const { return !m_sim && !calendarUnreachable() && m_pcTicks > 0; }

    void clickHandsetRow(int row);
    PcClick clickPcRow(int row);
    // Ticks every handset row, or none when all were ticked: whether all are ticked now.
    bool toggleAllHandset();
    // Clears the PC ticks, then with `select` ticks rows from the top while the handset has room:
    // false when its room ran out before the last row.
    bool selectAllPc(bool select);
    bool pcAllSelected() const { return m_pcAll; }
    void clearTicks();
    void clearHandsetTicks();
    void clearPcTicks();

    // Whether a new entry of the current kind still fits on the handset.
    bool newEntryFits() const;

    // The ticked handset rows added to the PC store.
    void copyToPc(const PimStore &store) const;
    // The ticked PC rows, in order, sent to the handset; a standard phone keeps a name and one
    // number of each.
    void copyToHandset(HandsetSide &handset);
    // The ticked handset rows deleted from the handset by their locations; how many were asked.
    int deleteTicked(HandsetSide &handset);

private:
    HandsetLimits limits() const { return m_limits(); }
    bool pcRowFits(int alreadyTicked) const;

    std::function<HandsetLimits()> m_limits;
    SyncTables m_tables;
    Kind m_kind = Contacts;
    bool m_sim = false;
    std::vector<bool> m_handsetTicked;
    std::vector<bool> m_pcTicked;
    int m_handsetTicks = 0;
    int m_pcTicks = 0;
    bool m_handsetAll = false;
    bool m_pcAll = false;
    int m_handsetContacts = 0;
    int m_simEntries = 0;
    int m_handsetCalendar = 0;
    int m_pcContacts = 0;
    int m_pcAppointments = 0;
};

} // namespace talvane::cardsync
