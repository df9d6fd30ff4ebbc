// The benchmark of diagram shapes: the ends of a node's links spread over its sides (a node
// with a number of links to nodes around it, spaced again and again), node texts wrapped
// into their box (texts of a number of characters, words of varying length), and the refresh
// of a data diagram of a number of entity nodes, each with two field sub-nodes and a link to
// the entity before it, entities dropped onto a diagram and dropped again, and a stored
// diagram of a number of entity nodes with about twice as many links opened and saved. It
// prints the microseconds per link, per character, per node, per object and per shape and,
// for each size after the first, how that cost compares with the first's; it fails when one
// is above 1.5.
//
//   tarndiagram_bench [--links N ...] [--text N ...] [--refresh N ...] [--drop N ...] [--store N ...]
//                     by default 100 2000, 1000 10000, 200 2000, 100 1000 and 500 5000
#include "program/diagram/datadiag/jnwindatadiagram.h"
#include "program/diagram/jndiagramnode.h"
#include "program/diagram/jntextbox.h"
#include "program/diagram/link/jndiagramlink.h"

#include "platform/rygui/ryguiapp.h"
#include "program/main/jnstructlp.h"
#include "repository/bench/benchapp.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "repository/query/ryquerystoremgr.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point t0) { return std::chrono::duration<double, std::micro>(Clock::now() - t0).count(); }

// Microseconds per link end of one spacing of a node with n out-links to nodes around it.
double SpaceLinks(int n)
{
    JnDiagramElem nodeElem("Entity", "", 1, 1);
    nodeElem.SetNode(nullptr, nullptr, 0, 0, 0, 0);
    JnDiagramElem linkElem("owned by", "", 2, 0);
    linkElem.SetLink(nullptr, ARROW_NONE, 0, 0, 0, 1, 0);
    std::vector<std::unique_ptr<JnDiagramNode>> nodes;
    std::vector<std::unique_ptr<JnDiagramLink>> links;
    auto hub = std::make_unique<JnDiagramNode>(&nodeElem, 4000, 4000, nullptr, nullptr, nullptr, nullptr);
    hub->SetGeometry(4000, 4000, 400, 400);
    hub->Show(0);
    for (int i = 0; i < n; ++i) {
        const double a = 6.283185307 * i / n;
        const int x = 4200 + static_cast<int>(3000 * std::cos(a)), y = 4200 + static_cast<int>(3000 * std::sin(a));
        nodes.push_back(std::make_unique<JnDiagramNode>(&nodeElem, x, y, nullptr, nullptr, nullptr, nullptr));
        nodes.back()->Show(0);
        links.push_back(
            std::make_unique<JnDiagramLink>(&linkElem, x, y, hub.get(), nodes.back().get(), nullptr, nullptr, nullptr));
        links.back()->Show(0);
    }
    const int nRounds = std::max(1, 200000 / n);
    const auto t0 = Clock::now();
    int nEnds = 0;
    for (int r = 0; r < nRounds; ++r) nEnds += hub->SpaceLinks(1);
    const double us = Micros(t0);
    if (nEnds != n * nRounds) return std::fprintf(stderr, "%d ends spaced of %d\n", nEnds, n * nRounds), -1;
    if (const char* psz = std::getenv("TARN_BENCH_VERBOSE"))
        std::printf("%s: %zu values of the path\n", psz,
                    links.front()->Props().pkGetProperty(JnDiagramLink::kPropPath)->rkGetCtValueElem().size());
    for (auto& p : links) p->Hide(0);
    return us / nEnds;
}

// Microseconds per character of laying out a text of n characters in a box that holds it.
double WrapText(int n)
{
    std::string strText;
    for (int i = 0; strText.size() < static_cast<size_t>(n); ++i) {
        strText += std::string(static_cast<size_t>(1 + i % 9), static_cast<char>('a' + i % 26));
        strText += i % 17 ? ' ' : '\n';
    }
    strText.resize(static_cast<size_t>(n));
    QImage image(400, 400, QImage::Format_RGB32);
    RyDC dc(&image);
    LOGFONT lf{};
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    lf.lfHeight = -11;
    const int nRounds = std::max(1, 2000000 / n);
    const auto t0 = Clock::now();
    size_t nLength = 0;
    for (int r = 0; r < nRounds; ++r) {
        JnTextBox box(strText.c_str(), Rectangle(0, 0, 240, 1 << 24), &dc, 0, 1, nullptr, &lf, 0);
        nLength += box.rkGetResult().size();
    }
    const double us = Micros(t0);
    if (nLength < static_cast<size_t>(n) * nRounds) return std::fprintf(stderr, "the text was cut\n"), -1;
    return us / (static_cast<double>(n) * nRounds);
}

