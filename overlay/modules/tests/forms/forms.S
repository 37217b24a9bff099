# Fixture overlay for the unaligned-access, coprocessor-2 control and emitted-form tests. The slots are
# laid out twice, from base + 0x000 and again from base + 0x400: the manifest has the first copy call the
# layer (step, interrupt check, timed loads, unaligned helpers) and the second expand it all in place, so
# that the tests run each function in both forms. Each slot is 0x40 bytes (forms_slots.h).
        .set    noreorder
        .set    noat
        .text
        .globl  overlay_start

        .macro  slots
        .balign 0x40                       # slot 0: lwl
        lwl     $v0, 0($a0)
        jr      $ra
        nop

        .balign 0x40                       # slot 1: lwr
        lwr     $v0, 0($a0)
        jr      $ra
        nop

        .balign 0x40                       # slot 2: swl
        swl     $a1, 0($a0)
        jr      $ra
        nop

        .balign 0x40                       # slot 3: swr
        swr     $a1, 0($a0)
        jr      $ra
        nop

        .balign 0x40                       # slot 4: the load pair, a 32-bit value at any byte address
        lwl     $v0, 3($a0)
        lwr     $v0, 0($a0)
        jr      $ra
        nop

        .balign 0x40                       # slot 5: the store pair
        swl     $a1, 3($a0)
        swr     $a1, 0($a0)
        jr      $ra
        nop

        .balign 0x40                       # slot 6: lwl whose base is its target
        lwl     $a0, 2($a0)
        jr      $ra
        nop

        .balign 0x40                       # slot 7: lwr whose base is its target
        lwr     $a0, 1($a0)
        jr      $ra
        nop

        .balign 0x40                       # slot 8: ctc2 to every translated control register
        ctc2    $t0, $0
        ctc2    $t1, $1
        ctc2    $t2, $2
        ctc2    $t3, $3
        ctc2    $t4, $4
        ctc2    $t5, $5
        ctc2    $t6, $6
        ctc2    $t7, $7
        jr      $ra
        nop

        .balign 0x40                       # slot 9: timed loads of each width in a counted loop, and a
1:      lw      $t0, 0($a0)                # use of the last one while its credit stands
        lh      $t1, 4($a0)
        lbu     $t2, 6($a0)
        addiu   $a1, $a1, -1
        addu    $t3, $t2, $t0
        bne     $a1, $zero, 1b
        addiu   $a0, $a0, 8
        jr      $ra
        nop
        .balign 0x40
        .endm

overlay_start:
        slots
        .org    0x400
        slots
