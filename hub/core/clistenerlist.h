#pragma once

#include "hub/core/panellistener.h"

#include <vector>

namespace talvane::hub {

// The listeners of one panel: at most 16, each once, in the order they were added.
class CListenerList
{
public:
    static constexpr std::size_t kCapacity = 16;

    // Adding one that is there, or one past the capacity, does nothing; true when it was added.
    bool add(PanelListener *listener);
    // Removing one that is not there does nothing; true when it was removed.
    bool remove(PanelListener *listener);
    bool contains(PanelListener *listener) const;
    std::size_t size() const { return m_listeners.size(); }
    PanelListener *at(std::size_t i) const { return m_listeners[i]; }

    // Tells every listener, in list order. A listener may remove itself (or another) meanwhile.
    void notify(const TaskRequest &request) const;

private:
    std::vector<PanelListener *> m_listeners;
};

} // namespace talvane::hub
