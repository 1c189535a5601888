; A stand-in for a maker's 32-bit setup program, built with NSIS as real
; ones are: when it starts it writes the folder it was started from to the
; file named by ZUNEL_WINE_REPORT and quits, showing nothing.
Unicode true
RequestExecutionLevel user
SilentInstall silent
Name "Zunel"

!ifndef OUTFILE
  !define OUTFILE "setup.exe"
!endif
OutFile "${OUTFILE}"

Function .onInit
  ReadEnvStr $0 ZUNEL_WINE_REPORT
  StrCmp $0 "" done
  FileOpen $1 "$0.tmp" w
  FileWrite $1 "$EXEDIR"
  FileClose $1
  Rename "$0.tmp" "$0"
done:
  Quit
FunctionEnd

Section
SectionEnd
