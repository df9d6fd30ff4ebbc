// JnIntOptions: a table of names and defaults over the user's profile.
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"

namespace {
const char* const kSection = "Integer Options";
const char* const kSource = "Ryutil\\JnIntOptions";

struct OptionDef {
    const char* pszKey;
    int iDefault;
};

// Owner permission on and confirmation of every creation by default, so that a new user
// can edit what he creates and is asked before a misspelt name makes an object; an opened
// model shows the object browser.
const OptionDef kOptions[JN_OPT_COUNT] = {
    {"AutoSave Interval", 0},
    {"Confirm Object Creation", 1},
    {"Startup Tools", 2},
    {"Default Permission User", 1},
    {"Default Permission Group", 0},
    {"Default Permission World", 0},
    {"Option 6", 0},
    {"Show Library Objects", 1},
    {"Option 8", 0},
    {"Show Surrogates", 0},
    {"Check Rippled Deletions", 0},
    {"Option 11", 0},
    {"Option 12", 0},
    {"Option 13", 0},
    {"Show Scoped Objects At Top Level", 0},
    {"Show Library Names", 0},
    {"Prefix With Library Name", 0},
};

int g_aiValues[JN_OPT_COUNT];
bool g_fLoaded = false;

void EnsureLoaded()
{
    if (!g_fLoaded) JnIntOptions::LoadIntOptions();
}
} // namespace

void JnIntOptions::LoadIntOptions()
{
    for (int i = 0; i < JN_OPT_COUNT; ++i)
        g_aiValues[i] = GetDefault(kSection, kOptions[i].pszKey, kOptions[i].iDefault);
    g_fLoaded = true;
}

void JnIntOptions::SaveIntOptions()
{
    EnsureLoaded();
    for (int i = 0; i < JN_OPT_COUNT; ++i) SetDefault(kSection, kOptions[i].pszKey, g_aiValues[i]);
}

int JnIntOptions::GetIntOption(int n)
{
    RY_ASSERT(n >= 0 && n < JN_OPT_COUNT, return 0);
    EnsureLoaded();
    return g_aiValues[n];
}

void JnIntOptions::SetIntOption(int n, int iValue)
{
    RY_ASSERT(n >= 0 && n < JN_OPT_COUNT, return);
    EnsureLoaded();
    g_aiValues[n] = iValue;
}

void JnIntOptions::RefreshShowSur()
{
    EnsureLoaded();
    const OptionDef& def = kOptions[JN_OPT_SHOW_SURROGATES];
    g_aiValues[JN_OPT_SHOW_SURROGATES] = GetDefault(kSection, def.pszKey, def.iDefault);
}

void JnIntOptions::ForgetIntOptions() { g_fLoaded = false; }
