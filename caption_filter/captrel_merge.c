/* Caption merge kernels: a scalar reference and SSE2 / AVX2 versions picked at run time.
 *
 * A caption band is mostly key colour, so the in-place kernels test whole blocks of overlay
 * pixels against the key first and skip a block that is all key without touching the frame.
 * The copying kernels write every destination pixel and select per 32-bit lane. */
#include "captrel_merge.h"

#include <string.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define CAPTREL_HAVE_X86 1
#endif

/* Reads four bytes as one native-order 32-bit value through memcpy, so the pointer needs no 4-byte
   alignment and no uint32_t aliasing is involved; the key is compared in that same order. */
static inline uint32_t load_pixel(const uint8_t* p) {
    uint32_t v;
    memcpy(&v, p, sizeof v);
    return v;
}

/* Compares all 32 bits of each overlay pixel, top byte included, so a pixel that differs from the
   key only in that byte is still written. The vector kernels also use it for their last few
   pixels. */
static void merge_in_place_scalar(uint8_t* dst, const uint8_t* overlay, size_t n_pixels,
                                  uint32_t key) {
    for (size_t i = 0; i < n_pixels; i++) {
        const uint32_t o = load_pixel(overlay + 4 * i);
        if (o != key)
            memcpy(dst + 4 * i, &o, sizeof o);
    }
}

/* Reads src only where the overlay pixel is key, and writes every dst pixel, so dst can be a
   separate output buffer. */
static void merge_copy_scalar(uint8_t* dst, const uint8_t* src, const uint8_t* overlay,
                              size_t n_pixels, uint32_t key) {
    for (size_t i = 0; i < n_pixels; i++) {
        const uint32_t o = load_pixel(overlay + 4 * i);
        const uint32_t v = o != key ? o : load_pixel(src + 4 * i);
        memcpy(dst + 4 * i, &v, sizeof v);
    }
}

static const CaptrelMergeOps scalar_ops = {"scalar", merge_in_place_scalar, merge_copy_scalar};

#ifdef CAPTREL_HAVE_X86

/* The target attributes let these functions use SSE2 and AVX2 instructions even when the build's
   baseline does not enable them; they are reached only through tables that
   captrel_merge_ops_for_level hands out after checking the CPU. */
#define SSE2_FN __attribute__((target("sse2")))
#define SSE2_INLINE static inline __attribute__((target("sse2"), always_inline))
#define AVX2_FN __attribute__((target("avx2")))
#define AVX2_INLINE static inline __attribute__((target("avx2"), always_inline))

/* ---- SSE2: 4 pixels per vector ---- */

/* Writes the non-key lanes of one vector; eq has all bits set in the key lanes. */
SSE2_INLINE void sse2_merge_vector(uint8_t* dst, __m128i o, __m128i eq) {
    /* _mm_movemask_epi8 takes the top bit of each of the 16 bytes, and cmpeq_epi32 sets all four
       bytes of a lane, so each pixel gives four equal bits: lanes key, non-key, key, key give
       0xFF0F. */
    const int mask = _mm_movemask_epi8(eq);
    if (mask == 0xFFFF)
        return;
    if (mask == 0) {
        _mm_storeu_si128((__m128i*)dst, o);
        return;
    }
    /* Mixed lanes need a read-modify-write: key lanes keep the frame pixel just read, the others
       take the overlay. */
    const __m128i v = _mm_loadu_si128((const __m128i*)dst);
    _mm_storeu_si128((__m128i*)dst, _mm_or_si128(_mm_and_si128(eq, v), _mm_andnot_si128(eq, o)));
}

