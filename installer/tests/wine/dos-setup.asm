; A stand-in for a maker's DOS setup program: a plain DOS (MZ) program that
; writes "ZUNEL DOS" to ZUNELDOS.TXT in the folder it runs in, then ends.
; Assembled with: nasm -f bin -o SETUP.EXE dos-setup.asm

BITS 16
CPU 8086

section header start=0
header:
        db "MZ"
        dw file_size % 512              ; bytes in the last page
        dw (file_size + 511) / 512      ; pages
        dw 0                            ; relocations
        dw header_paragraphs            ; header size in paragraphs
        dw 0x10                         ; extra paragraphs needed
        dw 0xFFFF                       ; extra paragraphs wanted
        dw 0                            ; initial SS, relative
        dw stack_top                    ; initial SP
        dw 0                            ; checksum
        dw start                        ; initial IP
        dw 0                            ; initial CS, relative
        dw 0x1C                         ; relocation table offset
        dw 0                            ; overlay
        align 16, db 0
header_paragraphs equ ($ - header) / 16

; The program proper: its addresses count from the end of the header.
section code follows=header vstart=0
start:
        mov ax, cs
        mov ds, ax
        mov ss, ax
        mov sp, stack_top
        mov ah, 0x3C                    ; create file
        xor cx, cx
        mov dx, file_name
        int 0x21
        jc failed
        mov bx, ax
        mov ah, 0x40                    ; write
        mov cx, text_length
        mov dx, text
        int 0x21
        mov ah, 0x3E                    ; close
        int 0x21
        mov ax, 0x4C00                  ; exit 0
        int 0x21
failed:
        mov ax, 0x4C01
        int 0x21

file_name:   db "ZUNELDOS.TXT", 0
text:        db "ZUNEL DOS"
text_length  equ $ - text
        align 2, db 0
        times 128 db 0
stack_top:

code_end:
file_size equ header_paragraphs * 16 + (code_end - start)
