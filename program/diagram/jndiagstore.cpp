// The stored diagram: the 290-byte header, the node trees, the links and the property
// sets, read from and written to the diagram large property field by field, little-endian
// (docs/data-diagram.md).
#include "program/diagram/jndiagframe.h"

#include "program/diagram/jndiagramnode.h"
#include "program/diagram/link/jndiagramlink.h"

#include "panel/prop/jnproperty.h"
#include "panel/prop/jnpropset.h"
#include "panel/prop/jnstorevalue.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryfilesystem.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsurrogate.h"
#include "resources/ids/diagramdlgs.h"
#include "resources/ids/msggen.h"
#include "winbase/error/errreport.h"
#include "winbase/error/jnprinter.h"
#include "winbase/main/jnwinmdibase.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
// Fixed record sizes in the stored stream. The fields fill just part of each record and the rest
// is written as zeros, so changing a size or an offset makes diagrams already stored unreadable.
constexpr int kHeaderLen = 290;
constexpr int kNodeLen = 252;
constexpr int kLinkLen = 264;
// Deeper nesting of node trees than this is taken for a damaged stream.
constexpr int kMaxNodeDepth = 256;

// One flag shared by all diagram windows: 0 while LoadDiagram reads a stream, 1 otherwise,
// including before the first load.
int s_fDiagramLoaded = 1;

// Writes the record at fixed offsets that UnpackNode must mirror. The buffer must hold kNodeLen
// bytes; it is cleared first so that the gaps, such as bytes 46 to 151, are stored as zeros and
// not as stack contents.
void PackNode(const JnDiagNodeRecord& r, uint8_t* b)
{
    std::memset(b, 0, kNodeLen);
    RyPutLE16(b + 0, r.iNodeId);
    RyPutLE16(b + 2, r.iExtraTextLength);
    RyPutLE16(b + 4, r.iSubNodeCount);
    RyPutLE16(b + 6, r.iLayer);
    RyPutLE32(b + 8, r.lElemId);
    RyPutLE16(b + 12, r.x);
    RyPutLE16(b + 14, r.y);
    RyPutLE16(b + 16, r.cx);
    RyPutLE16(b + 18, r.cy);
    RyPutLE32(b + 20, r.surObj);
    // The order of this array is the stored format: entry i goes to offset 24 + 2 * i, so
    // iCentreText lands at 24 and fAddedAsInheritedSubNode, the eleventh, at 44. UnpackNode lists
    // the same fields in the same order.
    const int16_t flags[] = {r.iCentreText,
                             r.iKept1,
                             r.iKept2,
                             r.fResolvedKeysShown,
                             r.fVirtualAttrsShown,
                             r.fAddedAsResolvedKey,
                             r.fAddedAsVirtualAttr,
                             r.fAddedByShowScoped,
                             r.fScopedSetExplicitly,
                             r.fInheritedSubNodesShown,
                             r.fAddedAsInheritedSubNode};
    for (size_t i = 0; i < std::size(flags); ++i) RyPutLE16(b + 24 + 2 * i, flags[i]);
    // The scoped depth is a single signed byte standing apart from the flags; -1 is stored as 255
    // and comes back as -1 through the int8_t cast in UnpackNode.
    b[152] = static_cast<uint8_t>(r.cScopedDepth);
}

