#pragma once

#include <atomic>

namespace talvane::picreel {

// States of the settings dialog as the show thread sees them.
enum class SettingsDialogState : int
{
    Closed = 0,
    Open = 1,
    ClosedOk = 2,
    ClosedCancel = 3,
};

// The words one view's show thread and the UI thread share. Each is written by one side and
// polled by the other; none is guarded by a lock.
struct ShowState
{
    std::atomic<bool> stopRequest{false}; // UI: the show must end; show thread clears it on leaving
    std::atomic<bool> frameShown{false};  // UI sets after painting a frame; show thread clears
    // For a window that reads the frame itself: the show thread clears it when it presents, the UI
    // sets it once it has read the frame's changed blocks.
    std::atomic<bool> frameTaken{true};
    std::atomic<bool> paintingEnabled{false};
    std::atomic<bool> playing{false};
    std::atomic<bool> stepRequested{false};
    std::atomic<bool> aboutOpen{false};
    std::atomic<int> settingsDialog{int(SettingsDialogState::Closed)};
    // Counts closings with OK. A pause compares it with the count at the start of its transition,
    // so an OK is never missed however briefly the ClosedOk state lasts.
    std::atomic<unsigned> settingsOkCount{0};

    void openSettingsDialog() { settingsDialog.store(int(SettingsDialogState::Open)); }
    void closeSettingsDialog(bool ok)
    {
        if (ok)
            settingsOkCount.fetch_add(1);
        settingsDialog.store(int(ok ? SettingsDialogState::ClosedOk : SettingsDialogState::ClosedCancel));
    }
    bool dialogHolding() const
    {
        return aboutOpen.load() || settingsDialog.load() == int(SettingsDialogState::Open);
    }
};

} // namespace talvane::picreel
