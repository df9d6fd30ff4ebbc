// The copies of structure and array values in the bodies of COM wrappers: the native record
// of the COM side ("tag_pl" N), the local structure that mirrors the caller's record of
// run-time fields, and the element walks that copy one into the other before the call and
// back after it. Each array loop takes the next number of the generator's counter.
#include "program/gen/cppgen/comgen/rycomwrapgen.h"
#include "program/gen/cppgen/comgen/rycomwrapshared.h"
#include "program/gen/cppgen/comgen/rygenwrapparm.h"

#include "program/gen/cppgen/jngencpp.h"
#include "repository/cmpmgr/rycmfldbase.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/genobj/jngenfld.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

using namespace comwrap;

namespace {
// The element's pointer levels as the type library gave them.
int iIndirection(JnObj* pField)
{
    std::unique_ptr<RyCMObjectBase> p = FieldObject(pField);
    RyCMFldbase* pFld = dynamic_cast<RyCMFldbase*>(p.get());
    return pFld ? pFld->get_IndirectionCount() : 0;
}

// The COM side reaches a member record by value with ".", through a pointer with "->".
std::string COMSeparator(JnObj* pField) { return iIndirection(pField) >= 1 ? "->" : "."; }
} // namespace

std::string comwrap::StructName(JnObj* pField)
{
    if (Gen(pField).fIncludesFields()) return OriginalName(pField);
    JnObj* pReferenced = Gen(pField).pobjGetReferencedField();
    if (pReferenced && Gen(pReferenced).fIncludesFields()) return OriginalName(pReferenced);
    return OriginalName(pField);
}

void RyCOMWrapperGenerator::WriteStructDeclaration(JnObj* pField, RyGenWrapParm& parm, int fCopyIn, JnObj* pNameSource)
{
    if (!pField) return;
    JnGenFld field = Gen(pField);
    if (!field.fIncludesFields() && !field.fIsArray()) return;
    RyCOMWrapperGenerator& c = *m_pSourceGnr;
    const std::string strN = OriginalName(pNameSource ? pNameSource : pField);
    const std::string strC = parm.sGetCOMType().c_str();
    const char* pszB = fCopyIn ? "\t{\n" : "";
    if (RyGenWrapParm::fIsUniformArray(pField)) {
        RyString strDims;
        RyGenWrapParm::AppendDimensions(pField, strDims);
        c.PrintfAt(4, "%s tag_pl%s%s;\n%s", strC.c_str(), strN.c_str(), strDims.c_str(), pszB);
    } else {
        const int iOccurs = field.iGetOccurs();
        const std::string strD = iOccurs > 1 ? "[" + std::to_string(iOccurs) + "]" : "";
        RyCMFldbase* pValue = dynamic_cast<RyCMFldbase*>(parm.pkGetCMObject());
        const int iK = pValue ? pValue->get_IndirectionCount() : 0;
        if (iK == 0 || iK == 1) {
            c.PrintfAt(4, "%s tag_pl%s%s;\n%s", strC.c_str(), strN.c_str(), strD.c_str(), pszB);
        } else if (iK == 2) {
            c.PrintfAt(4, "%s *ptag_pl%s%s;\n%s", strC.c_str(), strN.c_str(), strD.c_str(), pszB);
            c.Printf("ptag_pl%s%s = (%s *)pl%s;\n", strN.c_str(), strD.c_str(), strC.c_str(),
                     ObjName(parm.pobjGetField()).c_str());
        } else {
            return;
        }
    }
    if (!fCopyIn) return;
    WriteStructCopyIn(pNameSource ? pNameSource : pField, parm);
    c.WriteAt(4, "}\n");
}

// The type of the caller's record: the local structure, or for an array of plain values its
// field class.
static std::string RecordType(JnObj* pField, RyCOMWrapperGenerator& gen)
{
    JnGenFld field = Gen(pField);
    JnObj* pReferenced = field.pobjGetReferencedField();
    if (field.fIncludesFields() || (pReferenced && Gen(pReferenced).fIncludesFields()))
        return "tag_" + StructName(pField);
    JnGenCppFld cpp(pField, &gen);
    return cpp.pszFieldClass();
}

