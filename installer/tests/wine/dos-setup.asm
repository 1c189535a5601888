; A stand-in for a maker's DOS setup program: a plain DOS (MZ) program that
; asks MSCDEX for the CD-ROM drives (INT 2Fh, AX=1500h: BX drives, CX the
; first one, 0 for A:) and the current folder, and writes both to
; C:\ZUNELCD.TXT, as "CD-ROM <count> <letter>" and "<drive>:\<folder>",
; then ends. Without MSCDEX the count stays 0.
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
        mov es, ax
        mov ss, ax
        mov sp, stack_top
        xor bx, bx
        xor cx, cx
        mov ax, 0x1500                  ; MSCDEX: CD-ROM drives
        int 0x2F
        mov al, bl
        add al, '0'
        mov [count], al
        mov al, cl
        add al, 'A'
        mov [letter], al
        mov ah, 0x19                    ; current drive
        int 0x21
        add al, 'A'
        mov [folder], al
        mov ah, 0x47                    ; current folder of that drive
        xor dl, dl
        mov si, folder + 3
        int 0x21
        mov di, folder + 3              ; the folder ends in a NUL
        xor al, al
        mov cx, 80
        cld
        repne scasb
        dec di
        mov word [di], 0x0A0D
        add di, 2
        mov [text_end], di
        mov ah, 0x3C                    ; create file
        xor cx, cx
        mov dx, file_name
        int 0x21
        jc failed
        mov bx, ax
        mov ah, 0x40                    ; write
        mov cx, [text_end]
        sub cx, text
        mov dx, text
        int 0x21
        mov ah, 0x3E                    ; close
        int 0x21
        mov ax, 0x4C00                  ; exit 0
        int 0x21
failed:
        mov ax, 0x4C01
        int 0x21

file_name:   db "C:\ZUNELCD.TXT", 0
text:        db "CD-ROM "
count:       db "0 "
letter:      db "?", 13, 10
folder:      db "?:\"
             times 84 db 0
text_end:    dw 0
        align 2, db 0
        times 128 db 0
stack_top:

code_end:
file_size equ header_paragraphs * 16 + (code_end - start)
