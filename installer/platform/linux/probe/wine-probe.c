/* The launcher runs this through Wine to learn whether Wine can run
   programs of its architecture: it opens no window and only ends with a
   status that Wine would not report on its own. The 32-bit one also loads
   Wine's 16-bit kernel, which starts only where Wine can run 16-bit
   programs (not in WoW64 mode). No C runtime, so that it needs nothing
   but kernel32. */

#include <windows.h>

void __stdcall probe_entry(void)
{
#ifndef _WIN64
    if (LoadLibraryA("krnl386.exe16"))
        ExitProcess(74);
#endif
    ExitProcess(73);
}