// The model of the refresh: entities with a known field and a field each, every entity
// referring to the one before it and associated with the one before that, a diagram type of
// entity, field and link elements, and one of entities with both kinds of link for storing.
class RefreshModel {
public:
    explicit RefreshModel(int n)
    {
        BenchConfigure(m_mdl, *JnAppMetaData(), "BENCH", "BENCH");
        JnMetaData& md = *JnAppMetaData();
        m_pType = new JnDiagramType("Bench Diagram", "", kTypeId);
        md.DiagramTypes().Add(m_pType, kTypeId);
        m_pEntity = Elem(kTypeId + 1, "Entity", pk_TYPE_Entity, nullptr);
        m_pKnown = Elem(kTypeId + 2, "Known Field", pk_TYPE_Field, pk_VERB_EntKnownFld);
        m_pField = Elem(kTypeId + 3, "Field", pk_TYPE_Field, pk_VERB_EntHasFld);
        auto* pLink = new JnDiagramElem("refers to", "", kTypeId + 4, 0);
        pLink->SetLink(pk_VERB_EntRefersEnt, ARROW_CROWSFEET, 0, 0, 0, 1, 0);
        md.DiagramElems().Add(pLink, kTypeId + 4);
        m_pType->Elems().AddToTail(pLink);
        m_pStoreType = new JnDiagramType("Bench Store Diagram", "", kStoreTypeId);
        md.DiagramTypes().Add(m_pStoreType, kStoreTypeId);
        auto* pAssociated = new JnDiagramElem("associated", "", kStoreTypeId + 1, 0);
        pAssociated->SetLink(pk_VERB_EntAssociatedEnt, ARROW_HEAD, 0, 0, 0, 1, 0);
        md.DiagramElems().Add(pAssociated, kStoreTypeId + 1);
        for (JnDiagramElem* pElem : {m_pEntity, pLink, pAssociated}) m_pStoreType->Elems().AddToTail(pElem);
        for (int i = 0; i < n; ++i) {
            const std::string str = std::to_string(i);
            JnObj* pEntity = m_mdl.NewObject(("Entity " + str).c_str(), pk_TYPE_Entity, nullptr);
            JnObj* pKey = m_mdl.NewObject(("Key " + str).c_str(), pk_TYPE_Field, nullptr);
            JnObj* pField = m_mdl.NewObject(("Field " + str).c_str(), pk_TYPE_Field, nullptr);
            Trp(pEntity, pk_VERB_EntKnownFld, pKey);
            Trp(pEntity, pk_VERB_EntHasFld, pField);
            if (i) Trp(pEntity, pk_VERB_EntRefersEnt, m_entities.back()[0]);
            if (i > 1) Trp(pEntity, pk_VERB_EntAssociatedEnt, m_entities[m_entities.size() - 2][0]);
            m_entities.push_back({pEntity, pKey, pField});
        }
    }
    // Microseconds per node of a display refresh of a diagram of the first n entities.
    double Refresh(int n)
    {
        JnObj* pDiagram = m_mdl.NewObject(("Diagram " + std::to_string(n)).c_str(), pk_TYPE_Diagram, nullptr);
        JnLargeProperty* pProp = pDiagram ? pDiagram->pkGetLargeProperty(LP_DIAGRAM) : nullptr;
        if (!pProp) return std::fprintf(stderr, "the diagram has no property\n"), -1;
        auto* pWindow = new RyDataDiagram(pProp);
        pWindow->LoadDiagram();
        pWindow->lDiagramTypeId = kTypeId;
        for (int i = 0; i < n; ++i) {
            const int x = 16 + 200 * (i % 50), y = 16 + 120 * (i / 50);
            JnDiagramNode* pNode = pWindow->pkCreateNode(x, y, nullptr, m_pEntity, nullptr, m_entities[i][0]);
            if (!pNode || !pWindow->pkCreateNode(x + 12, y + 32, pNode, m_pKnown, nullptr, m_entities[i][1]) ||
                !pWindow->pkCreateNode(x + 88, y + 32, pNode, m_pField, nullptr, m_entities[i][2]))
                return std::fprintf(stderr, "entity %d was not drawn\n", i), -1;
        }
        pWindow->LoadDisplay(0);
        if (pWindow->Links.iCount() != n - 1)
            return std::fprintf(stderr, "%d links of %d\n", pWindow->Links.iCount(), n - 1), -1;
        const int nRounds = std::max(1, 4000 / n);
        const auto t0 = Clock::now();
        for (int r = 0; r < nRounds; ++r) {
            pWindow->LoadDisplay(0);
            pWindow->RefreshNodes(0);
        }
        const double us = Micros(t0);
        const int nNodes = pWindow->Nodes.iCount();
        pWindow->CloseNow();
        delete pWindow;
        if (nNodes != 3 * n) return std::fprintf(stderr, "%d nodes of %d\n", nNodes, 3 * n), -1;
        return us / (static_cast<double>(n) * nRounds);
    }