// Reads the signed 16-bit and 32-bit fields back with no checks of its own. LoadNodeRecord remaps
// the element and object numbers afterwards and reads the extra text length again as unsigned.
void UnpackNode(const uint8_t* b, JnDiagNodeRecord& r)
{
    r.iNodeId = RyGetLE16s(b + 0);
    r.iExtraTextLength = RyGetLE16s(b + 2);
    r.iSubNodeCount = RyGetLE16s(b + 4);
    r.iLayer = RyGetLE16s(b + 6);
    r.lElemId = RyGetLE32s(b + 8);
    r.x = RyGetLE16s(b + 12);
    r.y = RyGetLE16s(b + 14);
    r.cx = RyGetLE16s(b + 16);
    r.cy = RyGetLE16s(b + 18);
    r.surObj = RyGetLE32s(b + 20);
    int16_t* flags[] = {&r.iCentreText,
                        &r.iKept1,
                        &r.iKept2,
                        &r.fResolvedKeysShown,
                        &r.fVirtualAttrsShown,
                        &r.fAddedAsResolvedKey,
                        &r.fAddedAsVirtualAttr,
                        &r.fAddedByShowScoped,
                        &r.fScopedSetExplicitly,
                        &r.fInheritedSubNodesShown,
                        &r.fAddedAsInheritedSubNode};
    for (size_t i = 0; i < std::size(flags); ++i) *flags[i] = RyGetLE16s(b + 24 + 2 * i);
    r.cScopedDepth = static_cast<int8_t>(b[152]);
}

// Counterpart of UnpackLink. The fields end at byte 35; the remainder of the 264 bytes stays zero.
void PackLink(const JnDiagLinkRecord& r, uint8_t* b)
{
    std::memset(b, 0, kLinkLen);
    RyPutLE16(b + 0, r.iLayer);
    RyPutLE16(b + 2, r.iSourceId);
    RyPutLE16(b + 4, r.iTargetId);
    RyPutLE16(b + 6, r.start.iSide);
    RyPutLE16(b + 8, r.start.x);
    RyPutLE16(b + 10, r.start.y);
    RyPutLE16(b + 12, r.end.iSide);
    RyPutLE16(b + 14, r.end.x);
    RyPutLE16(b + 16, r.end.y);
    RyPutLE16(b + 18, r.iPointCount);
    RyPutLE32(b + 20, r.lElemId);
    RyPutLE16(b + 24, r.iLabelX);
    RyPutLE16(b + 26, r.iLabelY);
    RyPutLE16(b + 28, r.iLabelWidth);
    RyPutLE16(b + 30, r.iLabelHeight);
    RyPutLE32(b + 32, r.surTriple);
}

void UnpackLink(const uint8_t* b, JnDiagLinkRecord& r)
{
    r.iLayer = RyGetLE16s(b + 0);
    r.iSourceId = RyGetLE16s(b + 2);
    r.iTargetId = RyGetLE16s(b + 4);
    r.start.iSide = RyGetLE16s(b + 6);
    r.start.x = RyGetLE16s(b + 8);
    r.start.y = RyGetLE16s(b + 10);
    r.end.iSide = RyGetLE16s(b + 12);
    r.end.x = RyGetLE16s(b + 14);
    r.end.y = RyGetLE16s(b + 16);
    r.iPointCount = RyGetLE16s(b + 18);
    r.lElemId = RyGetLE32s(b + 20);
    r.iLabelX = RyGetLE16s(b + 24);
    r.iLabelY = RyGetLE16s(b + 26);
    // The label box's size is written for others; the label measures itself.
    r.iLabelWidth = RyGetLE16s(b + 28);
    r.iLabelHeight = RyGetLE16s(b + 30);
    r.surTriple = RyGetLE32s(b + 32);
}

// The stored paper codes of older diagrams: A3, A4, A5, Letter.
int iNewPaperCode(int iCode)
{
    // The new codes are the printer's paper size plus 10, the form CheckPaper compares: A4 is 9
    // for Windows, so stored code 1 becomes 19, and Letter is 1, so stored code 3 becomes 11.
    // Codes from 4 up pass through as already new.
    switch (iCode) {
    case 0: return 18;
    case 1: return 19;
    case 2: return 21;
    case 3: return 11;
    default: return iCode;
    }
}

