// The plain forwarders in assembly, generated from the forwarder table: each loads its slot from g_cbs
// and jumps to it, so the host receives the caller's register and stack arguments untouched and returns
// straight to the caller; a null slot jumps to the row's fallback instead. Neither path touches the stack
// or a preserved register, so the same code serves the Win64 and the System V conventions.
#include "psx_layer_stubs.h"

#define PSX_CHECK_OFFSET(ret, stub, slot, offset, fallback)                                                  \
    static_assert(offsetof(psx_overlay_callbacks, slot) == (offset), #stub " reads the wrong slot");
PSX_FORWARDERS(PSX_CHECK_OFFSET)
#undef PSX_CHECK_OFFSET

#define PSX_STR(x) #x

#if defined(_WIN32)
#define PSX_FUNCTION_DIRECTIVES(name) ".def " #name "; .scl 2; .type 32; .endef\n"
#define PSX_FUNCTION_END(name) ""
#else
#define PSX_FUNCTION_DIRECTIVES(name) ".hidden " #name "\n.type " #name ", @function\n"
#define PSX_FUNCTION_END(name) ".size " #name ", .-" #name "\n"
#endif

#define PSX_EMIT_FORWARDER(ret, stub, slot, offset, fallback)                                                \
    ".globl " #stub "\n" PSX_FUNCTION_DIRECTIVES(                                                            \
        stub) ".p2align 4\n" #stub ":\n"                                                                     \
              "    movq g_cbs+" PSX_STR(offset) "(%rip), %rax\n"                                             \
                                                "    testq %rax, %rax\n"                                     \
                                                "    jz psx_forward_fallback_" #fallback "\n"                \
                                                "    jmp *%rax\n" PSX_FUNCTION_END(stub)

asm(".text\n" PSX_FORWARDERS(PSX_EMIT_FORWARDER));
