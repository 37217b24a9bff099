// What a plain forwarder returns when its slot is null, one row per fallback that the slot catalogue names:
// a value computed from the caller's first to fourth arguments, each taken as 32 bits.
#ifndef PSX_FORWARD_FALLBACKS_H
#define PSX_FORWARD_FALLBACKS_H

// X(fallback, expression)
#define PSX_FORWARD_FALLBACKS(X)                                                                             \
    X(zero, 0u)                                                                                              \
    X(a, a)                                                                                                  \
    X(b, b)                                                                                                  \
    X(d, d)                                                                                                  \
    X(sext16_a, static_cast<uint32_t>(static_cast<int16_t>(a)))                                              \
    X(nonzero_a, a != 0 ? 1u : 0u)                                                                           \
    X(sign_a, static_cast<int32_t>(a) < 0 ? 0xFFFFFFFFu : (a != 0 ? 1u : 0u))

#endif // PSX_FORWARD_FALLBACKS_H