// A set read from the stream holds values for every scope; a shape's properties hold one
// value whatever the scope, as they are written. Each property is made again so, in its place.
int fLoadShapeProps(JnPropSet& set, JnFileDesc& file, JnLargeProperty* pProp)
{
    if (!set.fLoad(file, 0, pProp)) return 0;
    // The ids and types are copied out first because the loop below deletes and adds properties in
    // the very set it would otherwise be walking.
    std::vector<std::pair<int, PropValueType>> ids;
    for (const auto& p : set.rkGetProperties()) ids.emplace_back(p->iGetId(), p->eGetType());
    for (const auto& [iId, eType] : ids) {
        JnProperty* pOld = set.pkGetProperty(iId);
        JnStoreValue* pPrototype = pkCreateStoreValue(eType);
        // Without an old property or a prototype for its type, the property stays in the set as it
        // was loaded. The prototype is freed here since no JnProperty has taken it over.
        if (!pOld || !pPrototype) {
            delete pPrototype;
            continue;
        }
        // The values must be copied into the new property before fDeleteProperty, which ends the
        // use of pOld. Elements without a value are passed over; the others keep their state and
        // mode.
        auto pNew = std::make_unique<JnProperty>(iId, pPrototype, set.pobjGetOwner(), 0);
        for (const auto& pElem : pOld->rkGetCtValueElem())
            if (pElem->pkGetValue()) pNew->fSetValue(pElem->pkGetValue(), pElem->iGetState(), pElem->iGetMode());
        set.fDeleteProperty(iId);
        set.fAddProperty(pNew.release());
    }
    return 1;
}

// Answers null when there is no main frame, no printer or no device mode, so callers need a single
// test before asking for the paper size.
JnPrinter* pkSetUpPrinter()
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    JnPrinter* pPrinter = pFrame ? pFrame->pkPrinter() : nullptr;
    return pPrinter && pPrinter->hGetDevMode() ? pPrinter : nullptr;
}
} // namespace

int JnWinDiagram::fDiagramLoaded() { return s_fDiagramLoaded; }

// ---- the header ----

void JnWinDiagram::CheckPaper()
{
    // Without a printer there is nothing to compare, and both the paper code and fLayoutChanged
    // stay as they are.
    JnPrinter* pPrinter = pkSetUpPrinter();
    if (!pPrinter) return;
    const int fWasChanged = fLayoutChanged;
    fLayoutChanged = 0;
    const int fWarn = GetDefault("Diagram", "Warn on Paper Change", 1);
    // The value just read is written back, so the setting appears in the defaults with 1 even if
    // it was never set.
    SetDefault("Diagram", "Warn on Paper Change", fWarn);
    const int iPrinterPaper = pPrinter->iGetdmPaperSize();
    // iPaperCode carries the printer's size plus 10. A diagram on A4 (19) with a printer set to
    // Letter (1) compares 19 with 11: the code becomes 11 and the layout counts as changed. The
    // message is optional, the change is not.
    if (iPaperCode != iPrinterPaper + 10) {
        if (fWarn && !fSuppressWarnings) {
            const std::string strDiagram = pPrinter->pszGetdmPaperSize(iPaperCode - 10);
            ErrorLog(kMsgDiagramPaper, strDiagram.c_str(), pPrinter->pszGetdmPaperSize(iPrinterPaper));
        }
        fLayoutChanged = 1;
        iPaperCode = iPrinterPaper + 10;
    } else {
        // When the papers agree, an earlier layout change is put back, since the flag was cleared
        // above.
        fLayoutChanged = fWasChanged;
    }
}

