// Validation of the readings of a statement, and the choice of the reading whose failure is
// reported when none is valid.
#include "actiondiagram/parse/ryadparse.h"

#include "actiondiagram/project/adreport.h"
#include "actiondiagram/table/jnadtable.h"

#include "resources/ryresids.h"

#include <algorithm>

namespace W = RyADWordTypes;

namespace {
// Expressions are the statements of an assignment, a condition and a loop.
int fIsExpressionStatement(const JnADTabOperation* pStatement)
{
    if (!pStatement) return 0;
    const int e = pStatement->eBlockType;
    return e == 2002 || e == 2004 || e == 2007;
}

// The parentheses pair: one E-ACT-1891 on the first that has no partner.
void CheckParentheses(RyADParsePath& path, RyADEntryContext& context)
{
    std::vector<RyADParseItem*> open;
    RyADParseItem* pUnpaired = nullptr;
    for (const auto& pItem : path.rItems()) {
        if (pItem->iKind == W::AD_LEFT_PAREN) {
            open.push_back(pItem.get());
        } else if (pItem->iKind == W::AD_RIGHT_PAREN) {
            if (open.empty()) {
                pUnpaired = pItem.get();
                break;
            }
            open.pop_back();
        }
    }
    if (!pUnpaired && !open.empty()) pUnpaired = open.front();
    if (!pUnpaired) return;
    pUnpaired->Fail(kMsgParseUnbalanced);
    path.fValid = 0;
    fADErrorLog(context.pobjFunction(), nullptr, kMsgParseUnbalanced);
}
} // namespace

int ValidateParsePaths(RyADParsePaths& paths, RyADEntryContext& context, const JnADTabOperation* pStatement)
{
    for (auto& pPath : paths) {
        for (const auto& pItem : pPath->rItems())
            if (!pItem->chain.empty() && !pItem->ResolveObjects(context, pStatement)) pPath->fValid = 0;
        if (fIsExpressionStatement(pStatement)) CheckParentheses(*pPath, context);
    }
    CheckPathItems(paths, context, pStatement, nullptr);
    for (auto& pPath : paths)
        for (const auto& pItem : pPath->rItems())
            if (!pItem->fValid) pPath->fValid = 0;
    return CountValidPaths(paths);
}

int CountValidPaths(const RyADParsePaths& paths)
{
    return static_cast<int>(std::count_if(paths.begin(), paths.end(), [](const auto& p) { return p->fValid != 0; }));
}

void ResetPathFlags(RyADParsePaths& paths)
{
    for (auto& pPath : paths) {
        pPath->fValid = 1;
        for (const auto& pItem : pPath->rItems()) {
            pItem->fValid = 1;
            pItem->iErrors = 0;
            pItem->messages.clear();
        }
    }
}

void RemoveDuplicatePaths(RyADParsePaths& paths)
{
    RyADParsePaths kept;
    for (auto& pPath : paths) {
        const int fSeen =
            std::any_of(kept.begin(), kept.end(), [&](const auto& pKept) { return pKept->Equals(*pPath); });
        if (!fSeen) kept.push_back(std::move(pPath));
    }
    paths = std::move(kept);
}

void DeleteInvalidPaths(RyADParsePaths& paths)
{
    std::erase_if(paths, [](const auto& p) { return !p->fValid; });
}

int iPathErrors(const RyADParsePath& path)
{
    int n = 0;
    for (const auto& pItem : path.rItems()) n += pItem->iErrors;
    return n;
}

int iSelectFailedPath(const RyADParsePaths& paths)
{
    // The reach of a path: the end of the text its first invalid item covers, or all of it.
    auto reach = [](const RyADParsePath& path) {
        int iEnd = 0;
        for (const auto& pItem : path.rItems()) {
            if (!pItem->fValid) return std::max(iEnd, pItem->iSpanStart);
            iEnd = std::max(iEnd, pItem->iSpanEnd);
        }
        return iEnd + 1;
    };
    int iBest = -1;
    for (size_t n = 0; n < paths.size(); ++n) {
        if (iBest < 0) {
            iBest = static_cast<int>(n);
            continue;
        }
        const RyADParsePath& p = *paths[n];
        const RyADParsePath& b = *paths[static_cast<size_t>(iBest)];
        if (reach(p) > reach(b) || (reach(p) == reach(b) && iPathErrors(p) < iPathErrors(b)))
            iBest = static_cast<int>(n);
    }
    return iBest;
}
