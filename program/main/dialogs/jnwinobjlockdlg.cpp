// The object flags dialog.
#include "program/main/dialogs/jnwinobjlockdlg.h"

#include "platform/ryutil/ryassert.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnobjlock.h"
#include "repository/utils/jnsort.h"
#include "resources/ids/ui/lists.h"

#include <cstdio>
#include <string>

namespace {
// Lists object flags in a grid and releases them through the group model. Load copies the
// metadata's flags into m_flags, and SortAndShow orders that list with the current comparison and
// rebuilds the rows, giving each row its flag as item pointer. Pressed changes the comparison and
// sorts again without reloading. OKed works from the rows' item pointers and then reloads, so that
// rows and list stay in step.
const char* const kSource = "Src\\Main\\Dialogs\\Oblckdlg";
constexpr int kGridId = 10;

JnGrpMdl* OpenGroupModel() { return pk_APP && pk_APP->pkGrpMdlWin ? pk_APP->pkGrpMdl : nullptr; }
} // namespace

JnWinObjLockDlg::JnWinObjLockDlg(Window* pParent)
    : JnWinDialog(pParent, kDlgObjectFlags), m_grid(this, "G_OBJLCK", kGridId, 0, false), m_unflag(this, ResID(IDOK)),
      m_byObject(this, ResID(kCtlFlagsByObject)), m_pfnCompare(ObjLockSortObj)
{
    m_unflag.Disable();
    if (JnGrpMdl* pGrp = OpenGroupModel()) {
        m_unflag.Enable();
        pGrp->fReLoadObjLocks();
    }
    m_byObject.SetChecked(1);
    Load();
    SortAndShow();
    Show();
}

JnWinObjLockDlg::~JnWinObjLockDlg() { m_flags.FlushElems(); }

void JnWinObjLockDlg::Load()
{
    m_flags.FlushElems();
    // A flag whose object cannot be resolved is left out; SortAndShow depends on this when it asks
    // pkGetObj() for a name without a null check.
    if (JnMetaData* pMeta = JnAppMetaData())
        for (JnObjLock* p : pMeta->ObjLocks().Elements())
            if (p && p->pkGetObj()) m_flags.AddToTail(p);
}

void JnWinObjLockDlg::SortAndShow()
{
    // The lambda captures nothing, so the comparison reaches it through this static, which has to
    // be set before each sort.
    static Compare s_pfn = nullptr;
    s_pfn = m_pfnCompare;
    SortContainer(m_flags,
                  [](void* a, void* b) { return s_pfn(static_cast<JnObjLock*>(a), static_cast<JnObjLock*>(b)); });
    m_grid.ReSet();
    for (JnObjLock* p : m_flags) {
        char szName[JnObj::kNameBufLen];
        char szTime[64] = {};
        const char* pszName = p->pkGetObj()->pszGetFullName(szName);
        const char* pszUser = p->pszGetUserName();
        std::string strRow(2 * JnObj::kNameBufLen, '\0');
        const int n = std::snprintf(strRow.data(), strRow.size(), "%-128.128s\t%-32.32s\t%s", pszName ? pszName : "",
                                    pszUser ? pszUser : "", p->pszGetTimePosted(szTime));
        // snprintf returns the length without the terminator, so the resize cuts off the unused
        // zero bytes; an error gives an empty row.
        strRow.resize(n > 0 ? static_cast<size_t>(n) : 0);
        m_grid.Add(p, strRow.c_str(), 1);
    }
    m_grid.Update();
    m_grid.Show();
}

void JnWinObjLockDlg::Pressed(int iControlId)
{
    switch (iControlId) {
    case kCtlFlagsByObject: m_pfnCompare = ObjLockSortObj; break;
    case kCtlFlagsByUser: m_pfnCompare = ObjLockSortUser; break;
    case kCtlFlagsByTime: m_pfnCompare = ObjLockSortTime; break;
    default: JnWinDialog::Pressed(iControlId); return;
    }
    SortAndShow();
}

void JnWinObjLockDlg::OKed()
{
    JnGrpMdl* pGrp = OpenGroupModel();
    RY_ASSERT_AT(pGrp, 108, return);
    // The objects are gathered from the rows first, because Load empties the list behind them.
    JnContainer<JnObj> objects;
    for (void* p = m_grid.GetFirstItem(); p; p = m_grid.GetNextItem())
        if (JnObj* pObj = static_cast<JnObjLock*>(p)->pkGetObj()) objects.AddToTail(pObj);
    pGrp->fSetObjLocks(&objects, 0);
    Load();
    SortAndShow();
}
