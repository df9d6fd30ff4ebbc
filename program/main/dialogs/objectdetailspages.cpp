// The object details sheet's pages.
#include "program/main/dialogs/objectdetailspages.h"

#include "program/main/dialogs/objectdetailspropertysheet.h"
#include "program/main/jnwininfodlg.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/ryimpctl.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rytext.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/object/jncanedittrans.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnloadprop.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnvalidate.h"
#include "resources/ryresids.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinmdichild.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {
constexpr int kNameMax = 255;
constexpr int kInfoGrid = 10;

// The three pairs of type facts, the expiry label, its picker and "Remove Expiry Date".
constexpr int kTypeDependent[] = {kCtlDetailsFact1Label,
                                  kCtlDetailsFact1,
                                  kCtlDetailsFact2Label,
                                  kCtlDetailsFact2,
                                  kCtlDetailsFact3Label,
                                  kCtlDetailsFact3,
                                  20411,
                                  kCtlDetailsExpiry,
                                  kCtlDetailsNoExpiry};
// Controls whose actions come later: the picture, the flag and the deletion of the object.
constexpr int kNotYetActive[] = {kCtlDetailsChangePicture, kCtlDetailsDeletePicture, kCtlDetailsFlagged,
                                 kCtlDetailsDeleteObject};

// Every open editor showing an object refreshes, and the palettes are drawn again.
void RefreshEditors()
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (!pFrame) return;
    for (JnWinMDIChild* pChild : std::vector<JnWinMDIChild*>(pFrame->rkGetChildWindows())) {
        if (pChild->fIsClosed() || !pChild->pkGetObject()) continue;
        MenuCommandEvt refresh(kCmdRefresh, 0);
        pChild->Dispatch(refresh);
    }
    pFrame->RePaintDiag(0);
}

void Beep() { RyGetModalService()->Beep(); }
} // namespace

ObjectDetailsPage::ObjectDetailsPage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj, int iDialog)
    : RyWinPropertyPage(pSheet, iDialog, 0, 0, 0), m_pObj(pObj), m_pSheet(pSheet)
{
}

// ---- Name ----

ObjectDetailsNamePage::ObjectDetailsNamePage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj)
    : ObjectDetailsPage(pSheet, pObj, kDlgObjDetailsName)
{
}

void ObjectDetailsNamePage::Init()
{
    for (int iId : kTypeDependent) Control(this, iId).Hide();
    for (int iId : kNotYetActive) Control(this, iId).Disable();
    if (!m_pObj) return;
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ShowProgressf("%s", "");
    SingleLineEdit name(this, kCtlDetailsName);
    JnObj* pQualifier = m_pObj->fHasQualifierAsName() ? m_pObj->pobjGetQualifierAsName() : nullptr;
    if (pQualifier) {
        char sz[JnObj::kNameBufLen] = "";
        pQualifier->pszName(sz, 0, nullptr);
        name.SetText(sz);
    } else {
        name.SetText(m_pObj->pszGetName());
    }
    SingleLineEdit fullName(this, kCtlDetailsFullName);
    char szFull[JnObj::kNameBufLen] = "";
    fullName.SetText(m_pObj->pszGetFullName(szFull));
    fullName.SetReadOnly(1);
    SingleLineEdit original(this, kCtlDetailsOriginalName);
    if (m_pObj->fHasRealLP(LP_ORIGINALNAME)) {
        ControlText text(original);
        m_pObj->LoadToCtrl(LP_ORIGINALNAME, &text, 0);
        original.Show();
        Control(this, 20311).Show();
    } else {
        original.Hide();
        Control(this, 20311).Hide();
    }
    FixedText(this, kCtlDetailsFlagUser).SetText(" ");
    FixedText(this, kCtlDetailsFlagTime).SetText(" ");
    if (m_pObj->fCanEdit(0, 1)) {
        name.SetFocus();
        name.SelectAll();
    }
}

int ObjectDetailsNamePage::OnSetActive()
{
    RyWinPropertyPage::OnSetActive();
    EnableControls();
    return 1;
}

