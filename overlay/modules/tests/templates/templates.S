# Fixture overlay for the template tests: one small function per 0x40-byte slot, each the instruction
# (or branch shape) under test followed by a return. The tests name the slots by number in the same
# order (template_slots.h).
        .set    noreorder
        .set    noat
        .text
        .globl  overlay_start
overlay_start:

        .org    0x000                      # slot 0: addu
        addu    $v0, $a0, $a1
        jr           $ra
        nop

        .org    0x040                      # slot 1: subu
        subu    $v0, $a0, $a1
        jr           $ra
        nop

        .org    0x080                      # slot 2: and
        and     $v0, $a0, $a1
        jr           $ra
        nop

        .org    0x0C0                      # slot 3: or
        or      $v0, $a0, $a1
        jr           $ra
        nop

        .org    0x100                      # slot 4: xor
        xor     $v0, $a0, $a1
        jr           $ra
        nop

        .org    0x140                      # slot 5: nor
        nor     $v0, $a0, $a1
        jr           $ra
        nop

        .org    0x180                      # slot 6: slt
        slt     $v0, $a0, $a1
        jr           $ra
        nop

        .org    0x1C0                      # slot 7: sltu
        sltu    $v0, $a0, $a1
        jr           $ra
        nop

        .org    0x200                      # slot 8: addiu
        addiu   $v0, $a0, -1
        jr           $ra
        nop

        .org    0x240                      # slot 9: slti
        slti    $v0, $a0, -99
        jr           $ra
        nop

        .org    0x280                      # slot 10: sltiu
        sltiu   $v0, $a0, -32768
        jr           $ra
        nop

        .org    0x2C0                      # slot 11: andi
        andi    $v0, $a0, 0x8001
        jr           $ra
        nop

        .org    0x300                      # slot 12: ori
        ori     $v0, $a0, 0x8001
        jr           $ra
        nop

        .org    0x340                      # slot 13: xori
        xori    $v0, $a0, 0x8001
        jr           $ra
        nop

        .org    0x380                      # slot 14: lui
        lui     $v0, 0x8010
        jr           $ra
        nop

        .org    0x3C0                      # slot 15: sll
        sll     $v0, $a1, 4
        jr           $ra
        nop

        .org    0x400                      # slot 16: srl
        srl     $v0, $a1, 31
        jr           $ra
        nop

        .org    0x440                      # slot 17: sra
        sra     $v0, $a1, 31
        jr           $ra
        nop

        .org    0x480                      # slot 18: sllv
        sllv    $v0, $a1, $a0
        jr           $ra
        nop

        .org    0x4C0                      # slot 19: srav
        srav    $v0, $a1, $a0
        jr           $ra
        nop

        .org    0x500                      # slot 20: addu_onto_source
        addu    $v0, $v0, $v1
        jr           $ra
        nop

        .org    0x540                      # slot 21: lb
        lb      $v0, 1($a0)
        jr           $ra
        nop

        .org    0x580                      # slot 22: lbu
        lbu     $v0, 1($a0)
        jr           $ra
        nop

        .org    0x5C0                      # slot 23: lh
        lh      $v0, 2($a0)
        jr           $ra
        nop

        .org    0x600                      # slot 24: lhu
        lhu     $v0, 2($a0)
        jr           $ra
        nop

        .org    0x640                      # slot 25: lw_back
        lw      $v0, -4($a0)
        jr           $ra
        nop

        .org    0x680                      # slot 26: lw_onto_base
        lw      $a0, 0($a0)
        jr           $ra
        nop

        .org    0x6C0                      # slot 27: sb
        sb      $a1, 1($a0)
        jr           $ra
        nop

        .org    0x700                      # slot 28: sh
        sh      $a1, 2($a0)
        jr           $ra
        nop

        .org    0x740                      # slot 29: sw_back
        sw      $a1, -4($a0)
        jr           $ra
        nop

        .org    0x780                      # slot 30: sw_zero
        sw      $zero, 0($a0)
        jr           $ra
        nop

        .org    0x7C0                      # slot 31: beq
        beq     $a0, $a1, 1f
        addiu   $v0, $zero, 1
        jr      $ra
        addiu   $v1, $zero, 2
1:      jr      $ra
        addiu   $v1, $zero, 3

        .org    0x800                      # slot 32: bne
        bne     $a0, $a1, 1f
        addiu   $v0, $zero, 1
        jr      $ra
        addiu   $v1, $zero, 2
1:      jr      $ra
        addiu   $v1, $zero, 3

        .org    0x840                      # slot 33: blez
        blez    $a0, 1f
        addiu   $v0, $zero, 1
        jr      $ra
        addiu   $v1, $zero, 2