void JnWinDiagram::LoadHeader(const uint8_t* b)
{
    // With an alias table the stored type number has to be translated first. If that fails, the
    // function leaves before touching any member, so the window keeps its present layers, paper
    // and page layout.
    LONG lType = RyGetLE32s(b);
    if (JnLargeProperty* pProp = pLrgProp(); pProp && pProp->pGetAliasTbl())
        if (!fReMaskSur(&lType, pProp->pGetAliasTbl())) return;
    lDiagramTypeId = lType;
    const int iMask = RyGetLE16s(b + 172);
    // Values 0 to 3 are taken as a layer index and turned into a bit: 0 gives 4, 1 gives 8, 3
    // gives 32. Anything else is already a mask and is used as it stands, which is how SaveHeader
    // writes it.
    lLayerMask = iMask >= 0 && iMask <= 3 ? 4L << iMask : iMask;
    fColorLayers = RyGetLE16s(b + 170);
    fShowLinkNames = RyGetLE16s(b + 168);
    iPaperCode = iNewPaperCode(RyGetLE16s(b + 160));
    fShowInheritedLinks = b[190] & 1;
    fWysiwygPrint = (b[190] >> 1) & 1;
    // Must follow the assignment of iPaperCode, which it compares with the printer and may
    // replace.
    CheckPaper();
    for (int i = 0; i < kLayers; ++i) {
        iLayerState[i] = RyGetLE16s(b + 174 + 2 * i);
        fLayerShown[i] = RyGetLE16s(b + 182 + 2 * i);
        // The check mark needs exactly 1; another non-zero shown value is kept in fLayerShown but
        // leaves the layer unchecked.
        fLayerCheck[i] = fLayerShown[i] == 1;
        RyGetFieldText(szLayerName[i], sizeof szLayerName[i], b + 8 + 33 * i, 33);
        RyGetFieldText(szLayerAbbr[i], sizeof szLayerAbbr[i], b + 140 + 4 * i, 4);
    }
    // At least one page each way is enforced, so a stored count of zero or below still gives a
    // page.
    SetPageLayout(RyGetLE16s(b + 162), RyGetLE16s(b + 164), std::max<int>(1, RyGetLE16s(b + 156)),
                  std::max<int>(1, RyGetLE16s(b + 158)), RyGetLE16s(b + 166));
}

// Leaves the node and link counts at offsets 4 and 6 as zero; fWriteDiagram fills them in after
// this call, because the clearing here would wipe them.
void JnWinDiagram::SaveHeader(uint8_t* b)
{
    std::memset(b, 0, kHeaderLen);
    RyPutLE32(b, static_cast<int32_t>(lDiagramTypeId));
    for (int i = 0; i < kLayers; ++i) {
        // Copies at most 32 of the 33 bytes, and 3 of the 4 for the abbreviation, so the cleared
        // last byte always ends the text.
        std::strncpy(reinterpret_cast<char*>(b + 8 + 33 * i), szLayerName[i], 32);
        std::strncpy(reinterpret_cast<char*>(b + 140 + 4 * i), szLayerAbbr[i], 3);
        RyPutLE16(b + 174 + 2 * i, static_cast<int16_t>(iLayerState[i]));
        RyPutLE16(b + 182 + 2 * i, static_cast<int16_t>(fLayerShown[i]));
    }
    RyPutLE16(b + 156, static_cast<int16_t>(lPagesAcross));
    RyPutLE16(b + 158, static_cast<int16_t>(lPagesDown));
    RyPutLE16(b + 160, static_cast<int16_t>(iPaperCode));
    RyPutLE16(b + 162, static_cast<int16_t>(lPageWidthMm));
    RyPutLE16(b + 164, static_cast<int16_t>(lPageHeightMm));
    RyPutLE16(b + 166, static_cast<int16_t>(fPortrait));
    RyPutLE16(b + 168, static_cast<int16_t>(fShowLinkNames));
    RyPutLE16(b + 170, static_cast<int16_t>(fColorLayers));
    RyPutLE16(b + 172, static_cast<int16_t>(lLayerMask));
    // Two flags share this byte: bit 0 for inherited links, bit 1 for the print mode. Both set
    // gives 3.
    b[190] = static_cast<uint8_t>((fShowInheritedLinks ? 1 : 0) | (fWysiwygPrint ? 2 : 0));
}

// ---- reading ----

