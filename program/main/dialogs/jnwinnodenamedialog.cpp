// The node name dialog of a diagram window.
#include "program/main/dialogs/jnwinnodenamedialog.h"

#include "program/diagram/jndiagframe.h"
#include "program/diagram/jndiagramnode.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjresolve.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnrputils.h"
#include "repository/utils/jnvalidate.h"
#include "resources/ids/modeleditor.h"
#include "resources/ids/ui/diagramdlgs.h"
#include "winbase/error/errreport.h"

#include <cstring>
#include <set>
#include <string>

namespace {
constexpr const char* kSource = "Src\\Main\\Dialogs\\Namedlg";
} // namespace

JnWinNodeNameDialog::JnWinNodeNameDialog(JnDiagramNode* pNode, JnWinDiagram* pDiagram)
    : JnWinDialog(pDiagram, kDlgNodeName), m_pNode(pNode), m_pDiagram(pDiagram), m_name(this, kCtlNodeNameName),
      m_values(this, kCtlNodeNameValues)
{
    RY_ASSERT(m_pNode, return);
    RY_ASSERT(m_pDiagram, return);
    RY_ASSERT(m_pNode->pkGetElem(), return);
    SetCaption(m_pNode->pkGetElem()->pszGetName());
    m_pScope = m_pNode->pkGetParent() ? m_pNode->pkGetParent()->pkGetObject() : nullptr;
    JnObjType* pType = m_pNode->pkGetElem()->pkGetType();
    m_fSystem = pType && std::strcmp(pType->pszGetName(), "System") == 0;
    if (!m_fSystem) {
        m_name.Show();
        m_values.Hide();
        m_name.SetTextLimit(kMaxName);
    } else {
        m_name.Hide();
        m_values.Show();
        FillValues();
    }
    Show();
}

void JnWinNodeNameDialog::FillValues()
{
    std::set<std::string> seen;
    auto add = [&](JnVerb* pVerb) {
        if (!pVerb) return;
        for (JnSystemValue* p = pVerb->Values(); p; p = p->Next())
            if (seen.insert(p->Value()).second) m_values.AddString(p->Value());
    };
    if (m_pNode->pkGetParent()) {
        add(m_pNode->pkGetElem()->GetVerb());
    } else if (JnMetaData* pMeta = JnAppMetaData()) {
        for (JnVerb* pVerb : pMeta->Verbs().Elements()) add(pVerb);
    }
}

void JnWinNodeNameDialog::OKed()
{
    JnObjType* pType = m_pNode->pkGetElem()->pkGetType();
    RY_ASSERT(pType, return);
    std::string strName;
    if (m_fSystem) {
        const int iCurrent = m_values.GetCurrentIndex();
        if (iCurrent >= 0) strName = m_values.GetString(iCurrent).str();
    } else {
        strName = m_name.GetText().str().substr(0, kMaxName);
    }
    int iMsgId = 0;
    if (!CheckName(strName.c_str(), pType, &iMsgId)) return;

    JnVerb* pVerb = m_pNode->pkGetElem()->GetVerb();
    JnObj* pOwner = m_pScope && pType->HasScopeType() && pVerb && pVerb->Owning() ? m_pScope : nullptr;
    const bool fQualified = strName.find('.') != std::string::npos;
    JnTripleScope scope;
    JnTripleScope* pResolveScope = nullptr;
    std::string strResolve;
    if (!pOwner || fQualified) {
        strResolve = strName;
        if (m_pScope) {
            scope.SetScope(m_pScope);
            pResolveScope = &scope;
        }
    } else {
        char szScope[JnObj::kNameBufLen] = "";
        pOwner->pszName(szScope, 0, nullptr);
        strResolve = std::string(szScope) + "." + strName;
    }
    JnObj* pFound = pobjJNResolveObjName(pResolveScope, strResolve.data(), pType, 0);
    if (!pFound) {
        if (fQualified) {
            ErrorLog(kMsgTypedObjectDoesNotExist, pType->pszGetName(), strName.c_str());
            return;
        }
        const int iOption = JnIntOptions::GetIntOption(JN_OPT_CONFIRM_CREATE);
        const bool fAsk = !(iOption == 0 || (iOption == 2 && pOwner) || pType->fNoQueryCreate());
        if (fAsk) {
            std::string strType(pType->pszGetName());
            if (!fQueryCreate(strName.data(), strType.data(), this)) return;
        }
        JnLocalMdl* pMdl = JnAppLocalMdl();
        m_pResult = pMdl ? pMdl->NewObject(strName.c_str(), pType, pOwner) : nullptr;
        if (m_pResult) EndDlg(IDOK);
        return;
    }
    m_pResult = pFound;
    for (JnDiagramNode* pOther : m_pDiagram->Nodes)
        if (pOther != m_pNode && pOther->pkGetObject() == pFound && pOther->pkGetParent() == m_pNode->pkGetParent()) {
            m_pDiagram->ShowShape(pOther, 0);
            m_pResult = nullptr;
            m_pDiagram->SetChanged();
            break;
        }
    EndDlg(IDOK);
}