void ObjectDetailsNamePage::EnableControls()
{
    if (!m_pObj) return;
    SingleLineEdit name(this, kCtlDetailsName);
    const int fQualifier = m_pObj->fHasQualifierAsName() && m_pObj->pobjGetQualifierAsName();
    name.SetReadOnly(!m_pObj->fCanEdit(0, 1) || fQualifier);
}

void ObjectDetailsNamePage::Pressed(int iId)
{
    if (iId == kCtlDetailsObjectHelp && m_pObj) m_pObj->fShowHelp();
}

int ObjectDetailsNamePage::Save()
{
    m_pSheet->SetChanged();
    if (!m_pObj) return 1;
    SingleLineEdit name(this, kCtlDetailsName);
    if (name.isModified()) {
        char sz[kNameMax + 1] = "";
        name.GetText(sz, sizeof sz);
        comprs(sz, ' ');
        int iMsg = 0;
        if (!*sz || !ValidObjectName(sz, &iMsg, 0, 0)) {
            Beep();
            return 0;
        }
        if (!fJNRippleObjName(m_pObj, sz, this, 1)) {
            if (EDITTRANSACTION) EDITTRANSACTION->CancelTransactions();
            Beep();
            return 0;
        }
        name.SetText(m_pObj->pszGetName());
        char szFull[JnObj::kNameBufLen] = "";
        SingleLineEdit(this, kCtlDetailsFullName).SetText(m_pObj->pszGetFullName(szFull));
        RefreshEditors();
        m_pSheet->SetCaption(ObjectDetailsCaption(m_pObj).c_str());
    }
    EnableControls();
    return 1;
}

// ---- Information ----

ObjectDetailsInformationPage::ObjectDetailsInformationPage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj)
    : ObjectDetailsPage(pSheet, pObj, kDlgObjDetailsInformation)
{
}

ObjectDetailsInformationPage::~ObjectDetailsInformationPage() = default;

void ObjectDetailsInformationPage::Init()
{
    if (!m_pObj || !JnAppLocalMdl()) return;
    m_pGrid = std::make_unique<JnWinHgrid>(this, "G_INFO", kInfoGrid, 0, false);
    m_pGrid->SetCaption("Object Details Property Pages");
    BuildLines();
}

int ObjectDetailsInformationPage::OnSetActive()
{
    RyWinPropertyPage::OnSetActive();
    if (m_pGrid) BuildLines();
    return 1;
}

void ObjectDetailsInformationPage::BuildLines()
{
    m_pGrid->ReSet();
    AddObjectInfoLines(
        m_pObj,
        [this](const char* pszProperty, const char* pszValue, const char* pszComment) {
            char szRow[1072];
            std::snprintf(szRow, sizeof szRow, "%-32.32s\t%-127.127s\t%s", pszProperty, pszValue, pszComment);
            m_pGrid->Add(nullptr, szRow, 1);
        },
        1);
    m_pGrid->Update();
    m_pGrid->Show();
}

// ---- the pages still to be filled ----

ObjectDetailsSecurityPage::ObjectDetailsSecurityPage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj)
    : ObjectDetailsPage(pSheet, pObj, kDlgObjDetailsSecurity)
{
}

ObjectDetailsNarrativePage::ObjectDetailsNarrativePage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj)
    : ObjectDetailsPage(pSheet, pObj, kDlgObjDetailsNarrative)
{
}

ObjectDetailsValueLiteralPage::ObjectDetailsValueLiteralPage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj)
    : ObjectDetailsPage(pSheet, pObj, kDlgObjDetailsLiteral)
{
}

ObjectDetailsSourceCodeMessagePage::ObjectDetailsSourceCodeMessagePage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj)
    : ObjectDetailsPage(pSheet, pObj, kDlgObjDetailsSourceCode)
{
}

ObjectDetailsFieldValuesPage::ObjectDetailsFieldValuesPage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj)
    : ObjectDetailsPage(pSheet, pObj, kDlgObjDetailsValues)
{
}

ObjectDetailsFunctionParametersPage::ObjectDetailsFunctionParametersPage(ObjectDetailsPropertySheet* pSheet,
                                                                         JnObj* pObj)
    : ObjectDetailsPage(pSheet, pObj, kDlgObjDetailsParameters)
{
}
