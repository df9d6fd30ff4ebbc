// The small icons of model objects: the row of a type's icon in the browser strip, the type
// images cut from it for every type of the metamodel, an object's display bitmap cached in
// the object, and the colours of objects in the editors.
#include "winbase/utils/stock.h"

#include "platform/rygui/ryconvbmp.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/winbase-dialogs.h"

#include <cstdio>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {
// The row of each known type's icon in the browser strip.
int iRowOfType(const JnObjType* pType)
{
    // The table holds the addresses of the type globals and reads them at the time of the lookup,
    // so it follows whatever types are set then.
    const std::pair<JnObjType* const*, int> rows[] = {
        {&pk_TYPE_SubjectArea, 1}, {&pk_TYPE_Diagram, 2},    {&pk_TYPE_Entity, 3},      {&pk_TYPE_Qualifier, 4},
        {&pk_TYPE_Table, 5},       {&pk_TYPE_View, 6},       {&pk_TYPE_Function, 7},    {&pk_TYPE_Panel, 8},
        {&pk_TYPE_Field, 9},       {&pk_TYPE_Name, 10},      {&pk_TYPE_Value, 11},      {&pk_TYPE_Label, 12},
        {&pk_TYPE_Number, 13},     {&pk_TYPE_List, 14},      {&pk_TYPE_State, 15},      {&pk_TYPE_Report, 16},
        {&pk_TYPE_Message, 25},    {&pk_TYPE_Variable, 26},  {&pk_TYPE_Comment, 27},    {&pk_TYPE_Attribute, 28},
        {&pk_TYPE_Topic, 29},      {&pk_TYPE_Set, 30},       {&pk_TYPE_SourceCode, 37}, {&pk_TYPE_Package, 38},
        {&pk_TYPE_Component, 40},  {&pk_TYPE_Interface, 41}, {&pk_TYPE_Page, 71},       {&pk_TYPE_CodeLibrary, 72},
    };
    // The null check keeps a null type from matching a global that is not set.
    for (const auto& [ppType, iRow] : rows)
        if (pType && *ppType == pType) return iRow;
    // Row 19 serves types without a row of their own, and also a null type.
    return 19;
}

// Whether the list's system type (the target of its LstTypeSys triple) is "Dependency".
int fIsDependencyList(JnObj* pList)
{
    if (!pList || pList->pkGetObjType() != pk_TYPE_List || !pk_APP || !pk_APP->pkLocalMdl) return 0;
    JnContainer<JnTriple> triples;
    // Source and verb are fixed and the target is left open. The first triple found decides, and a
    // list without one is not a dependency list.
    pk_APP->pkLocalMdl->QueryTriple(pList, pk_VERB_LstTypeSys, nullptr, nullptr, &triples);
    JnTriple* pTriple = triples.PeekHead();
    JnObj* pSysType = pTriple ? pTriple->pobjGetTarget() : nullptr;
    if (!pSysType) return 0;
    char szName[JnObj::kNameBufLen];
    // The name is compared with a text from the resources, ignoring case, so it has to agree with
    // that text and not with a word fixed in the code.
    return RyStrCmpI(pSysType->pszName(szName, 0, nullptr), RyResText(kTxtDependency)) == 0;
}

// The COM kinds whose images each type gets besides kind 0.
std::vector<int> ComKindsOf(const JnObjType* pType)
{
    // InitTypeBmpTables makes images for just these kinds. A kind that hTypeImage can ask for has
    // to be listed under its type, or no image will have been made for that key. Kind 6 under List
    // is for dependency lists.
    if (pType == pk_TYPE_Package) return {1, 10};
    if (pType == pk_TYPE_Field) return {6, 7, 8, 9};
    if (pType == pk_TYPE_Function) return {4, 5, 3};
    if (pType == pk_TYPE_List) return {6};
    return {};
}
} // namespace

int iGetIconPosi(JnObjType* pType, int iComKind)
{
    // The same kind can mean different rows: a list with kind 6 is a dependency list and a field
    // with kind 6 a property, hence the flag.
    if (iComKind != 0) return iGetIconPosiForComKind(iComKind, pType == pk_TYPE_List);
    return iRowOfType(pType);
}

