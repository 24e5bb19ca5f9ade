#pragma once

#include "Strings.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// An append-only list of short lines that costs about one byte per character plus one
// per line: lines are packed into large blocks (7-bit text as bytes, other text as
// UTF-16), and only every AnchorStride-th line's position is indexed.
class LineStore final : public TStrings {
public:
    // Enough for any run the window can show; past it, adding raises instead of letting
    // the process run out of memory.
    static constexpr int DefaultCapacity = 20'000'000;

    explicit LineStore(int capacity = DefaultCapacity);

    void Add(StringView line) override;
    int Count() const override { return count_; }
    String Get(int index) const override;

    // Bytes held by the blocks and the index, for measuring the cost of a line.
    std::size_t AllocatedBytes() const;

private:
    static constexpr int AnchorStride = 32;
    static constexpr std::size_t BlockSize = std::size_t{1} << 20;

    struct Block {
        std::unique_ptr<std::uint8_t[]> bytes;
        std::size_t size = 0;
        std::size_t used = 0;
    };
    struct Position {
        std::uint32_t block;
        std::uint32_t offset;
    };

    std::uint8_t* Reserve(std::size_t recordSize);
    Position Locate(int index) const;

    int capacity_;
    int count_ = 0;
    std::vector<Block> blocks_;
    std::vector<Position> anchors_;
};
