#pragma once
// Finds what the application keeps for an address by the address's bytes as they arrived, without
// building its text. Every report of the device is looked up here, so the bytes are hashed a word
// at a time into a flat table probed in order, and compared only where a stored hash matches.
// Entries are never removed (registered addresses stay for the life of the process).

#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

template <typename T>
class WireAddressIndex {
public:
    // Keeps the first value stored for equal bytes.
    void insert(std::string_view bytes, T *value)
    {
        if (2 * (_count + 1) > qsizetype(_slots.size()))
            _grow();
        if (_place(_slots, hashOf(bytes), bytes, value))
            ++_count;
    }

    T *find(std::string_view bytes) const
    {
        if (_slots.empty())
            return nullptr;
        const quint64 hash = hashOf(bytes);
        const size_t mask = _slots.size() - 1;
        for (size_t i = size_t(hash) & mask;; i = (i + 1) & mask) {
            const Slot &slot = _slots[i];
            if (!slot.value)
                return nullptr;
            if (slot.hash == hash && slot.bytes.size() == bytes.size()
                && std::memcmp(slot.bytes.data(), bytes.data(), bytes.size()) == 0)
                return slot.value;
        }
    }

    qsizetype size() const { return _count; }

    // Not for adversaries (the keys are our own addresses; a query only probes), just fast and
    // well spread for short paths such as "/send/1/color/gain".
    static quint64 hashOf(std::string_view bytes)
    {
        const char *p = bytes.data();
        const size_t n = bytes.size();
        quint64 h = 0x9E3779B97F4A7C15ull ^ n;
        if (n >= 8) {
            size_t i = 0;
            for (; n - i >= 8; i += 8)
                h = mix(h ^ load8(p + i));
            if (i < n) // the last 8 bytes, overlapping some already mixed: no byte-wise tail
                h = mix(h ^ load8(p + n - 8));
        } else {
            quint64 word = 0;
            for (size_t i = 0; i < n; ++i)
                word |= quint64(static_cast<unsigned char>(p[i])) << (8 * i);
            h = mix(h ^ word);
        }
        return mix(h);
    }

private:
    struct Slot {
        quint64 hash = 0;
        T *value = nullptr; // nullptr: empty
        std::string bytes;
    };

    static quint64 load8(const char *p)
    {
        quint64 word;
        std::memcpy(&word, p, 8);
        return word;
    }

    static quint64 mix(quint64 x)
    {
        x *= 0xBF58476D1CE4E5B9ull;
        return x ^ (x >> 31);
    }

    static bool _place(std::vector<Slot> &table, quint64 hash, std::string_view bytes, T *value)
    {
        const size_t mask = table.size() - 1;
        for (size_t i = size_t(hash) & mask;; i = (i + 1) & mask) {
            Slot &slot = table[i];
            if (!slot.value) {
                slot = Slot{hash, value, std::string(bytes)};
                return true;
            }
            if (slot.hash == hash && slot.bytes == bytes)
                return false;
        }
    }

    void _grow()
    {
        std::vector<Slot> bigger(std::max<size_t>(16, 2 * _slots.size()));
        for (Slot &slot : _slots) {
            if (slot.value)
                _place(bigger, slot.hash, slot.bytes, slot.value);
        }
        _slots = std::move(bigger);
    }

    std::vector<Slot> _slots; // a power of two in size, at most half full
    qsizetype _count = 0;
};