// The members of the structure the value is or references; empty for neither.
static std::vector<JnObj*> Members(JnObj* pField)
{
    if (Gen(pField).fIncludesFields()) return Included(pField);
    JnObj* pReferenced = Gen(pField).pobjGetReferencedField();
    if (pReferenced && Gen(pReferenced).fIncludesFields()) return Included(pReferenced);
    return {};
}

void RyCOMWrapperGenerator::WriteStructCopyIn(JnObj* pField, RyGenWrapParm& parm)
{
    RyCOMWrapperGenerator& c = *m_pSourceGnr;
    const std::string strType = RecordType(pField, *this);
    if (strType.rfind("tag_", 0) == 0) WriteStructDefinition(8, pField, 1);
    // The elements go into the native variable declared before these braces.
    c.WriteAt(8, "{\n");
    const std::string strN = parm.sGetName().c_str();
    const std::string strI = ImplName(parm.pobjGetField(), *this);
    if (strN != strI) {
        c.PrintfAt(12, "%s* pl%s = ((%s*)pl%s);\n", strType.c_str(), strI.c_str(), strType.c_str(), strN.c_str());
    } else {
        c.PrintfAt(12, "%s* pl%sTemp = ((%s*)pl%s);\n", strType.c_str(), strI.c_str(), strType.c_str(), strN.c_str());
        c.PrintfAt(12, "%s* pl%s = pl%sTemp;\n", strType.c_str(), strI.c_str(), strI.c_str());
    }
    const std::string strCOM = "tag_pl" + strN;
    const std::string strWrap = "pl" + strI;
    if (parm.fIsUniform()) {
        CopyInUniformArray(strCOM, strWrap, 12, pField, parm);
    } else if (Gen(pField).iGetOccurs() >= 2) {
        CopyArray(0, strCOM, strWrap, 12, pField, parm);
    } else {
        for (JnObj* pMember : Members(pField)) CopyElements(0, strCOM + ".", strWrap + "->", 12, pMember, parm);
    }
    c.WriteAt(8, "}\n");
}

void RyCOMWrapperGenerator::WriteStructCopyBack(JnObj* pField, RyGenWrapParm& parm, int fCopyBack, JnObj* pNameSource)
{
    if (!fCopyBack || !pField) return;
    JnGenFld field = Gen(pField);
    if (!field.fIncludesFields() && !field.fIsArray()) return;
    JnObj* pValue = pNameSource ? pNameSource : pField;
    RyCOMWrapperGenerator& c = *m_pSourceGnr;
    const std::string strType = RecordType(pValue, *this);
    c.WriteAt(4, "{\n");
    if (strType.rfind("tag_", 0) == 0) WriteStructDefinition(8, pValue, 1);
    const std::string strN = parm.sGetName().c_str();
    const std::string strI = ImplName(parm.pobjGetField(), *this);
    c.PrintfAt(8, "%s* tagpl%s = ((%s*)pl%s);\n", strType.c_str(), strI.c_str(), strType.c_str(), strN.c_str());
    const std::string strCOM = "tag_pl" + strN;
    const std::string strWrap = "tagpl" + strI;
    if (parm.fIsUniform()) {
        CopyBackUniformArray(strCOM, strWrap, 8, pValue, parm);
    } else if (Gen(pValue).iGetOccurs() >= 2) {
        CopyArray(1, strCOM, strWrap, 8, pValue, parm);
    } else {
        for (JnObj* pMember : Members(pValue)) CopyElements(1, strCOM + ".", strWrap + "->", 8, pMember, parm);
    }
    c.WriteAt(4, "}\n");
}

void RyCOMWrapperGenerator::WriteStructDefinition(int iIndent, JnObj* pField, int fImplNames)
{
    std::vector<std::string> defined;
    WriteStructDefinitionOf(iIndent, pField, fImplNames, defined);
}

