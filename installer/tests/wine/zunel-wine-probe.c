/* A stand-in for a maker's setup program, run under Wine by the tests: it
   writes the folder it runs in and its command line, one item a line, to the
   file named by its first argument or, when it has none (as when the
   launcher starts it), by ZUNEL_WINE_REPORT. The report is moved into place
   whole, so a reader never sees half of it. */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

int main(int argc, char **argv)
{
    const char *report = argc > 1 ? argv[1] : getenv("ZUNEL_WINE_REPORT");
    if (!report || strlen(report) + 5 > MAX_PATH)
        return 2;

    char folder[MAX_PATH];
    const DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
    if (length == 0 || length >= sizeof folder)
        return 3;

    char partial[MAX_PATH];
    snprintf(partial, sizeof partial, "%s.tmp", report);
    FILE *file = fopen(partial, "wb");
    if (!file)
        return 4;
    fprintf(file, "%s\n", folder);
    for (int i = 0; i < argc; ++i)
        fprintf(file, "%s\n", argv[i]);
    if (fclose(file) != 0)
        return 5;
    return MoveFileExA(partial, report, MOVEFILE_REPLACE_EXISTING) ? 0 : 6;
}
