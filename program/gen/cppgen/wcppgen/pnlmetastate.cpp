// Whether a panel field shows in a control state, for the meta control-state test: a field
// of included fields when any of them does, else when one of the field elements of the
// variable's region that show it is visible and not protected in that state.
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"

#include "program/gen/cppgen/jngencpp.h"

#include "panel/data/jnpnlelem.h"
#include "panel/data/jnpnlelemgen.h"
#include "platform/ryutil/jncontainer.h"
#include "repository/genobj/jngenfld.h"
#include "repository/object/jnobj.h"
#include "tables/rypnpids.h"

#include <vector>

int JnWinCPPGenerator::fIsShownInState(int iState, RyVariable* pVar, JnObj* pField)
{
    JnGenCppFld* pFld = pField ? pkGetGenCppFld(pField) : nullptr;
    if (pFld && pFld->fIncludesFields()) {
        JnContainer<JnObj> included;
        pFld->iGetIncludedFields(included);
        for (JnObj* p : included)
            if (JnObj* pPart = JnGenFld::SkipAttribute(p); pPart && fIsShownInState(iState, pVar, pPart)) return 1;
        return 0;
    }
    std::vector<JnGenPnlElem*> controls;
    iGetFieldControls(controls, pVar, pField);
    for (JnGenPnlElem* pView : controls) {
        JnPnlElem* pElem = pView->pGetElement();
        if (!pElem) continue;
        const int iWas = pElem->iGetState();
        pElem->SetState(iState, 0);
        pElem->ResetCache();
        const int fShown = pView->fIsVisible() && !pView->fGetFlag(kPropUsage);
        pElem->SetState(iWas, 0);
        pElem->ResetCache();
        if (fShown) return 1;
    }
    return 0;
}
