#include "guidepane/core/ringtoneinfo.h"

#include "platform/atomicfile.h"

#include <QFileInfo>
#include <algorithm>
#include <map>

namespace talvane::guidepane {

using transferkit::MediaFormat;

namespace {

unsigned u8(const QByteArray &d, qsizetype i)
{
    return static_cast<unsigned char>(d[i]);
}

quint32 le32(const QByteArray &d, qsizetype i)
{
    return u8(d, i) | u8(d, i + 1) << 8 | u8(d, i + 2) << 16 | quint32(u8(d, i + 3)) << 24;
}

quint32 be32(const QByteArray &d, qsizetype i)
{
    return quint32(u8(d, i)) << 24 | u8(d, i + 1) << 16 | u8(d, i + 2) << 8 | u8(d, i + 3);
}

// RIFF chunks: the average bytes per second of "fmt " and the size of "data".
std::optional<double> wavSeconds(const QByteArray &d)
{
    quint32 byteRate = 0;
    qint64 dataBytes = -1;
    for (qsizetype i = 12; i + 8 <= d.size();) {
        const QByteArray id = d.mid(i, 4);
        const quint32 size = le32(d, i + 4);
        if (id == "fmt " && i + 16 <= d.size())
            byteRate = le32(d, i + 16);
        else if (id == "data")
            dataBytes = std::min<qint64>(size, d.size() - i - 8); // a cut file plays what it holds
        i += 8 + qsizetype(size) + (size & 1);
    }
    if (byteRate == 0 || dataBytes < 0)
        return std::nullopt;
    return double(dataBytes) / byteRate;
}

// AMR storage format: frames of 20 ms whose size the first byte's frame type gives.
std::optional<double> amrSeconds(const QByteArray &d)
{
    const bool wide = d.startsWith("#!AMR-WB\n");
    static constexpr int kNarrow[16] = {13, 14, 16, 18, 20, 21, 27, 32, 6, 0, 0, 0, 0, 0, 0, 1};
    static constexpr int kWide[16] = {18, 24, 33, 37, 41, 47, 51, 59, 61, 6, 0, 0, 0, 0, 1, 1};
    qsizetype i = wide ? 9 : 6;
    if (!wide && !d.startsWith("#!AMR\n"))
        return std::nullopt;
    qint64 frames = 0;
    while (i < d.size()) {
        // Indexed apart: g++ 12 at -O1 with the sanitizers read the first entry of a table chosen
        // by ?: whatever the index.
        const unsigned type = (u8(d, i) >> 3) & 0x0F;
        const int size = wide ? kWide[type] : kNarrow[type];
        if (size == 0 || i + size > d.size())
            break;
        i += size;
        ++frames;
    }
    return frames * 0.02;
}

// A MIDI number of variable length; false when it runs out.
bool varLength(const QByteArray &d, qsizetype &i, qsizetype end, quint32 &value)
{
    value = 0;
    for (int n = 0; n < 4; ++n) {
        if (i >= end)
            return false;
        const unsigned b = u8(d, i++);
        value = value << 7 | (b & 0x7F);
        if (!(b & 0x80))
            return true;
    }
    return false;
}

// Standard MIDI file: the last event's time, through the tempo changes of all tracks.
std::optional<double> midiSeconds(const QByteArray &d)
{
    if (d.size() < 14 || be32(d, 4) < 6)
        return std::nullopt;
    const unsigned division = u8(d, 12) << 8 | u8(d, 13);
    std::map<quint64, quint32> tempo{{0, 500000}}; // microseconds a quarter note, by tick
    quint64 lastTick = 0;
    qsizetype i = 8 + qsizetype(be32(d, 4));
    while (i + 8 <= d.size()) {
        const qsizetype end = std::min<qsizetype>(d.size(), i + 8 + qsizetype(be32(d, i + 4)));
        const bool track = d.mid(i, 4) == "MTrk";
        qsizetype p = i + 8;
        i = end;
        if (!track)
            continue;
        quint64 tick = 0;
        unsigned running = 0;
        while (p < end) {
            quint32 delta = 0;
            if (!varLength(d, p, end, delta) || p >= end)
                break;
            tick += delta;
            unsigned status = u8(d, p);
            if (status & 0x80)
                ++p;
            else
                status = running; // running status: the byte is data
            quint32 length = 0;
            if (status == 0xFF) {
                if (p >= end)
                    break;
                const unsigned type = u8(d, p++);
                if (!varLength(d, p, end, length))
                    break;
                if (type == 0x51 && length == 3 && p + 3 <= end)
                    tempo[tick] = u8(d, p) << 16 | u8(d, p + 1) << 8 | u8(d, p + 2);
                if (type == 0x2F) { // end of track
                    lastTick = std::max(lastTick, tick);
                    break;
                }
            } else if (status == 0xF0 || status == 0xF7) {
                if (!varLength(d, p, end, length))
                    break;
            } else if (status >= 0x80) {
                running = status;
                length = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
            } else {
                break; // data without a status
            }
            p += qsizetype(length);
            lastTick = std::max(lastTick, tick);
        }
    }
    if (division & 0x8000) { // SMPTE frames a second and ticks a frame
        const int fps = -static_cast<signed char>(division >> 8);
        const int perFrame = int(division & 0xFF);
        return fps > 0 && perFrame > 0 ? std::optional<double>(double(lastTick) / (fps * perFrame))
                                       : std::nullopt;
    }
    if (division == 0)
        return std::nullopt;
    double seconds = 0;
    for (auto it = tempo.begin(); it != tempo.end() && it->first < lastTick; ++it) {
        const auto next = std::next(it);
        const quint64 until = next == tempo.end() ? lastTick : std::min<quint64>(next->first, lastTick);
        seconds += double(until - it->first) * it->second / 1e6 / division;
    }
    return seconds;
}

// MPEG audio: the Xing or Info frame count where there is one, else the first frame's bit rate
// over the whole stream (constant rate).
std::optional<double> mp3Seconds(const QByteArray &d)
{
    qsizetype i = 0;
    if (d.startsWith("ID3") && d.size() >= 10) {
        const qsizetype tag =
            (u8(d, 6) & 0x7F) << 21 | (u8(d, 7) & 0x7F) << 14 | (u8(d, 8) & 0x7F) << 7 | (u8(d, 9) & 0x7F);
        i = 10 + tag + ((u8(d, 5) & 0x10) ? 10 : 0);
    }
    while (i + 4 <= d.size() && !(u8(d, i) == 0xFF && (u8(d, i + 1) & 0xE0) == 0xE0))
        ++i;
    if (i + 4 > d.size())
        return std::nullopt;
    const unsigned version = (u8(d, i + 1) >> 3) & 3; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    const unsigned layer = (u8(d, i + 1) >> 1) & 3;   // 1 layer III, 2 layer II, 3 layer I
    const unsigned rateIndex = u8(d, i + 2) >> 4;
    const unsigned sampleIndex = (u8(d, i + 2) >> 2) & 3;
    const bool mono = (u8(d, i + 3) >> 6) == 3;
    if (version == 1 || layer == 0 || rateIndex == 0 || rateIndex == 15 || sampleIndex == 3)
        return std::nullopt;
    static constexpr int kRates[2][3][15] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static constexpr int kSampleRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int layerIndex = int(3 - layer); // 0 layer I, 1 II, 2 III
    const int kbps = kRates[mpeg1 ? 0 : 1][layerIndex][rateIndex];
    const int sampleRate = kSampleRates[sampleIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
    const int samples = layerIndex == 0 ? 384 : (layerIndex == 1 || mpeg1) ? 1152 : 576;
    const qsizetype side = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    const qsizetype xing = i + 4 + side;
    if (layerIndex == 2 && xing + 12 <= d.size() && (d.mid(xing, 4) == "Xing" || d.mid(xing, 4) == "Info") &&
        (be32(d, xing + 4) & 1))
        return double(be32(d, xing + 8)) * samples / sampleRate;
    return double(d.size() - i) * 8 / (kbps * 1000.0);
}

} // namespace

Result<RingToneInfo> ringToneInfo(const QByteArray &data)
{
    RingToneInfo info;
    info.format = transferkit::inspectMedia(data).format;
    info.bytes = data.size();
    switch (info.format) {
    case MediaFormat::Wav:
        info.seconds = wavSeconds(data);
        break;
    case MediaFormat::Amr:
        info.seconds = amrSeconds(data);
        break;
    case MediaFormat::Midi:
        info.seconds = midiSeconds(data);
        break;
    case MediaFormat::Mp3:
        info.seconds = mp3Seconds(data);
        break;
    default:
        return failure(QStringLiteral("no ring tone the handset plays (MIDI, MP3, AMR or WAV)"));
    }
    return info;
}

Result<RingToneInfo> readRingTone(const QString &path)
{
    const auto data = platform::readRegularFile(path);
    if (!data)
        return failure(QStringLiteral("Cannot read %1.").arg(QFileInfo(path).fileName()));
    auto info = ringToneInfo(*data);
    if (!info)
        return failure(QStringLiteral("%1 is %2.").arg(QFileInfo(path).fileName(), info.error()));
    return info;
}

} // namespace talvane::guidepane
