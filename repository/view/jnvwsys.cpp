// The system values of views: the groups of what a view contains, its index, the index's
// uniqueness or order and its join types, read from a System object's name; and the texts the
// view dialogs show for the names.
#include "repository/view/jnentvw.h"
#include "repository/view/jnvwjoin.h"

#include "repository/query/jnqryobj.h"

#include "resources/ids/view.h"

#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rystring.h"

#include <cstring>

namespace {
// The group is kept as a plain int so that one look-up serves the four enums of this file; each
// eJnGet function fills the rows with its own enum's values and casts the result back.
struct GroupName {
    int iResId;
    int iGroup;
};

// The group of the first name the value's name equals, case ignored; the none group else.
template <size_t N> int iGroupOfName(JnQryObj* pValue, const GroupName (&aNames)[N], int iNone)
{
    // A null value and a value whose name is null both leave the pointer null, so the loop never
    // runs and the none group comes back, just as for an unknown name.
    const char* pszName = pValue ? pValue->pszGetName() : nullptr;
    // N is deduced from the table, so a row added to a caller's table is searched without a count
    // to update.
    for (size_t i = 0; pszName && i < N; ++i)
        if (iJnCompareQueryNames(pszName, RyResText(aNames[i].iResId)) == 0) return aNames[i].iGroup;
    return iNone;
}

// A text of the view dialogs and the system value's name it stands for.
struct GuiName {
    int iGuiId;
    int iSystemId;
};
// Searched from the top, so if two rows had the same text on the searched side, the later one
// could not be reached in that direction. There are no rows for the join types: their names pass
// through the mapping unchanged unless they equal a text listed here.
constexpr GuiName kGuiNames[] = {
    {kTxtGuiCntAll, kTxtVwCntAll},
    {kTxtGuiCntDerived, kTxtVwCntDerived},
    {kTxtGuiCntKeys, kTxtVwCntKeys},
    {kTxtGuiCntLocal, kTxtVwCntLocal},
    {kTxtGuiCntMapped, kTxtVwCntMapped},
    {kTxtGuiCntNondropped, kTxtVwCntNondropped},
    {kTxtGuiCntNonkey, kTxtVwCntNonkey},
    {kTxtGuiCntReal, kTxtVwCntReal},
    {kTxtGuiCntSelected, kTxtVwCntSelected},
    {kTxtGuiCntSuperord, kTxtVwCntSuperord},
    {kTxtGuiCntVirtual, kTxtVwCntVirtual},
    {kTxtGuiIdxAll, kTxtVwIdxAll},
    {kTxtGuiIdxPrimary, kTxtVwIdxPrimary},
    {kTxtGuiIdxSelected, kTxtVwIdxSelected},
    {kTxtGuiIdxSelectedReal, kTxtVwIdxSelectedReal},
    {kTxtGuiIdxUnkeyed, kTxtVwIdxUnkeyed},
    {kTxtGuiIdxTypFCFO, kTxtVwIdxTypFCFO},
    {kTxtGuiIdxTypFIFO, kTxtVwIdxTypFIFO},
    {kTxtGuiIdxTypLIFO, kTxtVwIdxTypLIFO},
    {kTxtGuiIdxTypNo, kTxtVwIdxTypNo},
    {kTxtGuiIdxTypYes, kTxtVwIdxTypYes},
    {kTxtGuiSelDynamic, kTxtVwSelDynamic},
    {kTxtGuiSelStatic, kTxtVwSelStatic},
    {kTxtGuiSortAscending, kTxtSortAscending},
    {kTxtGuiSortDescending, kTxtSortDescending},
};

// One table serves both directions: the flag picks which column is compared and the other column
// is the result. With fToSystem set, the text of kTxtGuiIdxAll yields the text of kTxtVwIdxAll;
// with it clear, the reverse.
void MapString(const RyString& strIn, RyString& strOut, bool fToSystem)
{
    for (const GuiName& row : kGuiNames) {
        // The comparison is exact, unlike the look-up of groups, so a text that differs only in
        // case is not mapped.
        if (std::strcmp(strIn.c_str(), RyResText(fToSystem ? row.iGuiId : row.iSystemId)) != 0) continue;
        strOut = RyResText(fToSystem ? row.iSystemId : row.iGuiId);
        // Leaving here keeps the copy after the loop from overwriting the mapped text.
        return;
    }
    // A text without a row is handed on as it is, and the caller gets no sign that nothing
    // matched.
    strOut = strIn;
}
} // namespace