void RyCOMWrapperGenerator::WriteStructDefinitionOf(int iIndent, JnObj* pField, int fImplNames,
                                                    std::vector<std::string>& defined)
{
    RyCOMWrapperGenerator& c = *m_pSourceGnr;
    JnGenFld field = Gen(pField);
    auto arrayPart = [](JnObj* p) {
        JnGenFld f = Gen(p);
        return f.fIsArray() && f.iGetOccurs() > 1 ? "[" + std::to_string(f.iGetOccurs()) + "];\n" : std::string(";\n");
    };
    // A record of the type library is defined once inside one definition.
    auto defineReferenced = [&](JnObj* pReferenced, int iAt) {
        const std::string strR = OriginalName(pReferenced);
        if (std::find(defined.begin(), defined.end(), strR) != defined.end()) return;
        defined.push_back(strR);
        WriteStructDefinitionOf(iAt, pReferenced, fImplNames, defined);
    };
    if (field.fIncludesFields()) {
        c.PrintfAt(iIndent, "struct tag_%s\n", OriginalName(pField).c_str());
        c.WriteAt(iIndent, "{\n");
        for (JnObj* pMember : Included(pField)) {
            JnGenCppFld cpp(pMember, this);
            JnObj* pReferenced = Gen(pMember).pobjGetReferencedObject();
            if (!*cpp.pszFieldClass() && pReferenced && IsField(pReferenced)) {
                defineReferenced(pReferenced, iIndent + 4);
                c.PrintfAt(iIndent + 4, "tag_%s %s", OriginalName(pReferenced).c_str(), OriginalName(pMember).c_str());
                c.Write(arrayPart(pMember).c_str());
            } else {
                WriteStructDefinitionOf(iIndent + 4, pMember, fImplNames, defined);
            }
        }
        c.WriteAt(iIndent, "};\n");
    }
    if (fIsPackageScoped(pField)) return;
    JnGenCppFld cpp(pField, this);
    JnObj* pReferenced = field.pobjGetReferencedObject();
    if (*cpp.pszFieldClass() && !field.fIncludesFields()) {
        c.PrintfAt(iIndent, "%s %s", cpp.pszFieldClass(),
                   fImplNames ? ImplName(pField, *this).c_str() : OriginalName(pField).c_str());
    } else if (pReferenced && IsField(pReferenced) && !field.fIncludesFields()) {
        defineReferenced(pReferenced, iIndent);
        c.PrintfAt(iIndent, "tag_%s %s", OriginalName(pReferenced).c_str(), OriginalName(pField).c_str());
    } else {
        c.PrintfAt(iIndent, "tag_%s %s", OriginalName(pField).c_str(), OriginalName(pField).c_str());
    }
    c.Write(arrayPart(pField).c_str());
}

void RyCOMWrapperGenerator::CopyElements(int fBack, const std::string& strCOM, const std::string& strWrap, int iIndent,
                                         JnObj* pField, RyGenWrapParm& parm)
{
    JnGenFld field = Gen(pField);
    if (field.iGetOccurs() >= 2) {
        CopyArray(fBack, strCOM, strWrap, iIndent, pField, parm);
        return;
    }
    const std::string strName = OriginalName(pField);
    if (field.fIncludesFields()) {
        const std::string strC = fIsPackageScoped(pField) ? strCOM : strCOM + strName + ".";
        const std::string strW = fIsPackageScoped(pField) ? strWrap : strWrap + strName + ".";
        for (JnObj* pMember : Included(pField)) CopyElements(fBack, strC, strW, iIndent, pMember, parm);
        return;
    }
    JnObj* pReferenced = field.pobjGetReferencedField();
    if (pReferenced && Gen(pReferenced).fIncludesFields()) {
        const std::string strC = strCOM + strName + COMSeparator(pField);
        const std::string strW = strWrap + strName + ".";
        for (JnObj* pMember : Included(pReferenced)) CopyElements(fBack, strC, strW, iIndent, pMember, parm);
        return;
    }
    CopyLeaf(fBack, strCOM + strName, strWrap + ImplName(pField, *this), iIndent, pField);
}

