#include "cardsync/core/vcard.h"

namespace talvane::cardsync {

QString VCardProperty::text() const
{
    return components.join(QLatin1Char(';'));
}

QString VCardProperty::component(int index) const
{
    return index < components.size() ? components[index] : QString();
}

bool VCardProperty::hasType(const char *type) const
{
    const QString wanted = QString::fromLatin1(type);
    for (const VCardParam &p : params) {
        if (p.name != "TYPE")
            continue;
        for (const QString &v : p.values) {
            if (v.compare(wanted, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

QString VCardProperty::param(const char *name) const
{
    for (const VCardParam &p : params) {
        if (p.name == name && !p.values.isEmpty())
            return p.values.front();
    }
    return QString();
}

const VCardProperty *VCard::first(const char *name) const
{
    for (const VCardProperty &p : properties) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

std::vector<const VCardProperty *> VCard::all(const char *name) const
{
    std::vector<const VCardProperty *> found;
    for (const VCardProperty &p : properties) {
        if (p.name == name)
            found.push_back(&p);
    }
    return found;
}

bool VCard::isGroup() const
{
    auto says = [this](const char *name, const char *value) {
        const VCardProperty *p = first(name);
        return p && p->text().trimmed().compare(QLatin1String(value), Qt::CaseInsensitive) == 0;
    };
    return says("KIND", "group") || says("X-ADDRESSBOOKSERVER-KIND", "group") ||
           says("X-EVOLUTION-LIST", "TRUE");
}

} // namespace talvane::cardsync