VwCnt_Group eJnGetViewContainsGroup(JnQryObj* pValue)
{
    // Each row carries its own enum value, so the rows need not follow the enum's order.
    static const GroupName aNames[] = {{kTxtVwCntAll, Cnt_All},
                                       {kTxtVwCntReal, Cnt_Real},
                                       {kTxtVwCntKeys, Cnt_Keys},
                                       {kTxtVwCntSelected, Cnt_Selected},
                                       {kTxtVwCntSuperord, Cnt_Superord},
                                       {kTxtVwCntLocal, Cnt_Local},
                                       {kTxtVwCntNonkey, Cnt_Nonkey},
                                       {kTxtVwCntVirtual, Cnt_Virtual},
                                       {kTxtVwCntMapped, Cnt_Mapped},
                                       {kTxtVwCntDerived, Cnt_Derived},
                                       {kTxtVwCntNondropped, Cnt_Nondropped}};
    return static_cast<VwCnt_Group>(iGroupOfName(pValue, aNames, Cnt_None));
}

VwIdx_Group eJnGetViewIndexGroup(JnQryObj* pValue)
{
    static const GroupName aNames[] = {{kTxtVwIdxPrimary, Idx_Primary},
                                       {kTxtVwIdxUnkeyed, Idx_Unkeyed},
                                       {kTxtVwIdxSelected, Idx_Selected},
                                       {kTxtVwIdxSelectedReal, Idx_SelectedReal},
                                       {kTxtVwIdxAll, Idx_All}};
    return static_cast<VwIdx_Group>(iGroupOfName(pValue, aNames, Idx_None));
}

// Uniqueness and order share one enum, so a value yields either yes or no or one of the orders,
// never a combination.
VwIdxTyp_Group eJnGetViewIndexTypeGroup(JnQryObj* pValue)
{
    static const GroupName aNames[] = {{kTxtVwIdxTypYes, IdxTyp_Yes},
                                       {kTxtVwIdxTypNo, IdxTyp_No},
                                       {kTxtVwIdxTypLIFO, IdxTyp_LIFO},
                                       {kTxtVwIdxTypFIFO, IdxTyp_FIFO},
                                       {kTxtVwIdxTypFCFO, IdxTyp_FCFO}};
    return static_cast<VwIdxTyp_Group>(iGroupOfName(pValue, aNames, IdxTyp_None));
}

// The name of kTxtVwJoinRight gives VwJoin_Right (1); a null value or an unknown name gives
// VwJoin_None (4), which JnVwJoin::eGetJoinType also returns for a join without a join relation.
VwJoinTyp_Group eJnGetViewJoinTypeGroup(JnQryObj* pValue)
{
    static const GroupName aNames[] = {{kTxtVwJoinLeft, VwJoin_Left},
                                       {kTxtVwJoinRight, VwJoin_Right},
                                       {kTxtVwJoinInner, VwJoin_Inner},
                                       {kTxtVwJoinFull, VwJoin_Full}};
    return static_cast<VwJoinTyp_Group>(iGroupOfName(pValue, aNames, VwJoin_None));
}

void JnEntVw::MapGUIStringToSystemString(const RyString& strIn, RyString& strOut) { MapString(strIn, strOut, true); }

void JnEntVw::MapSystemStringToGUIString(const RyString& strIn, RyString& strOut) { MapString(strIn, strOut, false); }
