#pragma once

#include "transferkit/mediainfo.h"

#include "platform/result.h"

#include <optional>

namespace talvane::guidepane {

// What the wizard shows of a ring tone before it is sent.
struct RingToneInfo
{
    transferkit::MediaFormat format = transferkit::MediaFormat::Unknown;
    qint64 bytes = 0;
    std::optional<double> seconds; // where the format tells it: WAV, AMR, MIDI, MP3 at a constant rate
};

// Reads a ring tone's kind and length; the failure says why it is no ring tone.
Result<RingToneInfo> readRingTone(const QString &path);
Result<RingToneInfo> ringToneInfo(const QByteArray &data);

} // namespace talvane::guidepane