int JnWinDiagram::LoadNodeRecord(JnFileDesc& file, JnDiagramNode* pParent, int fCreate)
{
    uint8_t b[kNodeLen];
    if (!file.fRead(b, kNodeLen)) return -1;
    JnDiagNodeRecord record;
    UnpackNode(b, record);
    // A length: read as the unsigned field it is.
    const int iExtra = RyGetLE16(b + 2);
    // The extra text is read and dropped just to reach the next item. Read as signed, a length of
    // 40000 would come out as -25536.
    if (iExtra) {
        std::vector<uint8_t> skipped(static_cast<size_t>(iExtra));
        if (!file.fRead(skipped.data(), iExtra)) return -1;
    }
    int fSkip = !fCreate;
    if (JnLargeProperty* pProp = pLrgProp(); pProp && pProp->pGetAliasTbl()) {
        LONG lElem = record.lElemId, lSur = record.surObj;
        // A node whose element or object has no counterpart in the alias table is skipped rather
        // than treated as damage.
        if (!fReMaskSur(&lElem, pProp->pGetAliasTbl()) || !fReMaskSur(&lSur, pProp->pGetAliasTbl())) fSkip = 1;
        record.lElemId = lElem;
        record.surObj = lSur;
    }
    // Negative object numbers are relative to the shift taken from the property: with a shift of
    // 1000, -5 becomes 995. This comes after the remapping, which works on the stored value.
    if (record.surObj < 0) record.surObj += lSurrogateShift;
    // Counts the recursion in a window member and takes it back on every return path, so an early
    // failure can't leave the depth raised for the next load.
    struct Nesting {
        explicit Nesting(int& i) : r(++i) {}
        ~Nesting() { --r; }
        int& r;
    } nesting(m_iReadDepth);
    if (m_iReadDepth > kMaxNodeDepth) return -1;
    JnDiagramNode* pNode = fSkip ? nullptr : pkLoadNode(record, pParent);
    // The node is registered and added before its sub-nodes are read, since they receive it as
    // their parent. Its property set follows them in the stream, and Refresh has to wait for that
    // set because the geometry comes from it. If a later read fails, the node already added stays
    // in the diagram.
    if (pNode) {
        pNode->iNodeId = record.iNodeId;
        m_nodeIds[record.iNodeId] = pNode;
        AddNode(pNode);
        pNode->Show(1);
        for (int i = 0; i < record.iSubNodeCount; ++i)
            if (LoadNodeRecord(file, pNode, 1) < 0) return -1;
        if (!fLoadShapeProps(pNode->Props(), file, pLrgProp())) return -1;
        pNode->Refresh();
        return 1;
    }
    // Skipped with its sub-node trees and property set, so that the stream stays in step.
    for (int i = 0; i < record.iSubNodeCount; ++i)
        if (LoadNodeRecord(file, nullptr, 0) < 0) return -1;
    JnPropSet thrown(pkGetObject(), 0);
    if (!thrown.fLoad(file, 0, pLrgProp())) return -1;
    return fSkip && fCreate ? 0 : 1;
}

int JnWinDiagram::LoadLinkRecord(JnFileDesc& file)
{
    uint8_t b[kLinkLen];
    if (!file.fRead(b, kLinkLen)) return -1;
    JnDiagLinkRecord record;
    UnpackLink(b, record);
    // A link that is not made still has its property set in the stream. Reading it into a
    // throwaway set keeps the next link in step; the answer is 0 for dropped, -1 if even that read
    // fails.
    const auto fThrowProps = [&]() {
        JnPropSet thrown(pkGetObject(), 0);
        return thrown.fLoad(file, 0, pLrgProp()) ? 0 : -1;
    };
    if (JnLargeProperty* pProp = pLrgProp(); pProp && pProp->pGetAliasTbl()) {
        LONG lSur = record.surTriple, lElem = record.lElemId;
        if (!fReMaskSur(&lSur, pProp->pGetAliasTbl()) || !fReMaskSur(&lElem, pProp->pGetAliasTbl()))
            return fThrowProps();
        record.surTriple = lSur;
        record.lElemId = lElem;
    }
    if (record.surTriple < 0) record.surTriple += lSurrogateShift;
    JnDiagramLink* pLink = pkLoadLink(record);
    if (!pLink) return fThrowProps();
    // The link does not belong to the window until AddLink, so the failures up to there delete it
    // here.
    if (!fLoadShapeProps(pLink->Props(), file, pLrgProp())) {
        delete pLink;
        return -1;
    }
    if (!pLink->fTakeStoredPath()) {
        // No path: the link is dropped and not written again.
        pLink->Hide(0);
        delete pLink;
        return 0;
    }
    AddLink(pLink);
    pLink->Show(0);
    // Straightening may alter the path, so the bounds and the item are brought up to date only
    // afterwards.
    if (pLink->pkGetElem() && pLink->pkGetElem()->IsRect() && record.iPointCount != 2) pLink->Straighten();
    pLink->CalcBounds();
    pLink->SyncItem();
    return 1;
}

