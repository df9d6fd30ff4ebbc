// Reads a type library whole from its "MSFT" bytes. Every offset, size and count is
// checked against the bytes it claims before it is used or sizes an allocation, and every
// chain that could lead back to itself (type descriptions, custom data, aliases and
// implemented types) is refused, so that a damaged file gives TYPE_E_INVDATAREAD.
#include "platform/oleaut/oatlbformat.h"
#include "platform/oleaut/oatypelibimpl.h"
#include "platform/ryutil/rybytes.h"

#include <algorithm>
#include <cstring>
#include <new>

using namespace RyMsft;

namespace {
// Deepest nesting of pointers and arrays a type description may have.
constexpr int kMaxTypeDepth = 200;

struct Bad {}; // thrown inside the reader only, caught by RyReadMsft

// A segment's place in the file. An offset of -1 marks an absent one, which At refuses for any
// range, even an empty one.
struct Seg {
    int64_t off = -1;
    int64_t len = 0;
};

// Reads in one pass through Read, which fills m_d as it goes. A failed check throws Bad from any
// depth, so the methods return values and not error codes. The bytes and the RyTlbData are
// borrowed and must outlive the reader.
class Reader {
public:
    Reader(const uint8_t* p, size_t cb, RyTlbData& d) : m_p(p), m_cb(static_cast<int64_t>(cb)), m_d(d) {}
    void Read();

private:
    void Need(bool f) const
    {
        if (!f) throw Bad();
    }
    int32_t I32(int64_t off) const
    {
        // Offsets are 64 bits wide throughout, so that adding a size to a 32-bit offset from the
        // file cannot wrap past this test.
        Need(off >= 0 && off + 4 <= m_cb);
        return RyGetLE32s(m_p + off);
    }
    int16_t I16(int64_t off) const
    {
        Need(off >= 0 && off + 2 <= m_cb);
        return RyGetLE16s(m_p + off);
    }
    // The file offset of cb bytes at off inside a segment.
    int64_t At(Segment s, int64_t off, int64_t cb) const
    {
        // Checks against the segment only. Read has already placed each present segment inside the
        // file, so the offset returned is good for cb bytes of m_p.
        const Seg& g = m_seg[s];
        Need(g.off >= 0 && off >= 0 && cb >= 0 && off + cb <= g.len);
        return g.off + off;
    }
    std::string Name(int32_t off) const;
    std::string String(int32_t off) const;
    GUID Guid(int32_t off) const;
    void Value(int32_t off, VARIANT& v) const;
    void Cust(int32_t off, RyTlbCust& c) const;
    TYPEDESC Type(int32_t type, int iDepth = 0);
    TYPEDESC& TableType(int32_t off, int iDepth);
    void Href(HREFTYPE href);
    void ReadImports();
    void ReadType(UINT i);
    void ReadFuncs(RyTlbType& t, int64_t memOff, int cFuncs, int cVars);
    void ReadVars(RyTlbType& t, int64_t memOff, int cFuncs, int cVars);
    void ReadImpls(RyTlbType& t, int64_t tiOff, int32_t dataType1);
    void MakeVtableView(UINT i);
    void CheckLoops() const;
    static void Fix(RyTlbType& t);

