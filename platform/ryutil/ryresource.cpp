// Resource chain over dlopen'd resource libraries.
#include "platform/ryutil/ryresource.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
// Keeps the modules in one vector with the latest added at the front, so a text in a later module
// hides the same id in an earlier one. Each link pairs a module's tables with the handle that
// keeps its library loaded. Texts are handed out as pointers into those tables, so they must not
// be used after the chain is unloaded.
struct Link {
    const RyResModule* pModule;
    void* hLib; // null for a module added directly
};
std::vector<Link> g_chain; // front first

char g_szResStr[4096];
} // namespace

int RyLoadResourceLibrary(const char* pszPath)
{
    if (!pszPath || !*pszPath) return 0;
    void* hLib = dlopen(pszPath, RTLD_NOW | RTLD_LOCAL);
    if (!hLib) return 0;
    auto pfn = reinterpret_cast<RyResGetModuleFn>(dlsym(hLib, RY_RES_ENTRY_NAME));
    const RyResModule* pModule = pfn ? pfn() : nullptr;
    if (!pModule) {
        dlclose(hLib);
        return 0;
    }
    g_chain.insert(g_chain.begin(), Link{pModule, hLib});
    return 1;
}

void RyAddResourceModule(const RyResModule* pModule)
{
    if (pModule) g_chain.insert(g_chain.begin(), Link{pModule, nullptr});
}

void RyUnloadResourceLibraries()
{
    std::vector<Link> chain;
    // Swapped out first, so the chain is already empty while the libraries are being closed.
    chain.swap(g_chain);
    for (const Link& link : chain)
        if (link.hLib) dlclose(link.hLib);
}

int RyResourceModuleCount() { return static_cast<int>(g_chain.size()); }

const RyResModule* RyResourceModule(int i)
{
    return i >= 0 && i < RyResourceModuleCount() ? g_chain[static_cast<size_t>(i)].pModule : nullptr;
}

const char* RyFindResString(int iId)
{
    for (const Link& link : g_chain) {
        const RyResString* pBegin = link.pModule->pStrings;
        const RyResString* pEnd = pBegin + link.pModule->nStrings;
        // With ids 10 and 20, a search for 15 lands on 20, which the equality test below rejects.
        const RyResString* p =
            std::lower_bound(pBegin, pEnd, iId, [](const RyResString& s, int id) { return s.iId < id; });
        if (p != pEnd && p->iId == iId) return p->pszText;
    }
    return nullptr;
}

const char* RyResText(int iId)
{
    const char* psz = RyFindResString(iId);
    return psz ? psz : "";
}

char* pszJnGetResStr(int iId)
{
    // strncpy adds no terminator when the text fills the space, hence the next line.
    std::strncpy(g_szResStr, RyResText(iId), sizeof g_szResStr - 1);
    g_szResStr[sizeof g_szResStr - 1] = '\0';
    return g_szResStr;
}
