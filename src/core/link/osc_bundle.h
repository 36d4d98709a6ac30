#pragma once
// Recognises received bundles and walks their elements.

#include "osc_wire.h"

#include <QtEndian>

#include <cstring>
#include <span>

namespace osc {

inline bool isBundle(std::span<const char> data)
{
    return data.size() >= size_t(kBundleHeaderBytes) && std::memcmp(data.data(), kBundleTag, 8) == 0;
}

// Calls onElement(std::span<const char>) for each element after the header. The walk stops at an
// element size of 0, a negative size or one running past the end of the data. The time tag is not
// looked at: every element is handled at once.
template <typename F>
void forEachBundleElement(std::span<const char> data, F &&onElement)
{
    if (data.size() < size_t(kBundleHeaderBytes))
        return;
    size_t offset = size_t(kBundleHeaderBytes);
    while (data.size() - offset >= 4) {
        const auto size = qFromBigEndian<qint32>(data.data() + offset);
        offset += 4;
        if (size <= 0 || static_cast<size_t>(size) > data.size() - offset)
            return;
        onElement(data.subspan(offset, static_cast<size_t>(size)));
        offset += static_cast<size_t>(size);
    }
}

} // namespace osc
