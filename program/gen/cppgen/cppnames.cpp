// The C++ expressions of variables and fields: the context prefix ("in->", "out->", "v->"),
// the variable's member and its occurrence index, the member path of a field through its
// structures and array elements, and the status shortcuts of the Environment variable.
#include "program/gen/cppgen/jncppgenerator.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
const char* const kSource = "Src\\Gen\\Cppgen\\Cpp_vnm";
} // namespace

// Null tells pszGetNameExpr to build the ordinary path. The names are compared whole and with
// case, and a hit replaces the entire expression, prefix and member path included.
const char* JnCPPGenerator::pszGetStatusShortcut(JnObj* pField, RyVariable* pVar)
{
    if (!pField || !pVar || pVar->eClass() != VC_Environment) return nullptr;
    const char* pszName = pField->pszGetName();
    if (!pszName) return nullptr;
    if (std::strcmp(pszName, "*Returned status") == 0) return "v->st_returned";
    if (std::strcmp(pszName, "*Returning status") == 0) return "v->st_returning";
    if (std::strcmp(pszName, "*Call status") == 0) return "v->st_function_call";
    return nullptr;
}

// Leaves the variable's own expression in sOut with no trailing dot, which pszGetNameExpr adds
// when a field follows. An input of the generated function whose member is Parm gives "in->Parm".
// A null variable, or one without a subject, leaves sOut empty.
void JnCPPGenerator::GetVarPrefix(RyString& sOut, RyVariable* pVar, int fCalled)
{
    sOut = "";
    RY_ASSERT(pVar && pVar->pobjSubject(), return);
    const RyVarClass e = pVar->eClass();
    JnObj* pSubject = pVar->pobjSubject();
    std::string str;
    // A variable whose subject is not the function being generated is treated as a called
    // function's even when fCalled is 0.
    if (fCalled || pSubject != pobjGetRealObject()) {
        // A variable of a called function's parameter interface.
        if (e == VC_QualifiedCallOutput || e == VC_QualifiedCallReturns) {
            str = "v->";
        } else {
            JnGenCppFnc* pFnc = pkGetGenCppFnc(pSubject);
            str = std::string("v->RyIn_") + (pFnc ? pFnc->pszMemberName() : "") + ".";
        }
    } else if (e == VC_Input) {
        str = "in->";
    } else if (e == VC_Output || e == VC_Returns) {
        str = "out->";
    } else if (e == VC_CallOutput || e == VC_CallReturns) {
        // The block is named after the function that was called, since the subject here is the
        // calling function itself.
        RY_ASSERT(pVar->pobjCalled(), return);
        JnGenCppFnc* pFnc = pkGetGenCppFnc(pVar->pobjCalled());
        str = std::string("v->RyOut_") + (pFnc ? pFnc->pszMemberName() : "") + ".";
    } else {
        str = "v->";
    }
    str += pszGetVarName(pVar);
    if (pVar->fIsMulti()) {
        RyString strIx;
        // The occurrence index goes right after the variable's member, so a field appended later
        // is read from that occurrence, as in "v->Var[m->ix].Field".
        str += std::string("[m->") + pszGetMultiIndexName(strIx, pVar) + "]";
    }
    sOut = str.c_str();
}

