// The widescreen helpers: each is a MIPS test or operation of the game's culling and clipping code,
// widened by the host's horizontal margin m. Arithmetic wraps modulo 2^32; comparisons are signed unless
// marked unsigned; a test gives 1 or 0.
#include "psx_layer_stubs.h"

namespace {

struct Margin {
    bool set; // slot ws_x_margin is filled
    int32_t m;
};

// The margin is asked exactly once per helper call, with the helper's own arguments, even where the
// result then goes unused.
Margin ask_margin(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    if (!g_cbs.ws_x_margin) return {false, 0};
    return {true, static_cast<int32_t>(g_cbs.ws_x_margin(a, b, c, d))};
}

int32_t s32(uint32_t x) {
    return static_cast<int32_t>(x);
}
uint32_t u32(int32_t x) {
    return static_cast<uint32_t>(x);
}
uint32_t sext16(uint32_t x) {
    return u32(static_cast<int16_t>(x));
}
uint32_t test(bool b) {
    return b ? 1u : 0u;
}
bool widens(Margin g) {
    return g.set && g.m > 0;
}
uint32_t clamp_positive(int32_t m) {
    return m > 0 ? u32(m) : 0u;
}

} // namespace

uint32_t psx_ws_cull_sltiu(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    uint32_t m = u32(ask_margin(a, b, c, d).m);
    return test(sext16(a) + m < b + 2 * m);
}

uint32_t psx_ws_cull_sltu_band(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Margin g = ask_margin(a, b, c, d);
    if (!widens(g)) return test(a < b);
    int32_t x = s32(sext16(a));
    return test(x >= s32(0u - 4 * u32(g.m)) && x < s32(b));
}

uint32_t psx_ws_cull_slti(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    uint32_t m = u32(ask_margin(a, b, c, d).m);
    return test(s32(a) < s32(b + m));
}

uint32_t psx_ws_cull_slti_lower(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    uint32_t m = u32(ask_margin(a, b, c, d).m);
    return test(s32(a) < s32(sext16(b) - m));
}

uint32_t psx_ws_cull_bltz(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    uint32_t m = u32(ask_margin(a, b, c, d).m);
    return test(s32(a) < s32(0u - m));
}

uint32_t psx_ws_cull_bgez(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    uint32_t m = clamp_positive(ask_margin(a, b, c, d).m);
    return test(s32(a) >= s32(0u - m));
}

// The left edge (a = 0) is tested first, so a = b = 0 moves left.
uint32_t psx_ws_clip_edge_x(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Margin g = ask_margin(a, b, c, d);
    if (!widens(g)) return a;
    if (a == 0) return 0u - u32(g.m);
    if (a == b) return b + u32(g.m);
    return a;
}

// Only the low half of a counts; the result is the widened half shifted into the upper half.
uint32_t psx_ws_cull_lui_hi(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Margin g = ask_margin(a, b, c, d);
    uint32_t x = sext16(a);
    if (widens(g) && s32(x) > 0)
        x += u32(g.m);
    else if (widens(g) && s32(x) < 0)
        x -= u32(g.m);
    return x << 16;
}

uint32_t psx_ws_cull_bltz_hi(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    uint32_t m = clamp_positive(ask_margin(a, b, c, d).m);
    return test(s32(a) < s32(0u - (m << 16)));
}

uint32_t psx_ws_cull_vxrange(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    uint32_t m = u32(ask_margin(a, b, c, d).m);
    return test(((a + m) & 0xFFFFu) < sext16(b) + 2 * m);
}

uint32_t psx_ws_cull_sxy_and(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Margin g = ask_margin(a, b, c, d);
    uint32_t r = a & b;
    if (widens(g) && (r & 0x8000u) && s32(sext16(b)) >= -g.m) r &= ~0x8000u;
    return r;
}