int iGetIconPosi(JnObj* pObj)
{
    if (!pObj) return 19;
    // Lists are settled here without asking for a COM kind. An ordinary list gets 14, its row in
    // the table, and a dependency list 50.
    if (pObj->pkGetObjType() == pk_TYPE_List) return fIsDependencyList(pObj) ? 50 : 14;
    return iGetIconPosi(pObj->pkGetObjType(), RyComType(pObj));
}

int RyComType(JnObj* pObj)
{
    using M = RyComponentManager;
    // An object that is not stored counts as kind 0 and so gets its type's plain icon.
    if (!pObj || !pObj->fIsStored()) return 0;
    // The first test that holds decides, so the order matters: an object that is both a default
    // method and a method gets 5, not 4. The same goes for default properties, 7 before 6.
    if (M::IsEvent(pObj)) return 3;
    if (M::IsDefaultMethod(pObj)) return 5;
    if (M::IsMethod(pObj)) return 4;
    if (M::IsDefaultProperty(pObj)) return 7;
    if (M::IsProperty(pObj) || M::IsHiddenProp(pObj) || M::IsRestrictedProp(pObj)) return 6;
    if (M::IsEnum(pObj)) return 8;
    if (M::IsComPkg(pObj) || M::IsComConnPkg(pObj)) return 1;
    if (M::IsServiceConnectorPkg(pObj) || M::IsServiceWrapperPkg(pObj)) return 10;
    if (M::IsStruct(pObj)) return 9;
    return 0;
}

void InitTypeBmpTables()
{
    // The table is set up first, even without a metamodel; in that case no images are added to it
    // here.
    InitTypeBmpTable();
    JnMetaData* pMeta = pk_APP ? pk_APP->pkMetaData : nullptr;
    if (!pMeta) return;
    for (JnObjType* pType : pMeta->rkTypes()) {
        const int iId = static_cast<int>(pType->iGetId());
        AddTypeBmpImages(iId, 0, iGetIconPosi(pType, 0));
        for (int iKind : ComKindsOf(pType)) AddTypeBmpImages(iId, iKind, iGetIconPosi(pType, iKind));
    }
}

namespace {
// Pictures by the surrogate of the object that owns them, made while a model is open. An
// entry taken out is kept until the table goes: objects may still show it from their cache.
struct ObjBmpTable {
    // The key is the owner of the picture and not the object on display, so objects that inherit
    // one picture share one bitmap.
    std::unordered_map<int32_t, std::unique_ptr<Bitmap>> entries;
    std::vector<std::unique_ptr<Bitmap>> retired;

    Bitmap* pFind(int32_t lOwner)
    {
        auto it = entries.find(lOwner);
        return it != entries.end() ? it->second.get() : nullptr;
    }
    // The bitmap is moved to the retired list before its entry is erased, so its address stays
    // good. An owner without an entry is passed over.
    void Retire(int32_t lOwner)
    {
        auto it = entries.find(lOwner);
        if (it == entries.end()) return;
        retired.push_back(std::move(it->second));
        entries.erase(it);
    }
};
// Null until InitObjBmpTable is called. Without the table, objects are shown with their type
// images.
std::unique_ptr<ObjBmpTable> g_pObjTable;

// The picture behind an object: its own (not deleted), else the first it inherits.
JnLargeProperty* pkPictureOf(JnObj* pObj)
{
    if (JnLargeProperty* pOwn = pObj->pkFindLargeProperty(LP_PICTURE, 1)) return pOwn;
    return pObj->pkGetInheritedLargeProperty(LP_PICTURE);
}

// The type image of an object for its extraction state and COM kind.
HBITMAP hTypeImage(JnObj* pObj, int iVirtualDigit)
{
    // The key needs 1 for an object that is not extracted, the opposite of what the object
    // reports.
    const int iNotExtracted = pObj->fIsObjectExtracted() ? 0 : 1;
    // The dependency check comes first because RyComType does not know about dependency lists.
    const int iKind = fIsDependencyList(pObj) ? 6 : RyComType(pObj);
    const int iTypeId = pObj->pkGetObjType() ? static_cast<int>(pObj->pkGetObjType()->iGetId()) : 0;
    return GetTypeBmp(lTypeBmpKey(iTypeId, iNotExtracted, iVirtualDigit, iKind));
}

// Clears the caches of this object alone. Others that inherit its picture keep their pointers,
// which is why bitmaps are retired and not deleted.
void ClearCachedBmps(JnObj* pObj)
{
    pObj->SetDisplayBmp(nullptr);
    pObj->SetVirtualDisplayBmp(nullptr);
}
} // namespace

