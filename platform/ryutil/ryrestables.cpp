// Look-ups of the version-2 tables over the resource chain.
#include "platform/ryutil/ryrestables.h"

#include "platform/ryutil/ryresource.h"

#include <algorithm>
#include <cstring>

namespace {
// Look-ups work in two layers: an outer walk goes through the chain from the front, and an inner
// binary search looks in one module's table. The first module that has the entry wins, and a
// module without it just passes the search on. Each public function supplies only the table and
// its order. The binary searches rely on the ascending order the module header asks for, and
// results point into the module's own tables.
template <class T> const T* FindById(const T* pBegin, int n, int iId)
{
    if (!pBegin || n <= 0) return nullptr;
    const T* pEnd = pBegin + n;
    const T* p = std::lower_bound(pBegin, pEnd, iId, [](const T& t, int id) { return t.iId < id; });
    return p != pEnd && p->iId == iId ? p : nullptr;
}

template <class T, class Fn> const T* FindInChain(Fn fnFind)
{
    for (int i = 0; i < RyResourceModuleCount(); ++i) {
        const RyResModule* pModule = RyResourceModule(i);
        // The fields behind the string table count only from version 2 on, so this test must come
        // before fnFind reads them.
        if (pModule->iVersion < 2) continue;
        if (const T* p = fnFind(*pModule)) return p;
    }
    return nullptr;
}
} // namespace

const RyResDialog* RyFindResDialog(int iId)
{
    return FindInChain<RyResDialog>([iId](const RyResModule& m) { return FindById(m.pDialogs, m.nDialogs, iId); });
}

const RyResMenu* RyFindResMenu(int iId)
{
    return FindInChain<RyResMenu>([iId](const RyResModule& m) { return FindById(m.pMenus, m.nMenus, iId); });
}

const RyResAccelTable* RyFindResAccel(int iId)
{
    return FindInChain<RyResAccelTable>([iId](const RyResModule& m) { return FindById(m.pAccels, m.nAccels, iId); });
}

const RyResToolBar* RyFindResToolBar(int iId)
{
    return FindInChain<RyResToolBar>([iId](const RyResModule& m) { return FindById(m.pToolBars, m.nToolBars, iId); });
}

const RyResImage* RyFindResImage(RyResImageKind eKind, int iId)
{
    return FindInChain<RyResImage>([eKind, iId](const RyResModule& m) -> const RyResImage* {
        if (!m.pImages) return nullptr;
        const RyResImage* pEnd = m.pImages + m.nImages;
        // Kind is compared before id, as the table is sorted: bitmap 900, as (1, 900), comes
        // before icon 5, as (2, 5). The same id may therefore occur once in each kind.
        const RyResImage* p = std::lower_bound(m.pImages, pEnd, std::pair<int, int>(eKind, iId),
                                               [](const RyResImage& img, std::pair<int, int> key) {
                                                   return std::pair<int, int>(img.iKind, img.iId) < key;
                                               });
        return p != pEnd && p->iKind == eKind && p->iId == iId ? p : nullptr;
    });
}

const RyResNamed* RyFindResNamed(int iType, const char* pszName)
{
    if (!pszName) return nullptr;
    return FindInChain<RyResNamed>([iType, pszName](const RyResModule& m) -> const RyResNamed* {
        // Returning null here only skips this module; the walk goes on to the next one.
        if (m.iVersion < 3 || !m.pNamed) return nullptr;
        const RyResNamed* pEnd = m.pNamed + m.nNamed;
        auto fnLess = [](const RyResNamed& r, std::pair<int, const char*> key) {
            // Bytewise, matching the table's order, so case matters and "Grid" sorts before
            // "grid".
            return r.iType != key.first ? r.iType < key.first : std::strcmp(r.pszName, key.second) < 0;
        };
        const RyResNamed* p = std::lower_bound(m.pNamed, pEnd, std::pair<int, const char*>(iType, pszName), fnLess);
        return p != pEnd && p->iType == iType && std::strcmp(p->pszName, pszName) == 0 ? p : nullptr;
    });
}
