// Arrays of plain values: their descriptor, bounds, locks and elements.
#include "platform/oleaut/oleauto.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {
// The size of one element of a plain type, 0 for any other.
ULONG cbElementOf(VARTYPE vt)
{
    // SafeArrayCreate refuses a type that gives 0, so arrays hold only elements that a plain
    // memcpy copies and a plain free releases.
    switch (vt) {
    case VT_I1:
    case VT_UI1: return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL: return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR: return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_CY:
    case VT_DATE: return 8;
    default: return 0;
    }
}

// SAFEARRAY already holds one bound, so only cDims - 1 more are added; cDims must be at least 1,
// or the subtraction wraps.
size_t cbDescriptor(UINT cDims) { return sizeof(SAFEARRAY) + (cDims - 1) * sizeof(SAFEARRAYBOUND); }

// The element count of every dimension together; false when it overflows.
bool fCount(const SAFEARRAY* psa, size_t& n)
{
    n = 1;
    for (UINT i = 0; i < psa->cDims; ++i) {
        size_t c = psa->rgsabound[i].cElements;
        // Dividing tests the product before it is formed. A zero count skips the division and
        // makes the total 0.
        if (c && n > SIZE_MAX / c) return false;
        n *= c;
    }
    // The size in bytes must fit as well, since SafeArrayCopy multiplies n by cbElements without a
    // check.
    return n <= SIZE_MAX / psa->cbElements;
}

// The element's place in the data; false for an index outside its dimension's bounds.
bool fOffset(const SAFEARRAY* psa, const LONG* rgIndices, size_t& off)
{
    off = 0;
    // Runs from the last dimension to the first, so the first index varies fastest. With counts 3
    // and 2, lower bounds 0 and 1 and indices (2, 2), off goes to 1, then to 1 * 3 + 2 = 5;
    // four-byte elements give byte 20.
    for (UINT i = psa->cDims; i-- > 0;) {
        const SAFEARRAYBOUND& b = psa->rgsabound[i];
        // 64 bits keep the difference of two LONGs from overflowing.
        int64_t d = static_cast<int64_t>(rgIndices[i]) - b.lLbound;
        if (d < 0 || d >= static_cast<int64_t>(b.cElements)) return false;
        off = off * b.cElements + static_cast<size_t>(d);
    }
    off *= psa->cbElements;
    return true;
}
} // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, const SAFEARRAYBOUND* rgsabound)
{
    ULONG cb = cbElementOf(vt);
    // The dimension count is limited before it sizes the descriptor and is narrowed to USHORT.
    if (!cb || cDims == 0 || cDims > 64 || !rgsabound) return nullptr;
    auto* psa = static_cast<SAFEARRAY*>(std::calloc(1, cbDescriptor(cDims)));
    if (!psa) return nullptr;
    psa->cDims = static_cast<USHORT>(cDims);
    psa->cbElements = cb;
    psa->vt = vt;
    for (UINT i = 0; i < cDims; ++i) psa->rgsabound[i] = rgsabound[i];
    size_t n = 0;
    // An array of no elements still gets room for one, so a null pvData means only that the
    // allocation failed. calloc leaves the elements zero.
    if (!fCount(psa, n) || !(psa->pvData = std::calloc(n ? n : 1, cb))) {
        std::free(psa);
        return nullptr;
    }
    return psa;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements)
{
    SAFEARRAYBOUND bound{cElements, lLbound};
    return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa)
{
    if (!psa) return S_OK;
    if (psa->cLocks) return DISP_E_ARRAYISLOCKED;
    std::free(psa->pvData);
    std::free(psa);
    return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut)
{
    if (!ppsaOut) return E_INVALIDARG;
    *ppsaOut = nullptr;
    if (!psa) return S_OK;
    // The copy starts with no locks, whatever the count of the source.
    SAFEARRAY* pCopy = SafeArrayCreate(psa->vt, psa->cDims, psa->rgsabound);
    if (!pCopy) return E_OUTOFMEMORY;
    size_t n = 0;
    // The count passed this check when the array was made, so only n is wanted here.
    fCount(psa, n);
    std::memcpy(pCopy->pvData, psa->pvData, n * psa->cbElements);
    *ppsaOut = pCopy;
    return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* psa) { return psa ? psa->cDims : 0; }

HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt)
{
    if (!psa || !pvt) return E_INVALIDARG;
    *pvt = psa->vt;
    return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound)
{
    if (!psa || !plLbound) return E_INVALIDARG;
    if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
    *plLbound = psa->rgsabound[nDim - 1].lLbound;
    return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound)
{
    if (!psa || !plUbound) return E_INVALIDARG;
    if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
    // An empty dimension gives one below its lower bound: with lower bound 0 and no elements, -1.
    const SAFEARRAYBOUND& b = psa->rgsabound[nDim - 1];
    *plUbound = static_cast<LONG>(static_cast<int64_t>(b.lLbound) + b.cElements - 1);
    return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY* psa)
{
    if (!psa) return E_INVALIDARG;
    ++psa->cLocks;
    return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* psa)
{
    if (!psa) return E_INVALIDARG;
    if (!psa->cLocks) return E_UNEXPECTED;
    --psa->cLocks;
    return S_OK;
}

HRESULT SafeArrayPutElement(SAFEARRAY* psa, const LONG* rgIndices, const void* pv)
{
    if (!psa || !rgIndices || !pv) return E_INVALIDARG;
    size_t off = 0;
    if (!fOffset(psa, rgIndices, off)) return DISP_E_BADINDEX;
    // The size comes from the array, not the caller, so pv must point to at least cbElements
    // bytes.
    std::memcpy(static_cast<uint8_t*>(psa->pvData) + off, pv, psa->cbElements);
    return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* psa, const LONG* rgIndices, void* pv)
{
    if (!psa || !rgIndices || !pv) return E_INVALIDARG;
    size_t off = 0;
    if (!fOffset(psa, rgIndices, off)) return DISP_E_BADINDEX;
    std::memcpy(pv, static_cast<const uint8_t*>(psa->pvData) + off, psa->cbElements);
    return S_OK;
}