void JnWinDiagram::LoadDiagram()
{
    // The shapes made and refreshed on the way change neither the window nor the model: only a
    // layout the load had to change does, below.
    struct LoadingFlag {
        explicit LoadingFlag(JnWinDiagram* pWindow) : pWindow(pWindow), fWasLoading(pWindow->fIsLoading())
        {
            s_fDiagramLoaded = 0;
            pWindow->SetLoading(1);
        }
        ~LoadingFlag()
        {
            pWindow->SetLoading(fWasLoading);
            s_fDiagramLoaded = 1;
        }
        JnWinDiagram* pWindow;
        int fWasLoading;
    };
    {
        const LoadingFlag loading(this);
        JnLargeProperty* pProp = pLrgProp();
        lSurrogateShift = pProp ? pProp->SurrogateShift() : 0;
        // A shift of -1 stands for none and is made 0, so that negative numbers are not lowered by
        // one.
        if (lSurrogateShift == -1) lSurrogateShift = 0;
        // Opening: the paper and orientation differences are reported from here on.
        fSuppressWarnings = 0;
        uint8_t header[kHeaderLen] = {};
        JnFileDesc file;
        // An empty property, one that won't open or one shorter than the header leaves the diagram
        // without shapes and reports nothing here.
        if (pProp && pProp->iGetLength() != 0 && pProp->fOpen(file, IO_READ) && file.fRead(header, kHeaderLen)) {
            LoadHeader(header);
            m_nodeIds.clear();
            // Only top-level nodes are counted in the header; sub-nodes are counted in their
            // parent's record. All nodes come before the links, so the id map is complete when
            // links are read.
            const int iNodes = RyGetLE16s(header + 4), iLinks = RyGetLE16s(header + 6);
            int fDamaged = 0;
            for (int i = 0; i < iNodes && !fDamaged; ++i) fDamaged = LoadNodeRecord(file, nullptr, 1) < 0;
            for (int i = 0; i < iLinks && !fDamaged; ++i) fDamaged = LoadLinkRecord(file) < 0;
            // After damage the position in the stream means nothing, so the diagram's own
            // properties are not tried. The shapes read so far are kept, and are still displayed
            // and refreshed below.
            if (fDamaged || !fLoadShapeProps(*pDiagramProps, file, pProp)) ErrorLog(kMsgPropSetLoadFailed);
            m_nodeIds.clear();
            LoadDisplay(1);
            RefreshNodes(1);
        }
    }
    // Later paper checks adjust the code without a message. This part runs after the loading flag
    // is released, so that the changed state is set under normal conditions.
    fSuppressWarnings = 1;
    if (fLayoutChanged)
        SetChanged();
    else
        ClearChanged();
}

// ---- writing ----