void InitObjBmpTable()
{
    if (!g_pObjTable) g_pObjTable = std::make_unique<ObjBmpTable>();
}

void DeleteObjBmpTable() { g_pObjTable.reset(); }

void EmptyObjBmpTable()
{
    // This also frees the retired bitmaps. Pointers still cached in objects are invalid afterwards
    // and must be dropped, as JnClearDisplayBmps does.
    if (g_pObjTable) g_pObjTable = std::make_unique<ObjBmpTable>();
}

HBITMAP AddObjBmpTableEntry(JnObj* pObj)
{
    JnLargeProperty* pPicture = pObj && g_pObjTable ? pkPictureOf(pObj) : nullptr;
    if (!pPicture) return nullptr;
    RyString strName;
    std::unique_ptr<Bitmap> pBitmap(
        pPicture->hGetPicture(strName, 16, 16, static_cast<int>(GetSysColor(COLOR_WINDOW))));
    if (!pBitmap) return nullptr;
    const int32_t lOwner = pPicture->surGetSurrogate();
    // Assigning over an existing entry would delete a bitmap that objects may still hold, so the
    // old one is retired first.
    g_pObjTable->Retire(lOwner);
    // Taken before the move empties pBitmap. The table stays the owner of what is returned.
    Bitmap* pEntry = pBitmap.get();
    g_pObjTable->entries[lOwner] = std::move(pBitmap);
    return pEntry;
}

void UpdateObjBmpTableEntry(JnObj* pObj)
{
    if (!pObj || !g_pObjTable) return;
    // An entry is redrawn in place only if the object has a picture of its own. With an inherited
    // picture, or with no entry yet, a new entry is made under the picture's owner.
    Bitmap* pOwn = pObj->pkFindLargeProperty(LP_PICTURE, 1) ? g_pObjTable->pFind(pObj->surGetSurrogate()) : nullptr;
    if (!pOwn) {
        AddObjBmpTableEntry(pObj);
        return;
    }
    RyString strName;
    std::unique_ptr<Bitmap> pFresh(pObj->LoadPicture(strName, 16, 16, GetSysColor(COLOR_WINDOW), 0));
    // Drawn into the same bitmap, so that the handles objects hold stay valid.
    if (pFresh) *pOwn = *pFresh;
}

int DeleteObjBmpTableEntry(JnObj* pObj)
{
    JnLargeProperty* pPicture = pObj ? pkPictureOf(pObj) : nullptr;
    if (!pPicture) return 0;
    // For an inherited picture this retires the entry of the ancestor that owns it. The next
    // display of the picture makes a new one.
    if (g_pObjTable) g_pObjTable->Retire(pPicture->surGetSurrogate());
    ClearCachedBmps(pObj);
    return 1;
}

int SaveObjBmp(JnObj* pObj, HBITMAP hBitmap, RyString& strName)
{
    if (!pObj) return 0;
    // The order matters: the table is refreshed from the picture just saved, and the caches are
    // cleared last so that the next display looks it up again. Both happen whatever the save
    // returns, and that result goes back to the caller.
    const int fSaved = pObj->SavePicture(hBitmap, strName);
    UpdateObjBmpTableEntry(pObj);
    ClearCachedBmps(pObj);
    return fSaved;
}