// Works from the outside in: it first calls itself for the field's naming parent, then adds this
// field's member to s. The climb ends at pTop, whose member is still written but whose parents are
// not, or at a field with no naming parent.
void JnCPPGenerator::AppendFieldPath(RyString& s, JnObj* pField, JnObj* pTop)
{
    RY_ASSERT(pField, return);
    // A value is written by the value writer, not as a member.
    if (pField->pkGetObjType() == pk_TYPE_Value) return;
    JnObj* pQualifier = pField->pobjGetQualifierAsName();
    // For a qualified field the scope gives the place in the structure, while pField supplies only
    // the name looked up there.
    JnObj* pScope = pQualifier && pField->pobjGetScope() ? pField->pobjGetScope() : pField;
    JnObj* pName = pField;
    JnGenCppFld* pScopeFld = pField != pTop ? pkGetGenCppFld(pScope) : nullptr;
    JnObj* pParent = pScopeFld ? pScopeFld->GetNamingParentField() : nullptr;
    const char* pszFieldName = pField->pszGetName() ? pField->pszGetName() : "";
    // The attribute of the field's name under an object; made in the open model when missing,
    // so that a qualified field under a structure or an array has a member to name.
    auto attribute = [&](JnObj* pUnder) -> JnObj* {
        if (!pUnder || !pk_TYPE_Attribute) return nullptr;
        JnObj* pFound = pk_TYPE_Attribute->FindObjectByObName(pszFieldName, pUnder, nullptr, -1, 0);
        if (pFound) return pFound;
        // Asking for a path can therefore add an object to the open model. With no open model the
        // result is null and the path is left without this field.
        JnLocalMdl* pMdl = JnAppLocalMdl();
        pFound = pMdl ? pMdl->NewObject(pszFieldName, pk_TYPE_Attribute, pUnder) : nullptr;
        if (pFound) {
            RyQueryStoreClient client(0);
            if (client.GetQueryStore()) client.GetQueryStore()->pkQueryReal(pFound);
        }
        return pFound;
    };
    if (pParent) {
        const char* pszScopeName = pScope->pszGetName() ? pScope->pszGetName() : "";
        // Array elements are named by their number from 1, so "3" under a Number object becomes
        // "[2]". A name that atoi reads as 0 takes the member route below.
        const int iElement = std::atoi(pszScopeName);
        if (pParent->pkGetObjType() == pk_TYPE_Number && iElement != 0) {
            // An element of an array: the array's path and the element's index from 0.
            JnObj* pElement = pQualifier ? attribute(pParent->pobjGetScope()) : pParent->pobjGetScope();
            if (!pElement) return;
            AppendFieldPath(s, pElement, pTop);
            s = (std::string(s.c_str()) + "[" + std::to_string(iElement - 1) + "]").c_str();
            return;
        }
        JnObj* pUnder = pQualifier ? attribute(pParent) : pParent;
        if (!pUnder) return;
        AppendFieldPath(s, pUnder, pTop);
        JnGenCppFld* pUnderFld = pkGetGenCppFld(pUnder);
        // A member reached through an array with no element given is read from the first element.
        if (pUnderFld && pUnderFld->fIsArray()) s = (std::string(s.c_str()) + "[0]").c_str();
        pName = pScope;
        // The bracket may come from any earlier part of s, the variable's occurrence index
        // included. The member is then named by the field the array component was defined from; if
        // there is none, s stays at the parent's path.
        if (std::strchr(s.c_str(), ']')) {
            pName = pScopeFld->pobjGetModelDefnFieldFromArrayComponent();
            if (!pName) return;
        }
        s = (std::string(s.c_str()) + ".").c_str();
    }
    if (JnGenCppFld* pFld = pkGetGenCppFld(pName)) s = (std::string(s.c_str()) + pFld->pszMemberName()).c_str();
}

// A caller's buffer must hold kNameExprLen characters, and longer expressions are cut to fit.
// Without a buffer the result lives in m_strNameExpr and lasts only until the next such call.
const char* JnCPPGenerator::pszGetNameExpr(char* pszOut, RyVariable* pVar, JnObj* pField, JnObj* pTop, int fCalled,
                                           int fParent, int fViewDescription)
{
    std::string str;
    if (const char* pszShortcut = pszGetStatusShortcut(pField, pVar)) {
        str = pszShortcut;
    } else {
        RyString s;
        if (fViewDescription)
            s = "ViewDescription";
        else if (pVar)
            GetVarPrefix(s, pVar, fCalled);
        str = s.c_str();
        if (pField && pVar && (str.size() < 2 || str.compare(str.size() - 2, 2, "->") != 0)) str += ".";
        if (pField) {
            // With the field itself as top, AppendFieldPath writes its single member and does not
            // climb to the structures around it.
            if (!pTop && fVarHasField(pField, pVar)) pTop = pField;
            RyString strPath(str.c_str());
            AppendFieldPath(strPath, pField, pTop);
            str = strPath.c_str();
        }
        if (fParent) {
            // The last member goes, unless an index follows it.
            const size_t iDot = str.rfind('.');
            const size_t iBracket = str.rfind('[');
            // "v->A[m->ix].B" is cut to "v->A[m->ix]", while "v->A.B[2]" stays whole because its
            // last bracket follows the last dot.
            if (iDot != std::string::npos && (iBracket == std::string::npos || iBracket < iDot)) str.resize(iDot);
        }
    }
    if (pszOut) {
        std::snprintf(pszOut, kNameExprLen, "%s", str.c_str());
        return pszOut;
    }
    m_strNameExpr = str.c_str();
    return m_strNameExpr.c_str();
}

const char* JnCPPGenerator::pszGetFieldExpr(RyString& sOut, RyVariable* pVar, JnObj* pField, JnObj* pTop, int fCalled,
                                            int, int fViewDescription)
{
    // The local buffer keeps this call from overwriting an expression another caller still holds
    // from m_strNameExpr.
    char szExpr[kNameExprLen];
    sOut = pszGetNameExpr(szExpr, pVar, pField, pTop, fCalled, 0, fViewDescription);
    return sOut.c_str();
}

const char* JnCPPGenerator::pszGetParentExpr(char* pszOut, RyVariable* pVar, JnObj* pField, JnObj* pTop, int fCalled)
{
    return pszGetNameExpr(pszOut, pVar, pField, pTop, fCalled, 1, 0);
}
