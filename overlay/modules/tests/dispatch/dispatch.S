# Fixture overlay for the register-jump dispatch tests: a jump table the translator reads from the image,
# and a jump through a0 whose list the manifest gives, each with a block start and a landing among its
# targets. Addresses in the comments are offsets from the load base.
        .set    noreorder
        .set    noat
        .text
        .globl  overlay_start
overlay_start:

        .org    0x000                      # the jump table: data, translated by no one
table:
        .word   case0, case1, case2, case1 # a shared case is listed once

        .org    0x040                      # table_switch: v1 = 10, 11 or 12 for a0 = 0, 1 or 2 (3: 11)
table_switch:
        sltiu   $v0, $a0, 4
        beq     $v0, $zero, default
        sll     $v0, $a0, 2
        lui     $at, %hi(table)
        addiu   $at, $at, %lo(table)
        addu    $v0, $v0, $at
        lw      $v0, 0($v0)
        nop
        jr      $v0
        nop
case0:                                     # 0x068: a block start
        addiu   $v1, $zero, 10
        jr      $ra
        nop
case1:                                     # 0x074: a block start
        addiu   $v1, $zero, 11
case2:                                     # 0x078: a landing (a multiple of 16 plus 8)
        addiu   $v1, $v1, 1
        jr      $ra
        nop
default:                                   # 0x084
        addiu   $v1, $zero, -1
        jr      $ra
        nop

        .org    0x0C0                      # listed_jump: the manifest lists 0x0CC and 0x0D8
listed_jump:
        addiu   $v0, $zero, 1
        jr      $a0
        addiu   $v0, $v0, 2                # 0x0C8: delay slot
        addiu   $v1, $zero, 5              # 0x0CC: a listed block start
        addiu   $v1, $v1, 1                # 0x0D0: a line start
        addiu   $v1, $v1, 2
        addiu   $v1, $v1, 4                # 0x0D8: a listed landing
        jr      $ra
        nop
        addiu   $v1, $zero, 9              # 0x0E4: past the last return, reached by nothing: not the function's
        jr      $ra
        nop
