#pragma once

#include <QSize>
#include <optional>

namespace talvane::platform {

// Start-up checks the programs make before they show a window. On this system the runtimes
// they stand for are always there; tests switch each answer to reach the failure branches.

// Starting the component runtime (the hub's "Ole Initialization Failed" branch).
bool startComponentRuntime();
// Whether the multimedia runtime the sibling programs need is installed.
bool multimediaRuntimePresent();
// The size of the primary screen; an empty size when there is no screen.
QSize screenSize();

// Test switches; nothing (std::nullopt) restores the real answer.
void setComponentRuntimeStarts(std::optional<bool> answer);
void setMultimediaRuntimePresent(std::optional<bool> answer);
void setScreenSize(std::optional<QSize> size);

} // namespace talvane::platform
