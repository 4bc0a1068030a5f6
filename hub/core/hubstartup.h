#pragma once

#include "hub/core/cmainframe.h"
#include "skinkit/startresult.h"

#include <optional>

namespace talvane::skinkit {
class TextTable;
} // namespace talvane::skinkit

namespace talvane::hub {

class CMediaFolders;
class CPhoneSettings;

// How a start of the hub went.
enum class StartBranch
{
    Run,                    // the main window is to be shown
    ComponentRuntimeFailed, // "Ole Initialization Failed" was shown
    AlreadyRunning,         // a hub or the media manager runs: ended without a word
    MultimediaMissing,      // text 24011 was shown
    ScreenTooSmall,         // text 24006 was shown
};

// The suite's start result for a branch of the hub's start.
constexpr skinkit::StartResult startResultOf(StartBranch branch)
{
    switch (branch) {
    case StartBranch::Run:
        return skinkit::StartResult::Ran;
    case StartBranch::ComponentRuntimeFailed:
    case StartBranch::MultimediaMissing:
        return skinkit::StartResult::RuntimeMissing;
    case StartBranch::AlreadyRunning:
        return skinkit::StartResult::AnotherCopyRuns;
    case StartBranch::ScreenTooSmall:
        return skinkit::StartResult::ScreenTooSmall;
    }
    return skinkit::StartResult::RuntimeMissing;
}

// The hub's start, up to the moment its main window is made. Each failing step shows its message
// through the prompt and ends the start.
class HubStartup
{
public:
    // `texts` is the hub's table: the start loads the language pack into it, and later windows
    // take their texts from it.
    explicit HubStartup(skinkit::TextTable &texts) : m_texts(texts) {}

    // The work done before the application runs: the media folders and their record, the model
    // chosen in Port.ini, and the toolkit's window messages.
    static void prepare(CMediaFolders &folders, CPhoneSettings &settings);

    // The checks and the marker, in order: component runtime, resource pack, single instance,
    // multimedia runtime, screen of at least 800 x 600, application name, marker window.
    StartBranch run();

    // The marker, held from a start that ran until this object goes.
    const std::optional<CMainFrame> &marker() const { return m_marker; }

    static constexpr int kMinScreenWidth = 800;
    static constexpr int kMinScreenHeight = 600;

private:
    skinkit::TextTable &m_texts;
    std::optional<CMainFrame> m_marker;
};

} // namespace talvane::hub