SSE2_FN static void merge_in_place_sse2(uint8_t* dst, const uint8_t* overlay, size_t n_pixels,
                                        uint32_t key) {
    const __m128i k = _mm_set1_epi32((int)key);
    size_t i = 0;
    /* 16 pixels (one cache line of overlay) per step, skipped at once when all are key. */
    for (; i + 16 <= n_pixels; i += 16) {
        const uint8_t* o = overlay + 4 * i;
        const __m128i o0 = _mm_loadu_si128((const __m128i*)o);
        const __m128i o1 = _mm_loadu_si128((const __m128i*)(o + 16));
        const __m128i o2 = _mm_loadu_si128((const __m128i*)(o + 32));
        const __m128i o3 = _mm_loadu_si128((const __m128i*)(o + 48));
        const __m128i e0 = _mm_cmpeq_epi32(o0, k);
        const __m128i e1 = _mm_cmpeq_epi32(o1, k);
        const __m128i e2 = _mm_cmpeq_epi32(o2, k);
        const __m128i e3 = _mm_cmpeq_epi32(o3, k);
        /* The AND is all ones only when each of the 16 pixels equals the key, so an all-key block
           costs four loads and four compares and no access to the frame. */
        const __m128i all = _mm_and_si128(_mm_and_si128(e0, e1), _mm_and_si128(e2, e3));
        if (_mm_movemask_epi8(all) == 0xFFFF)
            continue;
        uint8_t* d = dst + 4 * i;
        sse2_merge_vector(d, o0, e0);
        sse2_merge_vector(d + 16, o1, e1);
        sse2_merge_vector(d + 32, o2, e2);
        sse2_merge_vector(d + 48, o3, e3);
    }
    /* What is left after the 16-pixel blocks goes four pixels at a time, then at most three to the
       scalar loop: 23 pixels run as one block, one vector and three scalar pixels. */
    for (; i + 4 <= n_pixels; i += 4) {
        const __m128i o = _mm_loadu_si128((const __m128i*)(overlay + 4 * i));
        sse2_merge_vector(dst + 4 * i, o, _mm_cmpeq_epi32(o, k));
    }
    merge_in_place_scalar(dst + 4 * i, overlay + 4 * i, n_pixels - i, key);
}

SSE2_FN static void merge_copy_sse2(uint8_t* dst, const uint8_t* src, const uint8_t* overlay,
                                    size_t n_pixels, uint32_t key) {
    const __m128i k = _mm_set1_epi32((int)key);
    size_t i = 0;
    /* No block skip here: every dst pixel must be written anyway, so each vector selects per lane
       without branching, key lanes from src and the rest from overlay. */
    for (; i + 4 <= n_pixels; i += 4) {
        const __m128i o = _mm_loadu_si128((const __m128i*)(overlay + 4 * i));
        const __m128i s = _mm_loadu_si128((const __m128i*)(src + 4 * i));
        const __m128i eq = _mm_cmpeq_epi32(o, k);
        _mm_storeu_si128((__m128i*)(dst + 4 * i),
                         _mm_or_si128(_mm_and_si128(eq, s), _mm_andnot_si128(eq, o)));
    }
    merge_copy_scalar(dst + 4 * i, src + 4 * i, overlay + 4 * i, n_pixels - i, key);
}

static const CaptrelMergeOps sse2_ops = {"sse2", merge_in_place_sse2, merge_copy_sse2};

/* ---- AVX2: 8 pixels per vector ---- */

AVX2_INLINE void avx2_merge_vector(uint8_t* dst, __m256i o, __m256i eq) {
    /* With 32 mask bits, an all-key vector sets every bit, which reads as -1 in an int. */
    const int mask = _mm256_movemask_epi8(eq);
    if (mask == -1)
        return;
    if (mask == 0) {
        _mm256_storeu_si256((__m256i*)dst, o);
        return;
    }
    const __m256i v = _mm256_loadu_si256((const __m256i*)dst);
    /* blendv takes the byte from v where eq's byte has its top bit set; eq's bytes are all zeros
       or all ones per lane, so whole pixels are selected, keeping the frame in key lanes. */
    _mm256_storeu_si256((__m256i*)dst, _mm256_blendv_epi8(o, v, eq));
}

