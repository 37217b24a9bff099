// The plain forwarders in assembly, one for each FORWARD row of the slot catalogue: each loads its slot from
// g_cbs and jumps to it, so the host receives the caller's register and stack arguments untouched and
// returns straight to the caller; a null slot jumps to the row's fallback instead. Neither path touches the
// stack or a preserved register, so the same code serves the Win64 and the System V conventions.
#include "psx_layer_stubs.h"

// Every FORWARD row of the slot catalogue names a fallback that is declared.
#define PSX_CHECK_FALLBACK(offset, slot, stub, args, fallback)                                               \
    static_assert(psx_declared<&psx_forward_fallback_##fallback>, "the fallback of slot " #slot);
PSX_OVERLAY_SLOTS(PSX_OVERLAY_SLOT_SKIP, PSX_CHECK_FALLBACK, PSX_OVERLAY_SLOT_SKIP, PSX_OVERLAY_SLOT_SKIP)
#undef PSX_CHECK_FALLBACK

#define PSX_STR(x) #x

#if defined(_WIN32)
#define PSX_FUNCTION_DIRECTIVES(name) ".def " #name "; .scl 2; .type 32; .endef\n"
#define PSX_FUNCTION_END(name) ""
#else
#define PSX_FUNCTION_DIRECTIVES(name) ".hidden " #name "\n.type " #name ", @function\n"
#define PSX_FUNCTION_END(name) ".size " #name ", .-" #name "\n"
#endif

#define PSX_EMIT_FORWARDER(offset, slot, stub, args, fallback)                                               \
    ".globl " #stub "\n" PSX_FUNCTION_DIRECTIVES(                                                            \
        stub) ".p2align 4\n" #stub ":\n"                                                                     \
              "    movq g_cbs+" PSX_STR(offset) "(%rip), %rax\n"                                             \
                                                "    testq %rax, %rax\n"                                     \
                                                "    jz psx_forward_fallback_" #fallback "\n"                \
                                                "    jmp *%rax\n" PSX_FUNCTION_END(stub)

asm(".text\n" PSX_OVERLAY_SLOTS(PSX_OVERLAY_SLOT_SKIP, PSX_EMIT_FORWARDER, PSX_OVERLAY_SLOT_SKIP,
                                PSX_OVERLAY_SLOT_SKIP));
