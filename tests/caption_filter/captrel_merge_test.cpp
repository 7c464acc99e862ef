// The merge kernels of every instruction set this CPU runs against the rule they implement, over
// lengths around the vector and block sizes, at unaligned addresses.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "captrel_merge.h"

namespace {

// Overlay pixels equal to this key leave the old destination (or the source) showing; any other
// overlay value is written through, as the checks in both tests expect.
constexpr uint32_t kKey = 0x00010001u;
// Fills the whole destination buffer so that a byte written before or after the row shows up in
// expectGuardsIntact.
constexpr uint8_t kGuard = 0xA5;

// Each mix sets how many overlay pixels equal the key, so a run of pixels can be all key, all
// non-key or mixed.
enum class Mix { AllKey, NoKey, Half, TopByteOnly, SparseText };

// One overlay pixel of the given mix; TopByteOnly differs from the key only in bits 24..31.
uint32_t overlayPixel(Mix mix, std::mt19937& rng) {
    // NoKey sets bit 31, which the key lacks, so it never matches. TopByteOnly adds a top byte
    // from 1 to 255, so it differs from the key and never equals it. SparseText makes roughly one
    // pixel in 50 all ones.
    switch (mix) {
        case Mix::AllKey:
            return kKey;
        case Mix::NoKey:
            return rng() | 1u << 31;
        case Mix::Half:
            return rng() % 2 ? kKey : rng();
        case Mix::TopByteOnly:
            return kKey | (1u + rng() % 255) << 24;
        case Mix::SparseText:
            return rng() % 50 ? kKey : 0xFFFFFFFFu;
    }
    return kKey;
}

// Overlay and source get 8 spare bytes for the misalignment. The destination gets 4 guard bytes
// plus the misalignment before the row and the rest after it. For n=1 and misalign=3 the
// destination is 20 bytes: the row is bytes 7..10 and guards fill 0..6 and 11..19.
struct Rows {
    // Rows start `misalign` bytes into their vectors; guard bytes surround the destination.
    std::vector<uint8_t> overlay, src, dst;
    size_t misalign;

    Rows(size_t n, size_t misalign_bytes, Mix mix, std::mt19937& rng)
        : overlay(4 * n + 8), src(4 * n + 8), dst(4 * n + 16, kGuard), misalign(misalign_bytes) {
        // Pixels go in through memcpy because the row addresses are deliberately unaligned; they
        // are stored in host byte order.
        for (size_t i = 0; i < n; i++) {
            const uint32_t o = overlayPixel(mix, rng), s = rng(), d = rng();
            std::memcpy(&overlay[misalign + 4 * i], &o, 4);
            std::memcpy(&src[misalign + 4 * i], &s, 4);
            std::memcpy(&dst[4 + misalign + 4 * i], &d, 4);
        }
    }
    uint8_t* dstRow() { return &dst[4 + misalign]; }
    const uint8_t* srcRow() const { return &src[misalign]; }
    const uint8_t* overlayRow() const { return &overlay[misalign]; }
};

// Reads pixel i with memcpy, so the row pointer need not be 4-byte aligned.
uint32_t at(const uint8_t* row, size_t i) {
    uint32_t v;
    std::memcpy(&v, row + 4 * i, 4);
    return v;
}

// Every level is tried, and a null result from captrel_merge_ops_for_level drops that level.
std::vector<const CaptrelMergeOps*> availableOps() {
    std::vector<const CaptrelMergeOps*> ops;
    for (int level = 0; level < CAPTREL_MERGE_N_LEVELS; level++)
        if (auto* o = captrel_merge_ops_for_level(static_cast<CaptrelMergeLevel>(level)))
            ops.push_back(o);
    return ops;
}

// Checks the 4 + misalign bytes before the row and everything from the row's end to the buffer's
// end.
void expectGuardsIntact(const Rows& rows, size_t n) {
    for (size_t i = 0; i < 4 + rows.misalign; i++)
        ASSERT_EQ(rows.dst[i], kGuard) << "before the row, byte " << i;
    for (size_t i = 4 + rows.misalign + 4 * n; i < rows.dst.size(); i++)
        ASSERT_EQ(rows.dst[i], kGuard) << "after the row, byte " << i;
}

// Zero, plus lengths on and either side of 4, 8, 16, 32 and 64 pixels, plus two longer rows that
// are not multiples of these.
const size_t kLengths[] = {0, 1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100, 1921};
const Mix kMixes[] = {Mix::AllKey, Mix::NoKey, Mix::Half, Mix::TopByteOnly, Mix::SparseText};

TEST(CaptrelMerge, ScalarAndVectorKernelsAreAvailable) {
    ASSERT_NE(captrel_merge_ops_for_level(CAPTREL_MERGE_SCALAR), nullptr);
    ASSERT_NE(captrel_merge_best_ops(), nullptr);
}

TEST(CaptrelMerge, InPlaceWritesExactlyTheNonKeyPixels) {
    // A fixed seed makes a failing case repeat with the same pixels.
    std::mt19937 rng(7);
    for (const CaptrelMergeOps* ops : availableOps())
        for (size_t n : kLengths)
            for (Mix mix : kMixes)
                for (size_t misalign : {0, 1, 3}) {
                    SCOPED_TRACE(testing::Message() << ops->name << " n=" << n << " mix="
                                                    << int(mix) << " misalign=" << misalign);
                    Rows rows(n, misalign, mix, rng);
                    // A snapshot taken before the merge, so the expected value for a key pixel is
                    // the destination's old value.
                    const std::vector<uint8_t> before = rows.dst;
                    ops->merge_in_place(rows.dstRow(), rows.overlayRow(), n, kKey);
                    for (size_t i = 0; i < n; i++) {
                        const uint32_t o = at(rows.overlayRow(), i);
                        const uint32_t old = at(&before[4 + misalign], i);
                        ASSERT_EQ(at(rows.dstRow(), i), o != kKey ? o : old) << "pixel " << i;
                    }
                    expectGuardsIntact(rows, n);
                }
}

TEST(CaptrelMerge, CopySelectsOverlayOrSourcePerPixel) {
    std::mt19937 rng(11);
    for (const CaptrelMergeOps* ops : availableOps())
        for (size_t n : kLengths)
            for (Mix mix : kMixes)
                for (size_t misalign : {0, 2}) {
                    SCOPED_TRACE(testing::Message() << ops->name << " n=" << n << " mix="
                                                    << int(mix) << " misalign=" << misalign);
                    Rows rows(n, misalign, mix, rng);
                    // The destination starts with random data, and the expected value never uses
                    // it. A kernel that skips key pixels instead of copying the source therefore
                    // fails.
                    ops->merge_copy(rows.dstRow(), rows.srcRow(), rows.overlayRow(), n, kKey);
                    for (size_t i = 0; i < n; i++) {
                        const uint32_t o = at(rows.overlayRow(), i);
                        ASSERT_EQ(at(rows.dstRow(), i), o != kKey ? o : at(rows.srcRow(), i))
                            << "pixel " << i;
                    }
                    expectGuardsIntact(rows, n);
                }
}

}  // namespace
