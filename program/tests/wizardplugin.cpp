// A library wizard for the tests: its entry point writes "ran" into the file that the
// environment variable TARN_WIZARD_MARK names.
#include <cstdio>
#include <cstdlib>

extern "C" void RunWizard()
{
    const char* pszMark = std::getenv("TARN_WIZARD_MARK");
    if (!pszMark) return;
    if (FILE* pFile = std::fopen(pszMark, "w")) {
        std::fputs("ran", pFile);
        std::fclose(pFile);
    }
}