HBITMAP hJnLoadPictureFile(const char* pszFile)
{
    std::FILE* p = pszFile && *pszFile ? std::fopen(pszFile, "rb") : nullptr;
    if (!p) return nullptr;
    std::vector<uint8_t> bytes;
    uint8_t buf[8192];
    // Reads blocks of up to 8192 bytes until nothing more comes. A read error ends the loop just
    // as the end of the file does.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(p);
    std::unique_ptr<Bitmap> pPicture(RyBitmapFromFileImage(bytes.data(), bytes.size()));
    if (!pPicture) return nullptr;
    constexpr COLORREF kMagenta = RGB(255, 0, 255);
    // The converted 32 by 32 bitmap is released to the caller, who must delete it. The one decoded
    // from the file is freed on return.
    return RyConvertGDItoBMP(pPicture.get(), PICTYPE_BITMAP, 32, 32, kMagenta, kMagenta).release();
}

HBITMAP GetDisplayBmp(JnObj* pObj, int iVirtual)
{
    if (!pObj) return nullptr;
    HBITMAP hCached = iVirtual ? pObj->GetVirtualDisplayBmp() : pObj->GetDisplayBmp();
    if (hCached) return hCached;
    if (iVirtual) {
        // For virtual display the object's picture is not considered, only its type image. A value
        // of -1 sets the digit in the key to 1; others give 0.
        HBITMAP hImage = hTypeImage(pObj, iVirtual == -1 ? 1 : 0);
        pObj->SetVirtualDisplayBmp(hImage);
        return hImage;
    }
    HBITMAP hImage = nullptr;
    if (g_pObjTable)
        if (JnLargeProperty* pPicture = pkPictureOf(pObj)) {
            // The table is asked first, and the bitmap is made on the first display of any object
            // that uses this picture.
            hImage = g_pObjTable->pFind(pPicture->surGetSurrogate());
            if (!hImage) hImage = AddObjBmpTableEntry(pObj);
        }
    // Reached without a table, without a picture, or when the picture could not be turned into a
    // bitmap.
    if (!hImage) hImage = hTypeImage(pObj, 0);
    pObj->SetDisplayBmp(hImage);
    return hImage;
}

HBITMAP GetDisplayBmp(JnQryObj* pQry, int iVirtual)
{
    if (!pQry) return nullptr;
    // A stored real object goes through its own cache. Otherwise the type image of the base object
    // is looked up each time and cached nowhere, and without a base the result is null.
    if (JnObj* pReal = pQry->pobjGetReal(); pReal && pReal->fIsStored()) return GetDisplayBmp(pReal, iVirtual);
    JnObj* pBase = pQry->pobjGetBaseReal();
    return pBase ? hTypeImage(pBase, iVirtual == -1 ? 1 : 0) : nullptr;
}

void JNSetObjColor(JnObj* pObj, LONG& lColor, bool fLevel)
{
    if (!pObj) return;
    // The level colour goes before the colours by type, but only for objects whose data is not
    // modified.
    if (fLevel && !pObj->fIsDataModified()) {
        lColor = static_cast<LONG>(lGetConfigColor(ET_ME_LEVEL));
        return;
    }
    const JnObjType* pType = pObj->pkGetObjType();
    // For other types lColor is left as it came, so the caller has to set a default beforehand.
    if (pType == pk_TYPE_Value)
        lColor = static_cast<LONG>(lGetConfigColor(ET_AD_VALUE));
    else if (pType == pk_TYPE_State)
        lColor = static_cast<LONG>(lGetConfigColor(ET_AD_STATE));
    else if (pType == pk_TYPE_Field)
        lColor = static_cast<LONG>(lGetConfigColor(ET_AD_FIELD));
    else if (pType == pk_TYPE_Variable)
        lColor = static_cast<LONG>(lGetConfigColor(ET_AD_VARIABLE));
}

void JnClearDisplayBmps()
{
    JnMetaData* pMeta = pk_APP ? pk_APP->pkMetaData : nullptr;
    if (!pMeta) return;
    for (JnObjType* pType : pMeta->rkTypes())
        for (JnObj* pObj = pType->GetFirst(); pObj; pObj = pType->GetNext()) {
            pObj->SetDisplayBmp(nullptr);
            pObj->SetVirtualDisplayBmp(nullptr);
        }
}
