#pragma once

#include <QRect>
#include <QSize>
#include <optional>

namespace talvane::platform {

// Start-up checks the programs make before they show a window. On this system the runtimes
// they stand for are always there; tests switch each answer to reach the failure branches.

// Starting the component runtime (the hub's "Ole Initialization Failed" branch).
bool startComponentRuntime();
// Whether the multimedia runtime the sibling programs need is installed.
bool multimediaRuntimePresent();
// The primary screen: its whole geometry, and the work area that panels and docks leave free.
struct ScreenArea
{
    QRect geometry;
    QRect workArea;
};
// The primary screen's size, geometry and work area; empty when there is no screen or no screen
// reader is installed (a program installs one through platform/widgetservices.h).
QSize screenSize();
QRect screenGeometry();
QRect screenWorkArea();
using ScreenReader = ScreenArea (*)();
void setScreenReader(ScreenReader reader);

// Test switches; nothing (std::nullopt) restores the real answer.
void setComponentRuntimeStarts(std::optional<bool> answer);
void setMultimediaRuntimePresent(std::optional<bool> answer);
// A test's screen size: the geometry and the work area at the origin.
void setScreenSize(std::optional<QSize> size);

} // namespace talvane::platform
