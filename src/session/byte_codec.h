/*
 * Writer appends fields to a growing vector, and Reader walks a borrowed byte range with matching
 * calls. No field names or types are stored, so a record reads back only when the same fields are
 * asked for in the same order and at the same widths. Reader checks the bytes left before it moves
 * its pointer.
 */
#pragma once
// Little-endian bytes with LEB128 counts, for the game's own small binary records (replays and
// the rule set they start from). The reader throws Damaged on a cut or out-of-range field.
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace sc::byte_codec {

class Writer {
public:
    std::vector<std::uint8_t> out;
    void U8(std::uint8_t v) { out.push_back(v); }
    void Fixed(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Seven bits go out at a time, lowest first, with the top bit set while more follow. 300
    // becomes AC 02: the low seven bits 2C with 80 added, then 300 >> 7 = 2.
    void Var(std::uint64_t v) {
        while (v >= 0x80) {
            out.push_back(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        out.push_back(static_cast<std::uint8_t>(v));
    }
    // Copying the bits keeps the exact value; no rounding or text form comes between.
    void F32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        Fixed(bits, 4);
    }
    void F64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        Fixed(bits, 8);
    }
    void Bytes(const std::uint8_t* data, std::size_t size) {
        Var(size);
        out.insert(out.end(), data, data + size);
    }
    void Str(const std::string& s) { Bytes(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()); }
};

struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Reader {
public:
    // Nothing is copied, so the bytes must outlive the reader.
    Reader(const std::uint8_t* data, std::size_t size) : _p(data), _end(data + size) {}
    bool AtEnd() const { return _p == _end; }
    std::uint8_t U8() {
        Need(1);
        return *_p++;
    }
    std::uint64_t Fixed(int bytes) {
        Need(static_cast<std::size_t>(bytes));
        std::uint64_t v = 0;
        // Widened before the shift, since shifting a promoted int by 32 or more is undefined.
        for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(*_p++) << (8 * i);
        return v;
    }
    std::uint64_t Var() {
        std::uint64_t v = 0;
        // Shifts run 0, 7, up to 63, so at most ten bytes are read, enough for 64 bits.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = U8();
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        throw Damaged("a number runs on too long");
    }
    // A count or size no larger than `max`.
    std::size_t Count(std::size_t max, const char* what) {
        const std::uint64_t v = Var();
        if (v > max) throw Damaged(std::string(what) + " out of range");
        return static_cast<std::size_t>(v);
    }
    float F32() {
        const auto bits = static_cast<std::uint32_t>(Fixed(4));
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    double F64() {
        const std::uint64_t bits = Fixed(8);
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    std::vector<std::uint8_t> Bytes(std::size_t max, const char* what) {
        // The limit and the bytes left are both checked before the vector is made, so a damaged
        // length cannot cause a huge allocation.
        const std::size_t n = Count(max, what);
        Need(n);
        std::vector<std::uint8_t> v(_p, _p + n);
        _p += n;
        return v;
    }
    std::string Str(std::size_t max, const char* what) {
        auto b = Bytes(max, what);
        return std::string(b.begin(), b.end());
    }

private:
    void Need(std::size_t n) {
        // Compares sizes rather than forming _p + n, which could point past the buffer.
        if (static_cast<std::size_t>(_end - _p) < n) throw Damaged("the file is cut short");
    }
    const std::uint8_t* _p;
    const std::uint8_t* _end;
};

}  // namespace sc::byte_codec
