#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>
#include <vector>

namespace talvane::platform {

// One INI file held as its lines, so that a change touches one line and keeps every other
// line (comments, blank lines, unknown keys, line ends) exactly as it was.
//
// Reading rules: sections in square brackets; key=value lines; section and key names are
// matched without regard to ASCII case and the first match wins. Of several sections of the same
// name only the first is read and written: a key that only a later one holds is absent. Blanks
// around key and value are dropped; a line whose first non-blank character is ';' is a comment.
// Lines end with LF, CR LF or CR alone. Bytes are taken as they come: a line may be as long as
// the file, and no byte is special but the line ends. A UTF-8 byte-order mark at the start (editors on other
// systems write one) is skipped.
class IniDocument
{
public:
    // Settings files are small; a larger file is not read as one (it reads as empty).
    static constexpr qint64 kMaxFileBytes = qint64(8) << 20;

    IniDocument() = default;
    explicit IniDocument(const QByteArray &content);

    // The value of the first `key` in `section`, blanks dropped, one pair of matching
    // surrounding quotes (" or ') removed. An empty value is returned as empty, not as nothing.
    std::optional<QByteArray> value(const QByteArray &section, const QByteArray &key) const;
    bool hasSection(const QByteArray &section) const;

    struct Entry
    {
        QByteArray key;
        QByteArray value;      // as written, blanks around it dropped, quotes kept
        bool hasEquals = true; // false for a line without '='
    };
    // The section's entries in file order, up to `byteLimit` bytes counted as "key=value" plus
    // one terminating byte each; an entry that would pass the limit and those after it are left out.
    std::vector<Entry> entries(const QByteArray &section, std::size_t byteLimit) const;

    // Changes the first `key` of `section` in place, or adds it at the end of the section, or
    // adds the section at the end of the file. Line ends inside the names or the value become
    // blanks, so one change can never add or split lines.
    void setValue(const QByteArray &section, const QByteArray &key, const QByteArray &value);
    // Removes every `key` line of the first `section`; true when one was there.
    bool removeKey(const QByteArray &section, const QByteArray &key);
    // Adds an empty section at the end when there is none of that name.
    void addSection(const QByteArray &section);

    QByteArray toBytes() const;

private:
    enum class Kind : std::uint8_t
    {
        Other,
        Section,
        Key
    };
    enum class Ending : std::uint8_t
    {
        None,
        Lf,
        CrLf,
        Cr
    };
    // Kept small: a file may hold millions of (empty) lines.
    struct Line
    {
        QByteArray text;            // without its line end
        qsizetype valueStart = -1;  // where the value begins in text (key lines with '=')
        std::int32_t nameStart = 0; // section name or key, trimmed, inside text
        std::int32_t nameLength = 0;
        Kind kind = Kind::Other;
        Ending ending = Ending::None;
        QByteArrayView name() const { return QByteArrayView(text).sliced(nameStart, nameLength); }
    };
    static Line parseLine(QByteArray text, Ending ending);
    static QByteArrayView endingBytes(Ending ending);
    // Line indexes of the keys of the first section named `section`, in file order.
    std::vector<std::size_t> keyLines(QByteArrayView section) const;
    Ending lineEnding() const;
    void appendLine(const QByteArray &text);

    std::vector<Line> m_lines;
    bool m_byteOrderMark = false; // a UTF-8 mark before the first line, kept on writing
};

// ASCII case-insensitive comparison of two names.
bool sameName(QByteArrayView a, QByteArrayView b);

} // namespace talvane::platform
