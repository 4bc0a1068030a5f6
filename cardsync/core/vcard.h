#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// One contact card as the reader finds it and the writer makes it: its properties in file order,
// each with its group, upper-case name, parameters and value. Structured values (N, ADR, ORG) are
// split at their unescaped semicolons, every part unescaped and decoded to text.
namespace talvane::cardsync {

struct VCardParam
{
    QByteArray name; // upper case; a bare vCard 2.1 parameter counts as TYPE (or ENCODING)
    QStringList values;
};

struct VCardProperty
{
    QByteArray group; // "item1" of "item1.TEL", else empty
    QByteArray name;  // upper case
    std::vector<VCardParam> params;
    QStringList components;
    bool binary = false; // base64 content (a photo, a sound), not text

    // The value as one text (the parts joined again by ';').
    QString text() const;
    // The part at `index`, empty when the value has fewer.
    QString component(int index) const;
    // Whether a TYPE parameter carries `type` (any letter case; "cell" matches CELL).
    bool hasType(const char *type) const;
    // The first value of a parameter, empty when there is none.
    QString param(const char *name) const;
};

class VCard
{
public:
    QByteArray version; // "2.1", "3.0", "4.0" or whatever the card says
    std::vector<VCardProperty> properties;

    // The first property of that name (upper case), or nullptr.
    const VCardProperty *first(const char *name) const;
    // Every property of that name, in file order.
    std::vector<const VCardProperty *> all(const char *name) const;
    // A distribution list: KIND:group, or the same marked the ways common programs mark it.
    bool isGroup() const;
};

} // namespace talvane::cardsync
