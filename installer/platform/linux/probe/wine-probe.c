/* The launcher runs this through Wine to learn whether Wine can run
   programs of its architecture: it opens no window and only ends with a
   status that Wine would not report on its own. No C runtime, so that it
   needs nothing but kernel32. */

#include <windows.h>

void __stdcall probe_entry(void)
{
    ExitProcess(73);
}
