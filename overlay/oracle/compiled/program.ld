/* The layout of a compiled fixture program: the image (code, then its read-only data, as the game's
   overlays have them) from image_base, and the writable data from data_base, outside the image. The
   build defines both symbols; the stack is the oracle's to place, above data_end. */
ENTRY(driver)

SECTIONS
{
  . = image_base;
  .text : { *(.text.startup .text.startup.*) *(.text .text.*) }
  text_end = .;
  .rodata : { *(.rodata .rodata.*) }
  image_end = .;

  . = data_base;
  .data : { *(.data .data.*) }
  .bss : { *(.bss .bss.* COMMON) }
  data_end = .;

  /* Compiler and assembler notes that are no part of the program. */
  /DISCARD/ : { *(.reginfo) *(.MIPS.abiflags) *(.MIPS.options) *(.pdr) *(.mdebug.*) *(.gnu.attributes)
                *(.comment) *(.note .note.*) *(.eh_frame) }
}

ASSERT(image_end <= data_base, "the image runs into the writable data")