    // Microseconds per object of the first n entities dropped onto an empty diagram, then
    // dropped again (each brought back to the point).
    double Drop(int n)
    {
        JnObj* pDiagram = m_mdl.NewObject(("Drop Diagram " + std::to_string(n)).c_str(), pk_TYPE_Diagram, nullptr);
        JnLargeProperty* pProp = pDiagram ? pDiagram->pkGetLargeProperty(LP_DIAGRAM) : nullptr;
        if (!pProp) return std::fprintf(stderr, "the diagram has no property\n"), -1;
        auto* pWindow = new RyDataDiagram(pProp);
        pWindow->LoadDiagram();
        pWindow->lDiagramTypeId = kTypeId;
        std::vector<JnObj*> objects;
        for (int i = 0; i < n; ++i) objects.push_back(m_entities[static_cast<size_t>(i)][0]);
        const auto t0 = Clock::now();
        const int nPlaced = pWindow->DropObjects(objects, Point(16, 16), nullptr);
        const int nReused = pWindow->DropObjects(objects, Point(48, 48), nullptr);
        const double us = Micros(t0);
        const int nNodes = pWindow->Nodes.iCount();
        pWindow->CloseNow();
        delete pWindow;
        if (nPlaced != n || nReused != n || nNodes != n)
            return std::fprintf(stderr, "%d placed, %d brought back, %d nodes of %d\n", nPlaced, nReused, nNodes, n),
                   -1;
        return us / (2.0 * n);
    }

