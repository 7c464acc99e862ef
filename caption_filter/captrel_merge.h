/* Row kernels of the caption merge: every overlay pixel whose full 32-bit value differs from the
 * key colour replaces the frame pixel beneath it. Rows are byte pointers because frames with an
 * odd stride put rows at any address; the kernels load and store unaligned. No allocation, no
 * locking: the caller holds the overlay steady for the duration of a call. */
#ifndef CAPTREL_MERGE_H
#define CAPTREL_MERGE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* dst[i] = overlay[i] where overlay[i] != key; other dst pixels are not written. */
typedef void (*CaptrelMergeInPlaceFunc)(uint8_t* dst, const uint8_t* overlay, size_t n_pixels,
                                        uint32_t key);
/* dst[i] = overlay[i] != key ? overlay[i] : src[i]; every dst pixel is written. */
typedef void (*CaptrelMergeCopyFunc)(uint8_t* dst, const uint8_t* src, const uint8_t* overlay,
                                     size_t n_pixels, uint32_t key);

typedef struct {
    const char* name;
    CaptrelMergeInPlaceFunc merge_in_place;
    CaptrelMergeCopyFunc merge_copy;
} CaptrelMergeOps;

typedef enum {
    CAPTREL_MERGE_SCALAR,
    CAPTREL_MERGE_SSE2,
    CAPTREL_MERGE_AVX2,
    CAPTREL_MERGE_N_LEVELS
} CaptrelMergeLevel;

/* The kernels of one instruction set, or NULL when this CPU or build lacks it. */
const CaptrelMergeOps* captrel_merge_ops_for_level(CaptrelMergeLevel level);

/* The fastest kernels this CPU runs. */
const CaptrelMergeOps* captrel_merge_best_ops(void);

#ifdef __cplusplus
}
#endif

#endif /* CAPTREL_MERGE_H */