AVX2_FN static void merge_in_place_avx2(uint8_t* dst, const uint8_t* overlay, size_t n_pixels,
                                        uint32_t key) {
    const __m256i k = _mm256_set1_epi32((int)key);
    size_t i = 0;
    /* 32 pixels (two cache lines of overlay) per step, skipped at once when all are key. */
    for (; i + 32 <= n_pixels; i += 32) {
        const uint8_t* o = overlay + 4 * i;
        const __m256i o0 = _mm256_loadu_si256((const __m256i*)o);
        const __m256i o1 = _mm256_loadu_si256((const __m256i*)(o + 32));
        const __m256i o2 = _mm256_loadu_si256((const __m256i*)(o + 64));
        const __m256i o3 = _mm256_loadu_si256((const __m256i*)(o + 96));
        const __m256i e0 = _mm256_cmpeq_epi32(o0, k);
        const __m256i e1 = _mm256_cmpeq_epi32(o1, k);
        const __m256i e2 = _mm256_cmpeq_epi32(o2, k);
        const __m256i e3 = _mm256_cmpeq_epi32(o3, k);
        /* Same four-vector block test as the SSE2 kernel, at 128 overlay bytes per step: a
           1000-pixel row runs 31 blocks, one 8-pixel vector and no scalar pixels. */
        const __m256i all = _mm256_and_si256(_mm256_and_si256(e0, e1), _mm256_and_si256(e2, e3));
        if (_mm256_movemask_epi8(all) == -1)
            continue;
        uint8_t* d = dst + 4 * i;
        avx2_merge_vector(d, o0, e0);
        avx2_merge_vector(d + 32, o1, e1);
        avx2_merge_vector(d + 64, o2, e2);
        avx2_merge_vector(d + 96, o3, e3);
    }
    for (; i + 8 <= n_pixels; i += 8) {
        const __m256i o = _mm256_loadu_si256((const __m256i*)(overlay + 4 * i));
        avx2_merge_vector(dst + 4 * i, o, _mm256_cmpeq_epi32(o, k));
    }
    merge_in_place_scalar(dst + 4 * i, overlay + 4 * i, n_pixels - i, key);
}

AVX2_FN static void merge_copy_avx2(uint8_t* dst, const uint8_t* src, const uint8_t* overlay,
                                    size_t n_pixels, uint32_t key) {
    const __m256i k = _mm256_set1_epi32((int)key);
    size_t i = 0;
    /* Two vectors (16 pixels) per step and no single-vector step afterwards, so up to 15 pixels go
       to the scalar loop: 1000 pixels run 62 steps, then 8 scalar pixels. */
    for (; i + 16 <= n_pixels; i += 16) {
        const __m256i o0 = _mm256_loadu_si256((const __m256i*)(overlay + 4 * i));
        const __m256i o1 = _mm256_loadu_si256((const __m256i*)(overlay + 4 * i + 32));
        const __m256i s0 = _mm256_loadu_si256((const __m256i*)(src + 4 * i));
        const __m256i s1 = _mm256_loadu_si256((const __m256i*)(src + 4 * i + 32));
        _mm256_storeu_si256((__m256i*)(dst + 4 * i),
                            _mm256_blendv_epi8(o0, s0, _mm256_cmpeq_epi32(o0, k)));
        _mm256_storeu_si256((__m256i*)(dst + 4 * i + 32),
                            _mm256_blendv_epi8(o1, s1, _mm256_cmpeq_epi32(o1, k)));
    }
    merge_copy_scalar(dst + 4 * i, src + 4 * i, overlay + 4 * i, n_pixels - i, key);
}

static const CaptrelMergeOps avx2_ops = {"avx2", merge_in_place_avx2, merge_copy_avx2};

#endif /* CAPTREL_HAVE_X86 */

/* Returns a level's fixed table only when the build has its kernels and the running CPU reports
   the instruction set; CAPTREL_MERGE_N_LEVELS, unknown values and the vector levels on non-x86
   builds give NULL. */
const CaptrelMergeOps* captrel_merge_ops_for_level(CaptrelMergeLevel level) {
    switch (level) {
        case CAPTREL_MERGE_SCALAR:
            return &scalar_ops;
#ifdef CAPTREL_HAVE_X86
        case CAPTREL_MERGE_SSE2:
            /* __builtin_cpu_init fills the CPU data that __builtin_cpu_supports reads, so the
               check also holds when this runs before that data would otherwise be set up. */
            __builtin_cpu_init();
            return __builtin_cpu_supports("sse2") ? &sse2_ops : NULL;
        case CAPTREL_MERGE_AVX2:
            __builtin_cpu_init();
            return __builtin_cpu_supports("avx2") ? &avx2_ops : NULL;
#endif
        default:
            return NULL;
    }
}

/* Walks from the highest level down to just above scalar and takes the first one available: on a
   CPU with SSE2 but no AVX2, the AVX2 level gives NULL and sse2_ops is returned. */
const CaptrelMergeOps* captrel_merge_best_ops(void) {
    for (int level = CAPTREL_MERGE_N_LEVELS - 1; level > CAPTREL_MERGE_SCALAR; level--) {
        const CaptrelMergeOps* ops = captrel_merge_ops_for_level((CaptrelMergeLevel)level);
        if (ops)
            return ops;
    }
    return &scalar_ops;
}