    // Microseconds per shape of opening (reading the stored diagram into shapes) and saving a
    // diagram of the first n entities and their links of both kinds.
    double Store(int n)
    {
        JnObj* pDiagram = m_mdl.NewObject(("Store Diagram " + std::to_string(n)).c_str(), pk_TYPE_Diagram, nullptr);
        JnLargeProperty* pProp = pDiagram ? pDiagram->pkGetLargeProperty(LP_DIAGRAM) : nullptr;
        if (!pProp) return std::fprintf(stderr, "the diagram has no property\n"), -1;
        auto* pWindow = new RyDataDiagram(pProp);
        pWindow->LoadDiagram();
        pWindow->lDiagramTypeId = kStoreTypeId;
        for (int i = 0; i < n; ++i)
            if (!pWindow->pkCreateNode(16 + 120 * (i % 60), 16 + 80 * (i / 60), nullptr, m_pEntity, nullptr,
                                       m_entities[static_cast<size_t>(i)][0]))
                return std::fprintf(stderr, "entity %d was not drawn\n", i), -1;
        pWindow->LoadDisplay(0);
        const int nLinks = pWindow->Links.iCount();
        const int fSaved = pWindow->fSave();
        pWindow->CloseNow();
        delete pWindow;
        if (!fSaved || nLinks != 2 * n - 3)
            return std::fprintf(stderr, "saved %d, %d links of %d\n", fSaved, nLinks, 2 * n - 3), -1;
        const int nRounds = std::max(1, 20000 / n);
        const auto t0 = Clock::now();
        for (int r = 0; r < nRounds; ++r) {
            auto* pOpened = new RyDataDiagram(pProp);
            pOpened->LoadDiagram();
            const int nShapes = pOpened->Nodes.iCount() + pOpened->Links.iCount();
            const int fOk = pOpened->fSave();
            pOpened->CloseNow();
            delete pOpened;
            if (!fOk || nShapes != n + nLinks)
                return std::fprintf(stderr, "saved %d, %d shapes of %d\n", fOk, nShapes, n + nLinks), -1;
        }
        const double us = Micros(t0);
        return us / (static_cast<double>(n + nLinks) * nRounds);
    }

private:
    static constexpr LONG kTypeId = 0x7000100;
    static constexpr LONG kStoreTypeId = 0x7000200;
    JnDiagramElem* Elem(LONG id, const char* pszName, JnObjType* pType, JnVerb* pVerb)
    {
        auto* pElem = new JnDiagramElem(pszName, "", id, 1);
        pElem->SetNode(pType, pVerb, 0, 0, 1, 0);
        JnAppMetaData()->DiagramElems().Add(pElem, id);
        m_pType->Elems().AddToTail(pElem);
        return pElem;
    }
    void Trp(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
    {
        m_mdl.NewTriple(pSource, pVerb->Alias(), pTarget, nullptr, 1, 1);
    }

    JnLocalMdl m_mdl;
    RyQueryStoreMgr m_stores;
    JnDiagramType* m_pType = nullptr;
    JnDiagramType* m_pStoreType = nullptr;
    JnDiagramElem *m_pEntity = nullptr, *m_pKnown = nullptr, *m_pField = nullptr;
    std::vector<std::array<JnObj*, 3>> m_entities;
};

RefreshModel* g_pRefreshModel = nullptr;

double RefreshDiagram(int n) { return g_pRefreshModel->Refresh(n); }
double DropEntities(int n) { return g_pRefreshModel->Drop(n); }
double StoreDiagram(int n) { return g_pRefreshModel->Store(n); }

// The program's large properties, which the diagrams are kept in.
class DiagramCallbacks : public BenchCallbacks {
public:
    JnLargeProperty* pkCreateStructuredLargeProperty(LoadProp& header, int32_t lDataPos, JnObj* pOwner) override
    {
        return new JnStructuredLargeProperty(header, lDataPos, pOwner);
    }
    JnLargeProperty* pkCreateStructuredLargeProperty(PropType eType, JnObj* pOwner) override
    {
        return new JnStructuredLargeProperty(eType, pOwner);
    }
};

int Report(const char* pszWhat, const char* pszUnit, const std::vector<int>& sizes, double (*fn)(int))
{
    int fOk = 1;
    double first = 0;
    for (int n : sizes) {
        const double cost = fn(n);
        if (cost < 0) return 0;
        if (first <= 0) first = cost;
        const double ratio = cost / first;
        std::printf("%s %6d: %8.3f us per %s, %.2f times the first\n", pszWhat, n, cost, pszUnit, ratio);
        if (ratio > 1.5) fOk = 0;
    }
    return fOk;
}
} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    RyEnsureGuiApplication();
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 1;
    DiagramCallbacks callbacks;
    callbacks.fQuiet = std::getenv("TARN_BENCH_VERBOSE") == nullptr;
    app.pkCallbacks = &callbacks;
    std::vector<int> links, texts, refreshes, drops, stores;
    std::vector<int>* pSizes = &links;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--links") == 0)
            pSizes = &links;
        else if (std::strcmp(argv[i], "--text") == 0)
            pSizes = &texts;
        else if (std::strcmp(argv[i], "--refresh") == 0)
            pSizes = &refreshes;
        else if (std::strcmp(argv[i], "--drop") == 0)
            pSizes = &drops;
        else if (std::strcmp(argv[i], "--store") == 0)
            pSizes = &stores;
        else
            pSizes->push_back(std::atoi(argv[i]));
    }
    if (links.empty()) links = {100, 2000};
    if (texts.empty()) texts = {1000, 10000};
    const int fLinks = Report("links", "link", links, SpaceLinks);
    const int fTexts = Report("text ", "character", texts, WrapText);
    if (refreshes.empty()) refreshes = {200, 2000};
    if (drops.empty()) drops = {100, 1000};
    if (stores.empty()) stores = {500, 5000};
    RefreshModel model(
        std::max({*std::max_element(refreshes.begin(), refreshes.end()), *std::max_element(drops.begin(), drops.end()),
                  *std::max_element(stores.begin(), stores.end())}));
    g_pRefreshModel = &model;
    const int fRefreshes = Report("nodes", "node", refreshes, RefreshDiagram);
    const int fDrops = Report("drops", "object", drops, DropEntities);
    const int fStores = Report("store", "shape", stores, StoreDiagram);
    return fLinks && fTexts && fRefreshes && fDrops && fStores ? 0 : 1;
}