    const uint8_t* m_p;
    int64_t m_cb;
    RyTlbData& m_d;
    Seg m_seg[kSegCount];
    std::vector<int> m_tdState; // per type-description entry: 0 unread, 1 reading, 2 read
    // The finished description of each entry, valid where m_tdState is 2. These point into
    // m_d.typeDescs, which must therefore keep its elements in place as it grows.
    std::vector<TYPEDESC*> m_tdNode;
    std::vector<HREFTYPE> m_hrefs; // every reference met, checked at the end
};

std::string Reader::Name(int32_t off) const
{
    // A negative offset stands for no name and gives an empty string; it is not an error.
    if (off < 0) return {};
    int64_t at = At(kSegName, off, kNameIntroSize);
    // The length is the low byte of the intro's third word; the other bits are masked off. The
    // characters follow the intro and get a check of their own, as the length is known only now.
    int len = I32(at + 8) & 0xFF;
    int64_t chars = At(kSegName, off + int64_t{kNameIntroSize}, len);
    return std::string(reinterpret_cast<const char*>(m_p + chars), static_cast<size_t>(len));
}

std::string Reader::String(int32_t off) const
{
    if (off < 0) return {};
    int64_t at = At(kSegString, off, 2);
    // Read as unsigned, so that a length of 0x8000 or more does not turn negative.
    int len = static_cast<uint16_t>(I16(at));
    int64_t chars = At(kSegString, off + int64_t{2}, len);
    return std::string(reinterpret_cast<const char*>(m_p + chars), static_cast<size_t>(len));
}

GUID Reader::Guid(int32_t off) const
{
    if (off < 0) return GUID_NULL;
    int64_t at = At(kSegGuid, off, kGuidSize);
    GUID g;
    // The three numbers are assembled from little-endian bytes, whatever the host's order and
    // alignment; Data4 is a byte array and is copied as it stands.
    g.Data1 = RyGetLE32(m_p + at);
    g.Data2 = RyGetLE16(m_p + at + 4);
    g.Data3 = RyGetLE16(m_p + at + 6);
    std::memcpy(g.Data4, m_p + at + 8, 8);
    return g;
}

void Reader::Value(int32_t off, VARIANT& v) const
{
    VariantInit(&v);
    // No value: what a compiler leaves where it could not write one.
    if (off == -1) return;
    if (off < 0) {
        // A packed value: kind in bits 26 to 30, the low 26 bits of the value's bytes below
        // (the higher ones zero). A pointer kind can only pack the null pointer.
        VARTYPE vt = static_cast<VARTYPE>((static_cast<uint32_t>(off) & 0x7C000000) >> 26);
        uint32_t bits = static_cast<uint32_t>(off) & 0x3FFFFFF;
        switch (vt) {
        case VT_EMPTY:
        case VT_NULL:
        case VT_I2:
        case VT_I4:
        case VT_R4:
        case VT_ERROR:
        case VT_BOOL:
        case VT_I1:
        case VT_UI1:
        case VT_UI2:
        case VT_UI4:
        case VT_INT:
        case VT_UINT:
        // Writing the whole 32-bit member serves the narrower kinds too, which share its low
        // bytes: a packed VT_BOOL with bits 0xFFFF reads back as VARIANT_TRUE.
        case VT_HRESULT: v.ulVal = bits; break;
        case VT_R8:
        case VT_CY:
        case VT_DATE:
        case VT_I8:
        case VT_UI8: v.ullVal = bits; break;
        case VT_DECIMAL: v.decVal.Lo64 = bits; break;
        case VT_BSTR:
        case VT_DISPATCH:
        case VT_UNKNOWN:
        case VT_VARIANT: Need(bits == 0); break;
        default: throw Bad();
        }
        // The kind is set last, so a refused value never leaves a variant that claims to hold
        // something.
        v.vt = vt;
        return;
    }
    int64_t at = At(kSegCustData, off, 2);
    VARTYPE vt = static_cast<VARTYPE>(I16(at));
    // The value's bytes start right after the two-byte kind. Each case asks for just the size it
    // reads, so a short value at the segment's end is still accepted.
    auto bytes = [&](int cb) { return m_p + At(kSegCustData, off + int64_t{2}, cb); };
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL: break;
    case VT_I2:
    case VT_BOOL:
    case VT_UI2: v.iVal = RyGetLE16s(bytes(2)); break;
    case VT_I1:
    case VT_UI1: v.bVal = *bytes(1); break;
    case VT_I4:
    case VT_R4:
    case VT_ERROR:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_HRESULT: v.ulVal = RyGetLE32(bytes(4)); break;
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_I8:
    case VT_UI8: {
        const uint8_t* b = bytes(8);
        v.ullVal = RyGetLE32(b) | (static_cast<uint64_t>(RyGetLE32(b + 4)) << 32);
        break;
    }
    case VT_DECIMAL: {
        // The decimal overlays the value: its scale and sign follow the kind.
        const uint8_t* b = bytes(14);
        // The 14 bytes are scale, sign, the high 32 bits at 2 and the low 64 bits at 6, which are
        // read as two halves, low half first.
        v.decVal.scale = b[0];
        v.decVal.sign = b[1];
        v.decVal.Hi32 = RyGetLE32(b + 2);
        v.decVal.Lo64 = RyGetLE32(b + 6) | (static_cast<uint64_t>(RyGetLE32(b + 10)) << 32);
        break;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN:
    case VT_VARIANT:
        // Only the null pointer has a stored form.
        Need(RyGetLE32(bytes(4)) == 0);
        break;
    case VT_BSTR: {
        int32_t len = RyGetLE32s(bytes(4));
        // A length of -1 is a null string, unlike 0, which goes on to make an empty one. Other
        // negative lengths are refused.
        if (len == -1) break;
        Need(len >= 0);
        // The characters start at off + 6, after the two-byte kind and the four-byte length. They
        // are checked before the conversion reads them.
        const uint8_t* chars = m_p + At(kSegCustData, off + int64_t{6}, len);
        v.bstrVal = RyBstrFromCp1252(reinterpret_cast<const char*>(chars), static_cast<size_t>(len));
        if (!v.bstrVal) throw std::bad_alloc();
        // m_d.texts owns the string and the variant only borrows it. Copies of the variant, such
        // as those in a vtable view, must not free it.
        m_d.texts.push_back(v.bstrVal);
        break;
    }
    default: throw Bad();
    }
    v.vt = vt;
}

void Reader::Cust(int32_t off, RyTlbCust& c) const
{
    // The chain lists the newest item first; the items are given in the order written.
    int64_t cMax = m_seg[kSegCDGuids].len / kCDGuidSize;
    for (int64_t n = 0; off >= 0; ++n) {
        // A chain longer than the segment has entries must have visited one twice. A segment of 36
        // bytes holds 3, so a fourth item is refused.
        Need(n < cMax);
        int64_t at = At(kSegCDGuids, off, kCDGuidSize);
        RyTlbCustItem item;
        item.guid = Guid(I32(at));
        Value(I32(at + 4), item.value);
        c.items.push_back(item);
        off = I32(at + 8);
    }
    std::reverse(c.items.begin(), c.items.end());
}

TYPEDESC& Reader::TableType(int32_t off, int iDepth)
{
    // Entries are shared by offset, so a misaligned one would overlap two entries and be filed
    // under the wrong index.
    Need(off % kTypeDescSize == 0);
    // This must come before m_tdState is indexed: it proves that the whole entry is in the
    // segment, and so that i is within the vectors.
    int64_t at = At(kSegTypeDesc, off, kTypeDescSize);
    size_t i = static_cast<size_t>(off / kTypeDescSize);
    if (m_tdState[i] == 2) return *m_tdNode[i];
    Need(m_tdState[i] == 0 && iDepth < kMaxTypeDepth); // 1: it leads back to itself
    // Marked before the recursion below, so that an entry which reaches itself through pointers or
    // arrays meets the 1 and is refused.
    m_tdState[i] = 1;
    TYPEDESC td{};
    td.vt = static_cast<VARTYPE>(I16(at) & VT_TYPEMASK);
    int32_t ref = I32(at + 4);
    switch (td.vt) {
    case VT_PTR:
    // The inner Type call finishes before the new element is added, so inner descriptions are
    // stored before those that point to them. The reference may itself be a base type held in the
    // value.
    case VT_SAFEARRAY: td.lptdesc = &m_d.typeDescs.emplace_back(Type(ref, iDepth + 1)); break;
    case VT_CARRAY: {
        int64_t a = At(kSegArrayDesc, ref, 8);
        int32_t elem = I32(a);
        int cDims = static_cast<uint16_t>(I16(a + 4));
        // The bounds are proved to be in the segment before cDims sizes the allocation.
        int64_t bounds = At(kSegArrayDesc, ref + int64_t{8}, int64_t{8} * cDims);
        // ARRAYDESC has room for one bound, so three dimensions add two more. No dimensions still
        // take the full structure.
        size_t cb = sizeof(ARRAYDESC) + sizeof(SAFEARRAYBOUND) * static_cast<size_t>(cDims > 1 ? cDims - 1 : 0);
        auto& buf = m_d.arrayDescs.emplace_back(new uint8_t[cb]());
        // The pointer is taken now because the Type call below may add to m_d.arrayDescs and leave
        // buf dangling; the block itself does not move.
        auto* pDesc = new (buf.get()) ARRAYDESC{};
        pDesc->tdescElem = Type(elem, iDepth + 1);
        pDesc->cDims = static_cast<WORD>(cDims);
        for (int j = 0; j < cDims; ++j) {
            pDesc->rgbounds[j].cElements = static_cast<ULONG>(I32(bounds + 8 * j));
            pDesc->rgbounds[j].lLbound = I32(bounds + 8 * j + 4);
        }
        td.lpadesc = pDesc;
        break;
    }
    case VT_USERDEFINED:
        td.hreftype = static_cast<HREFTYPE>(ref);
        // The target may be a type not read yet, so the reference is only noted here and Read
        // checks it at the end.
        Href(td.hreftype);
        break;
    default: break;
    }
    m_tdNode[i] = &m_d.typeDescs.emplace_back(td);
    m_tdState[i] = 2;
    return *m_tdNode[i];
}

TYPEDESC Reader::Type(int32_t type, int iDepth)
{
    if (type >= 0) return TableType(type, iDepth);
    // A base type is held in the value itself.
    TYPEDESC td{};
    td.vt = static_cast<VARTYPE>(type & VT_TYPEMASK);
    // These kinds need a reference or a descriptor, which a value that holds its own type has no
    // room for. Refusing them keeps later code from following a null pointer: 0x80030003 is
    // accepted as VT_I4.
    Need(td.vt != VT_PTR && td.vt != VT_SAFEARRAY && td.vt != VT_CARRAY && td.vt != VT_USERDEFINED);
    return td;
}

void Reader::Href(HREFTYPE href) { m_hrefs.push_back(href); }

void Reader::ReadImports()
{
    const Seg& files = m_seg[kSegImpFiles];
    // Entries vary in length, so they are walked and not indexed. Each step moves on by at least
    // 16 bytes, which ends the loop even when the names are empty.
    for (int64_t off = 0; files.off >= 0 && off < files.len;) {
        int64_t at = At(kSegImpFiles, off, kImpFileFixed);
        RyTlbImportFile f;
        f.guid = Guid(I32(at));
        f.lcid = static_cast<LCID>(I32(at + 4));
        f.major = static_cast<WORD>(I16(at + 8));
        f.minor = static_cast<WORD>(I16(at + 10));
        // The field holds the length times 4, so the low two bits are shifted out.
        int len = static_cast<uint16_t>(I16(at + 12)) >> 2;
        // Called for its check alone; the file name is not kept.
        At(kSegImpFiles, off + kImpFileFixed, len);
        // Keyed by offset in the segment, since that is how an import record names its file.
        m_d.importFiles[static_cast<int32_t>(off)] = f;
        // Rounds up to a multiple of 4: an entry at 0 with a name of 10 bytes ends at 24, and the
        // next starts there.
        off = (off + kImpFileFixed + len + 3) & ~int64_t{3};
    }
}

void Reader::ReadFuncs(RyTlbType& t, int64_t memOff, int cFuncs, int cVars)
{
    int32_t infoLen = I32(memOff);
    // The member block is its length, then the records, then three tables of 4 bytes a member:
    // ids, names and record offsets. Each table lists the functions first, then the variables.
    // With 2 functions and 1 variable, tail + 0 starts the ids, + 12 the names and + 24 the
    // offsets.
    int64_t blockEnd = memOff + 4 + infoLen;
    int64_t tail = blockEnd;
    int64_t rec = memOff + 4;
    const RyTlbFunc* pPrev = nullptr;
    // Reserved in full so that f and pPrev stay valid while functions are added.
    t.funcs.reserve(static_cast<size_t>(cFuncs));
    for (int i = 0; i < cFuncs; ++i) {
        int32_t info = I32(rec);
        int recLen = info & 0xFFFF;
        // The minimum length keeps the walk moving forward, and the upper limit keeps a record out
        // of the tables that follow.
        Need(recLen >= kFnFixedSize && rec + recLen <= blockEnd);
        int32_t kindBits = I32(rec + kFnKindBits);
        int cArgs = I16(rec + kFnArgCount);
        Need(cArgs >= 0);
        // The parameters end the record, with one 4-byte default each before them when the flag is
        // set.
        int64_t argBytes = int64_t{kParamSize} * cArgs + ((kindBits & kFnHasDefaults) ? 4 * int64_t{cArgs} : 0);
        // What is left is the fixed part and however many optional fields were written. A 64-byte
        // record with 2 parameters and defaults leaves 64 - 24 - 8 = 32: help context and help
        // string are there, the fields from 44 on are not.
        int64_t optional = recLen - argBytes;
        Need(optional >= kFnFixedSize);

        RyTlbFunc& f = t.funcs.emplace_back();
        FUNCDESC& fd = f.desc;
        fd.memid = I32(tail + 4 * int64_t{i});
        // For example 0x40C gives function kind 4 (FUNC_DISPATCH), invoke kind 1 (INVOKE_FUNC) and
        // calling convention 4 (CC_STDCALL).
        fd.funckind = static_cast<FUNCKIND>(kindBits & 0x7);
        fd.invkind = static_cast<INVOKEKIND>((kindBits >> 3) & 0xF);
        fd.callconv = static_cast<CALLCONV>((kindBits >> 8) & 0xF);
        fd.cParams = static_cast<SHORT>(cArgs);
        fd.cParamsOpt = I16(rec + kFnOptArgCount);
        fd.oVft = static_cast<SHORT>(I16(rec + kFnVtableOffset) & ~1);
        fd.wFuncFlags = static_cast<WORD>(I32(rec + kFnFlags));
        fd.elemdescFunc.tdesc = Type(I32(rec + kFnDataType));
        // The tests compare with optional and not recLen; otherwise the bytes of a default or a
        // parameter would be taken for a field that was not written.
        if (optional > kFnHelpContext) f.helpContext = static_cast<DWORD>(I32(rec + kFnHelpContext));
        if (optional > kFnHelpString) f.doc = String(I32(rec + kFnHelpString));
        if (optional > kFnHelpStringContext) f.helpStringContext = static_cast<DWORD>(I32(rec + kFnHelpStringContext));
        if (optional > kFnCustData && (kindBits & kFnHasCustData)) Cust(I32(rec + kFnCustData), f.cust);

        int32_t nameOff = I32(tail + 4 * (int64_t{cFuncs} + cVars + i));
        bool fAccessor = fd.invkind & (INVOKE_PROPERTYGET | INVOKE_PROPERTYPUT | INVOKE_PROPERTYPUTREF);
        // The second accessor of a property may leave its name to the first.
        if (nameOff == -1 && pPrev && fAccessor)
            f.name = pPrev->name;
        else
            f.name = Name(nameOff);

        // These vectors run parallel, one entry a parameter, and whoever drops a parameter must
        // shorten all of them. Fix later takes pointers into elems and defaults, so they must not
        // be resized after it.
        f.elems.resize(static_cast<size_t>(cArgs));
        f.defaults.resize(static_cast<size_t>(cArgs));
        f.paramCust.resize(static_cast<size_t>(cArgs));
        // Counted back from the record's end, as the optional fields before it vary. The defaults
        // offset means something only when kFnHasDefaults is set.
        int64_t params = rec + recLen - int64_t{kParamSize} * cArgs;
        int64_t defaults = params - 4 * int64_t{cArgs};
        bool fNamed = true;
        for (int j = 0; j < cArgs; ++j) {
            int64_t p = params + int64_t{kParamSize} * j;
            ELEMDESC& e = f.elems[static_cast<size_t>(j)];
            e.tdesc = Type(I32(p));
            e.paramdesc.wParamFlags = static_cast<WORD>(I32(p + 8));
            int32_t paramName = I32(p + 4);
            // Names stop at the first parameter without one, so paramNames may be shorter than
            // elems but always matches its start.
            fNamed = fNamed && paramName != -1;
            if (fNamed) f.paramNames.push_back(Name(paramName));
            PARAMDESCEX& ex = f.defaults[static_cast<size_t>(j)];
            ex.cBytes = sizeof(PARAMDESCEX);
            VariantInit(&ex.varDefaultValue);
            // Without a stored default the flag is cleared, so Fix points pparamdescex only at a
            // value that was read.
            if ((e.paramdesc.wParamFlags & PARAMFLAG_FHASDEFAULT) && (kindBits & kFnHasDefaults))
                Value(I32(defaults + 4 * j), ex.varDefaultValue);
            else
                e.paramdesc.wParamFlags &= static_cast<WORD>(~PARAMFLAG_FHASDEFAULT);
            if (optional > kFnArgCustData + 4 * int64_t{j} && (kindBits & kFnHasCustData))
                Cust(I32(rec + kFnArgCustData + 4 * j), f.paramCust[static_cast<size_t>(j)]);
        }
        pPrev = &f;
        rec += recLen;
    }
}

void Reader::ReadVars(RyTlbType& t, int64_t memOff, int cFuncs, int cVars)
{
    int32_t infoLen = I32(memOff);
    int64_t blockEnd = memOff + 4 + infoLen;
    int64_t tail = blockEnd;
    // The offset table's entry for the first variable gives where the variable records start,
    // counted from the end of the length word. The later ones follow one after another.
    int64_t rec = memOff + 4 + I32(tail + 4 * (2 * (int64_t{cFuncs} + cVars) + cFuncs));
    t.vars.reserve(static_cast<size_t>(cVars));
    for (int i = 0; i < cVars; ++i) {
        // A variable's length is the low byte alone, where a function's is the low word.
        int recLen = I32(rec) & 0xFF;
        // The offset came from the file and may be negative, so the start is checked as well as
        // the end.
        Need(rec > memOff && recLen >= kVarFixedSize && rec + recLen <= blockEnd);
        RyTlbVar& v = t.vars.emplace_back();
        VARDESC& vd = v.desc;
        vd.memid = I32(tail + 4 * (int64_t{cFuncs} + i));
        v.name = Name(I32(tail + 4 * (int64_t{cFuncs} + cVars + cFuncs + i)));
        vd.varkind = static_cast<VARKIND>(I16(rec + kVarKind));
        Need(vd.varkind >= VAR_PERINSTANCE && vd.varkind <= VAR_DISPATCH);
        vd.wVarFlags = static_cast<WORD>(I32(rec + kVarFlags));
        vd.elemdescVar.tdesc = Type(I32(rec + kVarDataType));
        // The same word is a constant's value, packed or as an offset, and for the other kinds the
        // place in the instance.
        if (vd.varkind == VAR_CONST)
            Value(I32(rec + kVarValue), v.value);
        else
            vd.oInst = static_cast<ULONG>(I32(rec + kVarValue));
        if (recLen > kVarHelpContext) v.helpContext = static_cast<DWORD>(I32(rec + kVarHelpContext));
        if (recLen > kVarHelpString) v.doc = String(I32(rec + kVarHelpString));
        if (recLen > kVarCustData) Cust(I32(rec + kVarCustData), v.cust);
        rec += recLen;
    }
}

void Reader::ReadImpls(RyTlbType& t, int64_t tiOff, int32_t dataType1)
{
    int cImpl = I16(tiOff + kTiImplTypes);
    Need(cImpl >= 0);
    switch (t.attr.typekind) {
    case TKIND_COCLASS: {
        // The count must fit the table before the chain is walked. The loop runs by the count and
        // not to the chain's end, so links that lead back cannot keep it going; a chain that ends
        // early is refused by At.
        Need(int64_t{cImpl} * kRefRecordSize <= m_seg[kSegRefTab].len);
        int32_t off = dataType1;
        for (int i = 0; i < cImpl; ++i) {
            int64_t at = At(kSegRefTab, off, kRefRecordSize);
            RyTlbImpl impl{static_cast<HREFTYPE>(I32(at)), I32(at + 4)};
            Href(impl.href);
            t.impls.push_back(impl);
            off = I32(at + 12);
        }
        break;
    }
    case TKIND_DISPATCH:
        // A dispatch view is based on IDispatch, whatever interface it stands for.
        if (m_d.dispatchHref != static_cast<HREFTYPE>(-1)) t.impls.push_back({m_d.dispatchHref, 0});
        break;
    case TKIND_INTERFACE:
        // An interface has at most one base, held directly in dataType1 and not in the reference
        // table.
        if (cImpl > 0 && dataType1 != -1) {
            Href(static_cast<HREFTYPE>(dataType1));
            t.impls.push_back({static_cast<HREFTYPE>(dataType1), 0});
        }
        break;
    default: break;
    }
    // Counts what was kept, not what the file states: a dispatch interface gets 1, or 0 in a
    // library with no reference to IDispatch.
    t.attr.cImplTypes = static_cast<WORD>(t.impls.size());
}

void Reader::ReadType(UINT i)
{
    int64_t ti = At(kSegTypeInfo, int64_t{kTypeInfoSize} * i, kTypeInfoSize);
    auto& pType = m_d.types[i];
    pType = std::make_unique<RyTlbType>();
    RyTlbType& t = *pType;
    t.index = i;
    int32_t kind = I32(ti + kTiTypeKind);
    // Checked before the cast, so that typekind is always one of the enumerators.
    Need((kind & 0xF) < TKIND_MAX);
    TYPEATTR& a = t.attr;
    a.typekind = static_cast<TYPEKIND>(kind & 0xF);
    a.cbAlignment = static_cast<WORD>((kind >> 11) & 0x1F);
    a.guid = Guid(I32(ti + kTiPosGuid));
    a.lcid = static_cast<LCID>(I32(kHdrLcid2));
    a.memidConstructor = MEMBERID_NIL;
    a.memidDestructor = MEMBERID_NIL;
    a.cbSizeInstance = static_cast<ULONG>(I32(ti + kTiSize));
    uint32_t elements = static_cast<uint32_t>(I32(ti + kTiElements));
    // For example 0x00020005 means 5 functions and 2 variables.
    int cFuncs = static_cast<int>(elements & 0xFFFF), cVars = static_cast<int>(elements >> 16);
    a.wTypeFlags = static_cast<WORD>(I32(ti + kTiFlags));
    uint32_t version = static_cast<uint32_t>(I32(ti + kTiVersion));
    a.wMajorVerNum = static_cast<WORD>(version);
    a.wMinorVerNum = static_cast<WORD>(version >> 16);
    a.cbSizeVft = static_cast<WORD>(I16(ti + kTiSizeVft));
    t.name = Name(I32(ti + kTiNameOffset));
    t.doc = String(I32(ti + kTiDocString));
    t.helpStringContext = static_cast<DWORD>(I32(ti + kTiHelpStringContext));
    t.helpContext = static_cast<DWORD>(I32(ti + kTiHelpContext));
    Cust(I32(ti + kTiCustData), t.cust);
    int32_t dataType1 = I32(ti + kTiDataType1);
    if (a.typekind == TKIND_ALIAS) a.tdescAlias = Type(dataType1);

    if (cFuncs + cVars > 0) {
        int64_t memOff = I32(ti + kTiMemOffset);
        Need(memOff >= 0);
        int32_t infoLen = I32(memOff);
        // Makes sure that the records and all three tables, 12 bytes a member, are in the file
        // before ReadFuncs and ReadVars reserve room for that many members.
        Need(infoLen >= 0 && memOff + 4 + infoLen + 12 * (int64_t{cFuncs} + cVars) <= m_cb);
        if (cFuncs) ReadFuncs(t, memOff, cFuncs, cVars);
        if (cVars) ReadVars(t, memOff, cFuncs, cVars);
    }
    a.cFuncs = static_cast<WORD>(t.funcs.size());
    a.cVars = static_cast<WORD>(t.vars.size());
    ReadImpls(t, ti, dataType1);
    if (a.typekind == TKIND_DISPATCH && (a.wTypeFlags & TYPEFLAG_FDUAL)) {
        Need(dataType1 != -1);
        Href(static_cast<HREFTYPE>(dataType1));
        // Must follow the reading of the members, which the view copies. The copy also takes over
        // IDispatch as its base, so the next line puts the stored base in its place.
        MakeVtableView(i);
        m_d.vtableViews[i]->impls.assign(1, {static_cast<HREFTYPE>(dataType1), 0});
    }
}

// A dual interface is stored with its vtable functions; the dispatch view calls them with
// their result in place of the HRESULT and without the return-value parameter.
void Reader::MakeVtableView(UINT i)
{
    RyTlbType& disp = *m_d.types[i];
    // Copied before the loop below rewrites the functions, so the view keeps their HRESULTs,
    // vtable offsets and return-value parameters.
    auto pVtbl = std::make_unique<RyTlbType>(disp);
    pVtbl->attr.typekind = TKIND_INTERFACE;
    pVtbl->attr.cImplTypes = 1;
    // The seven methods of IDispatch, its three from IUnknown included: 28 bytes with 4-byte
    // pointers, 56 with 8-byte ones.
    disp.attr.cbSizeVft = static_cast<WORD>(7 * (m_d.attr.syskind == SYS_WIN64 ? 8 : 4));
    for (RyTlbFunc& f : disp.funcs) {
        FUNCDESC& fd = f.desc;
        fd.funckind = FUNC_DISPATCH;
        fd.oVft = 0;
        // A function that does not return HRESULT keeps its return type and all its parameters.
        if (fd.elemdescFunc.tdesc.vt != VT_HRESULT) continue;
        fd.elemdescFunc = ELEMDESC{};
        fd.elemdescFunc.tdesc.vt = VT_VOID;
        if (!f.elems.empty() && (f.elems.back().paramdesc.wParamFlags & PARAMFLAG_FRETVAL) &&
            f.elems.back().tdesc.vt == VT_PTR) {
            // The pointed-to type becomes the result, so HRESULT Get([out, retval] long*) turns
            // into long Get(). It is copied before the parameter goes. Without such a parameter
            // the result stays VT_VOID.
            fd.elemdescFunc.tdesc = *f.elems.back().tdesc.lptdesc;
            f.elems.pop_back();
            f.defaults.pop_back();
            f.paramCust.pop_back();
            // The last parameter may have had no name, in which case there is none to drop.
            if (f.paramNames.size() > f.elems.size()) f.paramNames.pop_back();
            fd.cParams = static_cast<SHORT>(f.elems.size());
        }
    }
    m_d.vtableViews[i] = std::move(pVtbl);
}

// References, aliases and implemented types that lead back to where they started.
void Reader::CheckLoops() const
{
    size_t n = m_d.types.size();
    auto local = [&](HREFTYPE h, std::vector<size_t>& out) {
        // The low two bits are 0 for a type of this library, and the rest is its offset: 200 / 100
        // gives type 2. Imported references are left out.
        if ((h & 3) == 0 && h / kTypeInfoSize < n) out.push_back(h / kTypeInfoSize);
    };
    // Both views of a type share one node, so a loop that passes through the dispatch view and the
    // vtable view is found too.
    std::vector<std::vector<size_t>> edges(n);
    for (size_t i = 0; i < n; ++i) {
        const RyTlbType* views[2] = {m_d.types[i].get(), m_d.vtableViews[i].get()};
        for (const RyTlbType* t : views) {
            if (!t) continue;
            for (const RyTlbImpl& impl : t->impls) local(impl.href, edges[i]);
            if (t->attr.typekind == TKIND_ALIAS) {
                const TYPEDESC* td = &t->attr.tdescAlias;
                // Steps through pointers and arrays to the named type beneath, as an alias of a
                // pointer to itself is also a loop.
                for (int k = 0; k <= kMaxTypeDepth && td; ++k) {
                    if (td->vt == VT_PTR || td->vt == VT_SAFEARRAY)
                        td = td->lptdesc;
                    else if (td->vt == VT_CARRAY)
                        td = &td->lpadesc->tdescElem;
                    else
                        break;
                }
                if (td && td->vt == VT_USERDEFINED) local(td->hreftype, edges[i]);
            }
        }
    }
    // 0 is unseen, 1 on the path being walked, 2 finished. The walk keeps its own stack, so a long
    // chain of bases cannot exhaust the call stack.
    std::vector<int> state(n, 0);
    std::vector<std::pair<size_t, size_t>> stack;
    for (size_t s = 0; s < n; ++s) {
        if (state[s]) continue;
        state[s] = 1;
        stack.push_back({s, 0});
        while (!stack.empty()) {
            auto& [v, k] = stack.back();
            if (k == edges[v].size()) {
                state[v] = 2;
                stack.pop_back();
                continue;
            }
            // The stored k moves on first, so the walk resumes at the next edge when w is done.
            // Neither v nor k may be used after the push below, which can move the stack's
            // elements.
            size_t w = edges[v][k++];
            // Only a type on the current path closes a loop. Two interfaces with a common base
            // meet it in state 2, which is allowed.
            Need(state[w] != 1);
            if (state[w] == 0) {
                state[w] = 1;
                stack.push_back({w, 0});
            }
        }
    }
}

void Reader::Read()
{
    Need(m_cb >= kHeaderSize);
    // A file with the right magic but another version ends as TYPE_E_INVDATAREAD, not as an
    // unsupported format.
    Need(RyGetLE32(m_p) == kMagic && RyGetLE32(m_p + 4) == kVersion);
    int32_t varFlags = I32(kHdrVarFlags);
    int32_t cTypes = I32(kHdrTypeInfoCount);
    Need(cTypes >= 0);
    // The header is followed by 4 bytes a type and, if flagged, the help DLL's offset; the segment
    // directory comes next. Three types with the flag give 84 + 12 + 4 = 100.
    int64_t segDir = kHeaderSize + 4 * int64_t{cTypes} + ((varFlags & kHelpDllFlag) ? 4 : 0);
    Need(segDir + int64_t{kSegCount} * kSegEntrySize <= m_cb);
    for (int s = 0; s < kSegCount; ++s) {
        Seg& g = m_seg[s];
        g.off = I32(segDir + int64_t{kSegEntrySize} * s);
        g.len = I32(segDir + int64_t{kSegEntrySize} * s + 4);
        if (g.off < 0) {
            // Clears the length too, so that code which sizes things from it sees an absent
            // segment as empty.
            g = Seg{};
            continue;
        }
        Need(g.len >= 0 && g.off + g.len <= m_cb);
    }
    // Proves the count against real bytes before the type vectors are sized from it.
    Need(int64_t{cTypes} * kTypeInfoSize <= m_seg[kSegTypeInfo].len);

    TLIBATTR& a = m_d.attr;
    a.guid = Guid(I32(kHdrPosGuid));
    a.lcid = static_cast<LCID>(I32(kHdrLcid2));
    Need((varFlags & 0xF) <= SYS_WIN64);
    a.syskind = static_cast<SYSKIND>(varFlags & 0xF);
    uint32_t version = static_cast<uint32_t>(I32(kHdrVersion));
    // The low word is the major version: 0x00010002 is version 2.1.
    a.wMajorVerNum = static_cast<WORD>(version);
    a.wMinorVerNum = static_cast<WORD>(version >> 16);
    a.wLibFlags = static_cast<WORD>(I32(kHdrFlags));
    m_d.name = Name(I32(kHdrNameOffset));
    m_d.doc = String(I32(kHdrHelpString));
    m_d.helpFile = String(I32(kHdrHelpFile));
    m_d.helpContext = static_cast<DWORD>(I32(kHdrHelpContext));
    m_d.helpStringContext = static_cast<DWORD>(I32(kHdrHelpStringContext));
    if (varFlags & kHelpDllFlag) m_d.helpDll = String(I32(kHeaderSize));
    Cust(I32(kHdrCustData), m_d.cust);
    m_d.dispatchHref = static_cast<HREFTYPE>(I32(kHdrDispatchPos));
    if (m_d.dispatchHref != static_cast<HREFTYPE>(-1)) Href(m_d.dispatchHref);
    ReadImports();

    size_t cTd = static_cast<size_t>(m_seg[kSegTypeDesc].len / kTypeDescSize);
    // Sized before any type is read, since TableType indexes both vectors and does not grow them.
    m_tdState.assign(cTd, 0);
    m_tdNode.assign(cTd, nullptr);
    m_d.types.resize(static_cast<size_t>(cTypes));
    m_d.vtableViews.resize(static_cast<size_t>(cTypes));
    for (int32_t i = 0; i < cTypes; ++i) ReadType(static_cast<UINT>(i));

    // Checked only now because types may refer to later ones. The low two bits tell the kind: 0 a
    // type here, 1 an import, anything else is refused.
    for (HREFTYPE h : m_hrefs) {
        switch (h & 3) {
        case 0: Need(h / kTypeInfoSize < static_cast<HREFTYPE>(cTypes) && h % kTypeInfoSize == 0); break;
        case 1: {
            int32_t off = static_cast<int32_t>(h & ~HREFTYPE{3});
            // One import is often referred to many times; its record is read once and kept under
            // the full reference, low bits included.
            if (m_d.importRefs.count(h)) break;
            int64_t at = At(kSegImpInfo, off, kImpInfoSize);
            RyTlbImportRef r;
            int32_t flags = I32(at);
            r.file = I32(at + 4);
            Need(m_d.importFiles.count(r.file) == 1);
            r.fByGuid = flags & kImpInfoByGuid;
            r.index = I32(at + 8);
            // The record's last word is a GUID offset or an index, as the flag says; only the
            // first can be looked up here.
            r.guid = r.fByGuid ? Guid(r.index) : GUID_NULL;
            m_d.importRefs[h] = r;
            break;
        }
        default: throw Bad();
        }
    }
    CheckLoops();
    // Comes last because the vtable views are copies: each view must point at its own parameters
    // and values, not at those of the type it was copied from.
    for (size_t i = 0; i < m_d.types.size(); ++i) {
        Fix(*m_d.types[i]);
        if (m_d.vtableViews[i]) Fix(*m_d.vtableViews[i]);
    }
}

// Points the descriptions at their parameters, defaults and values, once all are in place.
void Reader::Fix(RyTlbType& t)
{
    for (RyTlbFunc& f : t.funcs) {
        f.desc.lprgelemdescParam = f.elems.empty() ? nullptr : f.elems.data();
        for (size_t j = 0; j < f.elems.size(); ++j) {
            PARAMDESC& pd = f.elems[j].paramdesc;
            pd.pparamdescex = (pd.wParamFlags & PARAMFLAG_FHASDEFAULT) ? &f.defaults[j] : nullptr;
        }
    }
    for (RyTlbVar& v : t.vars)
        if (v.desc.varkind == VAR_CONST) v.desc.lpvarValue = &v.value;
}
} // namespace

RyTlbData::~RyTlbData()
{
    // Frees each string once, however many variants point to it.
    for (BSTR bstr : texts) SysFreeString(bstr);
}

HRESULT RyReadMsft(const uint8_t* p, size_t cb, RyTlbData& data)
{
    if (cb >= 4 && RyGetLE32(p) == kMagicSltg) return TYPE_E_UNSUPFORMAT;
    if (cb < 4 || RyGetLE32(p) != kMagic) return TYPE_E_UNSUPFORMAT;
    try {
        // On failure data may be partly filled and should be dropped; its destructor frees the
        // strings listed so far.
        Reader(p, cb, data).Read();
    } catch (const Bad&) {
        return TYPE_E_INVDATAREAD;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}
