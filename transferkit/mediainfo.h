#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

namespace talvane::transferkit {

// The kinds of media file a handset takes, told by their first bytes (never by the name).
enum class MediaFormat
{
    Unknown,
    Jpeg,
    Png,
    Gif,
    Midi,
    Mp3,
    Amr,
    Wav,
};

// What the first bytes of a file and its headers tell, without decoding it.
struct MediaInfo
{
    MediaFormat format = MediaFormat::Unknown;
    QSize size;           // pictures: the picture's (or the GIF's logical screen's) width and height
    int frames = 0;       // pictures: 1, or the number of images of a GIF
    bool damaged = false; // the kind is known but the headers could not be read
    bool isPicture() const;
    bool isSound() const;
};

MediaInfo inspectMedia(const QByteArray &data);
// "JPEG picture", "MIDI tune", ...
QString formatWords(MediaFormat format);

} // namespace talvane::transferkit