int JnWinDiagram::SaveNodeRecord(JnDiagramNode* pNode, JnFileDesc& file, int& iNextId)
{
    JnDiagNodeRecord record;
    // Numbers are given in the order nodes are written, parent before sub-nodes: a node with two
    // sub-nodes followed by another top-level node yields 1, 2, 3 and 4. Ids are therefore new
    // with each save.
    pNode->iNodeId = static_cast<int16_t>(iNextId++);
    pNode->SaveRecord(record);
    // No extra text is written after the record, so the length must be 0 or the reader would skip
    // into the next item.
    record.iExtraTextLength = 0;
    uint8_t b[kNodeLen];
    PackNode(record, b);
    if (!file.fWrite(b, kNodeLen)) return 0;
    // Only SubNodes are written, not HiddenSubNodes. The count that SaveRecord stores has to match
    // this loop, as LoadNodeRecord reads exactly that many before the property set.
    for (JnDiagramNode* pSub : pNode->SubNodes)
        if (!SaveNodeRecord(pSub, file, iNextId)) return 0;
    return pNode->Props().fSave(file, 0);
}

int JnWinDiagram::SaveLinkRecord(JnDiagramLink* pLink, JnFileDesc& file)
{
    JnDiagLinkRecord record;
    pLink->FillRecord(record);
    uint8_t b[kLinkLen];
    PackLink(record, b);
    if (!file.fWrite(b, kLinkLen)) return 0;
    return pLink->Props().fSave(file, 0);
}

// Builds the whole stream in memory, in the order LoadDiagram reads it. On failure it answers 0
// and leaves the vector empty.
int JnWinDiagram::fWriteDiagram(std::vector<uint8_t>& bytes)
{
    bytes.clear();
    // Comes before SaveHeader so that the header holds the page counts after growing.
    GrowPagesToFit();
    uint8_t header[kHeaderLen];
    SaveHeader(header);
    int iTop = 0;
    for (JnDiagramNode* p : Nodes) iTop += !p->pkGetParent();
    RyPutLE16(header + 4, static_cast<int16_t>(iTop));
    RyPutLE16(header + 6, static_cast<int16_t>(Links.iCount()));
    RyBufferFileSystem buffer;
    JnFileDesc file(buffer);
    if (!file.fOpen("diagram", "wb") || !file.fWrite(header, kHeaderLen)) return 0;
    int iNextId = 1;
    for (JnDiagramNode* p : Nodes)
        if (!p->pkGetParent() && !SaveNodeRecord(p, file, iNextId)) return 0;
    // Links go after the nodes, whose ids were renumbered by the loop above.
    for (JnDiagramLink* p : Links)
        if (!SaveLinkRecord(p, file)) return 0;
    if (!pDiagramProps->fSave(file, 0) || !file.Close()) return 0;
    bytes.assign(buffer.Data(), buffer.Data() + buffer.Size());
    return 1;
}

int JnWinDiagram::fSave()
{
    JnLargeProperty* pProp = pLrgProp();
    if (!pProp) return 0;
    // The diagram is made whole first; the property's bytes change only when all of it is written.
    std::vector<uint8_t> bytes;
    if (!fWriteDiagram(bytes)) return 0;
    // Address, temporary-file state, length and shift are remembered before opening for writing,
    // so that a failed write can point the property back at its former contents.
    const TmpLP old{pProp, pProp->lGetDiskAddr(), pProp->fIsInTmpFile()};
    const LONG lOldLength = pProp->iGetLength(), lOldShift = pProp->SurrogateShift();
    JnFileDesc file;
    const int fWritten =
        pProp->fOpen(file, IO_WRITE) && file.fWrite(bytes.data(), static_cast<int>(bytes.size())) && file.Close();
    if (!fWritten) {
        pProp->ReSetTmpAddr(&old);
        pProp->iGetLength() = lOldLength;
        pProp->SurrogateShift() = lOldShift;
        return 0;
    }
    // The length and the cleared change marks are set only after a complete write and close; after
    // a failure the window still counts as it did before.
    pProp->iGetLength() = static_cast<LONG>(bytes.size());
    JnLargeProperty::ReSetLPhdrVer(pProp->GetLoadProp());
    fLayoutChanged = 0;
    ClearChanged();
    return 1;
}