void RyCOMWrapperGenerator::CopyLeaf(int fBack, const std::string& strCOM, const std::string& strWrap, int iIndent,
                                     JnObj* pField)
{
    if (fBack)
        CopyBackLeaf(strCOM, strWrap, iIndent, pField);
    else
        CopyInLeaf(strCOM, strWrap, iIndent, pField);
}

void RyCOMWrapperGenerator::CopyInLeaf(const std::string& strCOM, const std::string& strWrap, int iIndent,
                                       JnObj* pField)
{
    RyCOMWrapperGenerator& c = *m_pSourceGnr;
    RyCOMStructureElem elem(pField);
    const int eType = elem.eGetCOMType();
    c.WriteAt(iIndent, "{\n");
    if (eType == COM_CHAR || eType == COM_UCHAR) {
        const int iLength = std::max(1, Gen(pField).iGetLength());
        // The run time gives a field's text as constant characters.
        c.PrintfAt(iIndent + 4, "const char* strText = %s.GetText();\n", strWrap.c_str());
        c.PrintfAt(iIndent + 4, "strncpy((char*)%s, strText, %d);\n", strCOM.c_str(), iLength);
    } else {
        CopyLeafValue(strWrap, strCOM, 1, iIndent + 4, pField, elem);
    }
    c.WriteAt(iIndent, "}\n");
}

void RyCOMWrapperGenerator::CopyLeafValue(const std::string& strFrom, const std::string& strTo, int fIntoRecord,
                                          int iIndent, JnObj* pField, RyCOMStructureElem& elem)
{
    RyCOMWrapperGenerator& c = *m_pSourceGnr;
    const std::string strL = ImplName(pField, *this);
    c.PrintfAt(iIndent, "RyVariantFld var_%s;\n", strL.c_str());
    c.PrintfAt(iIndent, "var_%s.CastFrom(%s);\n", strL.c_str(), strFrom.c_str());
    const std::string strArg = ElementArgument(elem, strL);
    if (Gen(pField).pobjGetReferencedField() && !elem.fIsEnum()) {
        JnGenCppFld cpp(pField, this);
        if (strcasecmp(cpp.pszFieldClass(), "RyVariantFld") == 0)
            c.PrintfAt(iIndent, fIntoRecord ? "%s->CastFrom(%s);\n" : "%s.CastFrom(%s);\n", strTo.c_str(),
                       strArg.c_str());
        else
            c.PrintfAt(iIndent, fIntoRecord ? "*(%s) = *(%s);\n" : "%s = *(%s);\n", strTo.c_str(), strArg.c_str());
    } else if (elem.fIsEnum()) {
        c.PrintfAt(iIndent, "%s = %s(var_%s.GetLong());\n", strTo.c_str(), EnumBaseName(elem).c_str(), strL.c_str());
    } else if (elem.fIsInterfacePtr()) {
        JnGenCppFld cpp(pField, this);
        c.PrintfAt(iIndent, "%s = *((%s*)(var_%s.pGetIUnknown()));\n", strTo.c_str(),
                   cpp.sGetReferencedClassName(pField).c_str(), strL.c_str());
    } else {
        c.PrintfAt(iIndent, "%s = %s;\n", strTo.c_str(), strArg.c_str());
    }
}