1:      jr      $ra
        addiu   $v1, $zero, 3

        .org    0x880                      # slot 34: bgtz
        bgtz    $a0, 1f
        addiu   $v0, $zero, 1
        jr      $ra
        addiu   $v1, $zero, 2
1:      jr      $ra
        addiu   $v1, $zero, 3

        .org    0x8C0                      # slot 35: bltz
        bltz    $a0, 1f
        addiu   $v0, $zero, 1
        jr      $ra
        addiu   $v1, $zero, 2
1:      jr      $ra
        addiu   $v1, $zero, 3

        .org    0x900                      # slot 36: bgez
        bgez    $a0, 1f
        addiu   $v0, $zero, 1
        jr      $ra
        addiu   $v1, $zero, 2
1:      jr      $ra
        addiu   $v1, $zero, 3

        .org    0x940                      # slot 37: bne_slot_writes_operand
        bne     $a0, $zero, 1f
        addiu   $a0, $zero, 0
        jr      $ra
        addiu   $v1, $zero, 2
1:      jr      $ra
        addiu   $v1, $zero, 3

        .org    0x980                      # slot 38: count_down
1:      addiu   $a0, $a0, -1
        bne     $a0, $zero, 1b
        nop
        jr      $ra
        nop

        .org    0x9C0                      # slot 39: fall_into_target
        beq     $a0, $zero, 1f
        nop
        addiu   $v0, $zero, 5
1:      jr      $ra
        nop

        .org    0xA00                      # slot 40: jump_over
        j       1f
        nop
        addiu   $v0, $zero, 9
1:      jr      $ra
        nop

        .org    0xA40                      # slot 41: call_slot_on_line
        nop
        nop
        nop
        jal     0x80026BE8
        addu    $v0, $ra, $zero

        .org    0xA80                      # slot 42: jalr_onto_source
        .word   0x00401009                 # jalr v0, v0, which the assembler refuses to write
        nop

        .org    0xAC0                      # slot 43: jr_slot_writes_target
        jr      $a0
        addiu   $a0, $zero, 0

        .org    0xB00                      # slot 44: jr_slot_stores
        jr      $ra
        sw      $a1, 0($a0)

        .org    0xB40                      # slot 45: mult
        mult    $a0, $a1
        jr           $ra
        nop

        .org    0xB80                      # slot 46: multu
        multu   $a0, $a1
        jr           $ra
        nop

        .org    0xBC0                      # slot 47: div
        div     $zero, $a0, $a1
        jr           $ra
        nop

        .org    0xC00                      # slot 48: mfhi
        mfhi    $v0
        jr           $ra
        nop

        .org    0xC40                      # slot 49: mflo
        mflo    $v0
        jr           $ra
        nop

        .org    0xC80                      # slot 50: mult_square
        mult    $a0, $a0
        jr           $ra
        nop

        .org    0xCC0                      # slot 51: nop
        nop
        jr           $ra
        nop

        .org    0xD00                      # slot 52: load_then_use
        lw      $v0, 0($a0)
        addu    $v1, $v0, $v0
        addu    $v1, $v0, $v0
        nop
        jr           $ra
        nop

        .org    0xD40                      # slot 53: branch_out
        beq     $a0, $zero, overlay_start  # a target outside the function: an exit
        nop
        jr      $ra
        nop

        .org    0xD80                      # slot 54: secondary_in_loop, with a secondary entry at +0xC
        beq     $a1, $zero, 2f
        nop
1:      addiu   $v0, $v0, 1                # loop head
        addiu   $a0, $a0, -1               # +0xC: the secondary entry, inside the loop head's block
2:      bne     $a0, $zero, 1b
        nop
        jr      $ra
        nop

        .org    0xDC0                      # slot 55: call_alone, whose step alone names ra
        jal     0x80026BE8
        nop
        jr      $zero                      # ends the body without naming a register
        nop

        .org    0xE00                      # slot 56: jalr_other_link, rs and rd apart
        jalr    $v1, $v0
        nop
        jr      $zero
        nop

        .org    0xE40                      # slot 57: lwl_alone
        lwl     $v0, 3($a0)
        jr      $zero
        nop

        .org    0xE80                      # slot 58: lwr_alone
        lwr     $v0, 0($a0)
        jr      $zero
        nop

        .org    0xEC0                      # slot 59: swl_alone
        swl     $a1, 3($a0)
        jr      $zero
        nop

        .org    0xF00                      # slot 60: swr_alone
        swr     $a1, 0($a0)
        jr      $zero
        nop

        .org    0xF40                      # slot 61: ctc2_alone, which reads v0 yet names no register
        ctc2    $v0, $1
        jr      $zero
        nop
