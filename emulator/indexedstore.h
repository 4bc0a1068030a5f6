#pragma once

#include "emulator/atcodes.h"
#include "phonelink2/atfields.h"

#include <QByteArray>
#include <algorithm>
#include <optional>
#include <vector>

// The handset's stores (messages, books, calendar) hold entries that carry their own 1-based
// index; these are the operations every command group does on them.
namespace talvane::emulator {

template <typename T>
int freeIndex(const std::vector<T> &items, int capacity)
{
    for (int i = 1; i <= capacity; ++i)
        if (std::none_of(items.begin(), items.end(), [i](const T &t) { return t.index == i; }))
            return i;
    return 0;
}

template <typename T>
typename std::vector<T>::iterator findIndex(std::vector<T> &items, int index)
{
    return std::find_if(items.begin(), items.end(), [index](const T &t) { return t.index == index; });
}

template <typename T>
void sortByIndex(std::vector<T> &items)
{
    std::sort(items.begin(), items.end(), [](const T &a, const T &b) { return a.index < b.index; });
}

// Puts an entry at its own index, or at the first free one when it has none, replacing what
// was there; the index it took, or 0 when the store is full.
template <typename T>
int storeEntry(std::vector<T> &items, T item, int capacity)
{
    if (item.index == 0)
        item.index = freeIndex(items, capacity);
    if (item.index == 0)
        return 0;
    const int index = item.index;
    if (auto it = findIndex(items, index); it != items.end())
        *it = std::move(item);
    else
        items.push_back(std::move(item));
    return index;
}

// Deletes every listed entry, or none when one of them does not exist.
template <typename T>
bool eraseEntries(std::vector<T> &items, const std::vector<int> &indexes)
{
    for (int i : indexes)
        if (findIndex(items, i) == items.end())
            return false;
    for (int i : indexes) // an index listed twice is deleted once
        if (auto it = findIndex(items, i); it != items.end())
            items.erase(it);
    return true;
}

// The indexes of a multiple delete: 1 to 32 positive numbers.
std::optional<std::vector<int>> indexList(const QByteArray &args);

// Runs a delete command ("=i,j,..."): the error to answer, or 0 with the number of indexes deleted.
template <typename T>
int deleteListed(std::vector<T> &items, char form, const QByteArray &args, qsizetype &deleted)
{
    const auto indexes = form == '=' ? indexList(args) : std::nullopt;
    if (!indexes)
        return kCmeInvalidIndex;
    if (!eraseEntries(items, *indexes))
        return kCmeNotFound;
    deleted = qsizetype(indexes->size());
    return 0;
}

} // namespace talvane::emulator
