#pragma once
// What every fuzz target needs: a failed invariant aborts, so libFuzzer keeps the input that broke
// it; and a view of the input as the bytes the parsers take.

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzz {

inline void require(bool condition)
{
    if (!condition)
        std::abort();
}

inline QByteArrayView bytes(const std::uint8_t *data, std::size_t size)
{
    return {reinterpret_cast<const char *>(data), qsizetype(size)};
}

// Whether part lies within whole (an empty part lies anywhere).
inline bool inside(QByteArrayView part, QByteArrayView whole)
{
    return part.isEmpty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

} // namespace fuzz