void RyCOMWrapperGenerator::CopyArray(int fBack, const std::string& strCOM, const std::string& strWrap, int iIndent,
                                      JnObj* pField, RyGenWrapParm& parm)
{
    RyCOMWrapperGenerator& c = *m_pSourceGnr;
    JnGenFld field = Gen(pField);
    const int32_t n = lNextLoop();
    c.PrintfAt(iIndent, "{for(int ix%d = 0; ix%d < %d; ix%d++){\n", n, n, field.iGetOccurs(), n);
    const std::string strSub = "[ix" + std::to_string(n) + "]";
    // The value itself is the array when the walk begins at it.
    const int fTop = strCOM.find('.') == std::string::npos && strCOM.find("->") == std::string::npos;
    const std::string strName = fTop ? "" : OriginalName(pField);
    const std::string strImpl = fTop ? "" : ImplName(pField, *this);
    JnObj* pReferenced = field.pobjGetReferencedField();
    if (field.fIncludesFields() || (pReferenced && Gen(pReferenced).fIncludesFields())) {
        const std::string strC = strCOM + strName + strSub + ".";
        const std::string strW = strWrap + strName + strSub + ".";
        for (JnObj* pMember : Members(pField)) CopyElements(fBack, strC, strW, iIndent + 4, pMember, parm);
    } else {
        CopyLeaf(fBack, strCOM + strName + strSub, strWrap + strImpl + strSub, iIndent + 4, pField);
    }
    c.WriteAt(iIndent, "}}\n");
}

void RyCOMWrapperGenerator::CopyInUniformArray(const std::string& strCOM, const std::string& strWrap, int iIndent,
                                               JnObj* pField, RyGenWrapParm& parm)
{
    RyCOMWrapperGenerator& c = *m_pSourceGnr;
    JnGenFld field = Gen(pField);
    const int32_t n = lNextLoop();
    c.PrintfAt(iIndent, "{for(int ix%d = 0; ix%d < %d; ix%d++){\n", n, n, field.iGetOccurs(), n);
    const std::string strSub = "[ix" + std::to_string(n) + "]";
    const std::vector<JnObj*> members = Included(pField);
    if (members.empty()) {
        c.PrintfAt(iIndent + 4, "%s = %s.GetData();\n", (strCOM + strSub).c_str(), (strWrap + strSub).c_str());
    } else {
        for (JnObj* pMember : members)
            CopyInUniformArray(strCOM + strSub, strWrap + strSub + "." + ImplName(pMember, *this), iIndent + 4, pMember,
                               parm);
    }
    c.WriteAt(iIndent, "}}\n");
}

void RyCOMWrapperGenerator::CopyBackLeaf(const std::string& strCOM, const std::string& strWrap, int iIndent,
                                         JnObj* pField)
{
    RyCOMWrapperGenerator& c = *m_pSourceGnr;
    RyCOMStructureElem elem(pField);
    c.WriteAt(iIndent, "{\n");
    CopyLeafValue(strCOM, strWrap, 0, iIndent + 4, pField, elem);
    c.WriteAt(iIndent, "}\n");
}

void RyCOMWrapperGenerator::CopyBackUniformArray(const std::string& strCOM, const std::string& strWrap, int iIndent,
                                                 JnObj* pField, RyGenWrapParm& parm)
{
    RyCOMWrapperGenerator& c = *m_pSourceGnr;
    JnGenFld field = Gen(pField);
    const int32_t n = lNextLoop();
    c.PrintfAt(iIndent, "{for(int ix%d = 0; ix%d < %d; ix%d++){\n", n, n, field.iGetOccurs(), n);
    const std::string strSub = "[ix" + std::to_string(n) + "]";
    const std::vector<JnObj*> members = Included(pField);
    if (members.empty()) {
        const std::string strVar = "var_" + ImplName(pField, *this);
        c.PrintfAt(iIndent + 4, "RyVariantFld %s;\n", strVar.c_str());
        c.PrintfAt(iIndent + 4, "%s.CastFrom(%s);\n", strVar.c_str(), (strCOM + strSub).c_str());
        c.PrintfAt(iIndent + 4, "%s.PopulateField(&(%s));\n", strVar.c_str(), (strWrap + strSub).c_str());
    } else {
        for (JnObj* pMember : members)
            CopyBackUniformArray(strCOM + strSub, strWrap + strSub + "." + ImplName(pMember, *this), iIndent + 4,
                                 pMember, parm);
    }
    c.WriteAt(iIndent, "}}\n");
}
