/*
 * Keeps many lines compactly by packing them as variable-length records into large blocks, one
 * byte per unit for seven-bit lines and UTF-16 for the rest. Add appends to the last block and
 * notes the position of every AnchorStride-th line in anchors_. Locate starts from the nearest
 * anchor at or before a line and steps over record headers, and Get decodes what it finds. Records
 * are never moved, so anchors stay valid as blocks are added.
 */
#include "LineStore.h"

#include "Exceptions.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// A record is a header, then the code units. The header is a little-endian base-128
// number: the length in code units shifted left by one, the low bit set for UTF-16.
std::size_t WriteHeader(std::uint8_t* out, std::uint32_t value) {
    // A seven-bit line of 100 units has header 200, written as C8 01; ReadHeader rebuilds it as 72
    // + (1 << 7).
    std::size_t size = 0;
    while (value >= 0x80) {
        out[size++] = static_cast<std::uint8_t>(value | 0x80);
        value >>= 7;
    }
    out[size++] = static_cast<std::uint8_t>(value);
    return size;
}

std::uint32_t ReadHeader(const std::uint8_t*& in) {
    std::uint32_t value = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t byte = *in++;
        value |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        if (byte < 0x80) {
            return value;
        }
    }
}

std::size_t HeaderSize(std::uint32_t value) {
    std::size_t size = 1;
    for (; value >= 0x80; value >>= 7) {
        ++size;
    }
    return size;
}

bool IsSevenBit(StringView line) {
    return std::all_of(line.begin(), line.end(), [](Char unit) { return unit < 0x80; });
}

[[noreturn]] void RefuseLine() {
    throw EOutOfResources(u"Unable to insert a line");
}

} // namespace

LineStore::LineStore(int capacity) : capacity_(capacity) {}

std::uint8_t* LineStore::Reserve(std::size_t recordSize) {
    if (blocks_.empty() || blocks_.back().size - blocks_.back().used < recordSize) {
        // A record longer than BlockSize gets a block of its own size, so no record is ever split.
        // The unused tail of the block before it stays empty.
        const std::size_t size = std::max(BlockSize, recordSize);
        blocks_.push_back(Block{std::make_unique<std::uint8_t[]>(size), size, 0});
    }
    Block& block = blocks_.back();
    return block.bytes.get() + block.used;
}

void LineStore::Add(StringView line) {
    // At 2^30 units the shifted length plus its flag is 2^31 + 1, which still fits the 32-bit
    // header.
    if (count_ >= capacity_ || line.size() > (std::uint32_t{1} << 30)) {
        RefuseLine();
    }
    const bool wide = !IsSevenBit(line);
    const auto header = static_cast<std::uint32_t>(line.size() << 1 | (wide ? 1U : 0U));
    const std::size_t payload = wide ? line.size() * sizeof(Char) : line.size();
    const std::size_t recordSize = HeaderSize(header) + payload;

    try {
        // Grow the index first: once a block holds the record, nothing can fail.
        if (count_ % AnchorStride == 0 && anchors_.size() == anchors_.capacity()) {
            // Reserved here so that the push_back below can't throw after Reserve has succeeded.
            anchors_.reserve(std::max<std::size_t>(64, anchors_.capacity() * 2));
        }
        std::uint8_t* out = Reserve(recordSize);
        if (count_ % AnchorStride == 0) {
            // The block's used count hasn't moved yet, so it is the offset where this record
            // starts.
            anchors_.push_back({static_cast<std::uint32_t>(blocks_.size() - 1),
                                static_cast<std::uint32_t>(blocks_.back().used)});
        }
        out += WriteHeader(out, header);
        if (wide) {
            std::memcpy(out, line.data(), payload);
        } else {
            for (const Char unit : line) {
                *out++ = static_cast<std::uint8_t>(unit);
            }
        }
    } catch (const std::bad_alloc&) {
        RefuseLine();
    }
    // The record counts only from here: a failure above leaves used and count_ as they were, and
    // the next Add writes over the same bytes.
    blocks_.back().used += recordSize;
    ++count_;
}

LineStore::Position LineStore::Locate(int index) const {
    Position position = anchors_[static_cast<std::size_t>(index / AnchorStride)];
    for (int skip = index % AnchorStride; skip > 0; --skip) {
        const Block& block = blocks_[position.block];
        const std::uint8_t* cursor = block.bytes.get() + position.offset;
        const std::uint32_t header = ReadHeader(cursor);
        const std::size_t payload = (header >> 1) * ((header & 1U) != 0 ? sizeof(Char) : 1);
        position.offset = static_cast<std::uint32_t>(cursor - block.bytes.get() + payload);
        // Compared with used, not size, because a block may end in unused space. A later record
        // exists whenever this loop runs, so the next block does too.
        if (position.offset == block.used) {
            position = {position.block + 1, 0};
        }
    }
    return position;
}

String LineStore::Get(int index) const {
    const Position position = Locate(index);
    const std::uint8_t* cursor = blocks_[position.block].bytes.get() + position.offset;
    const std::uint32_t header = ReadHeader(cursor);
    const std::size_t length = header >> 1;
    String line(length, u'\0');
    if ((header & 1U) != 0) {
        std::memcpy(line.data(), cursor, length * sizeof(Char));
    } else {
        std::copy(cursor, cursor + length, line.begin());
    }
    return line;
}

std::size_t LineStore::AllocatedBytes() const {
    // Counts capacity rather than size, so room reserved but not yet filled is included.
    std::size_t total = anchors_.capacity() * sizeof(Position) + blocks_.capacity() * sizeof(Block);
    for (const Block& block : blocks_) {
        total += block.size;
    }
    return total;
}
