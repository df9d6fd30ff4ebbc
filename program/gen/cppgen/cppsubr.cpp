// C++ subroutines: each Subroutine statement of the diagram becomes a function of its own,
// declared in the header, and each Go Sub a call of it that returns when the subroutine ended
// the function.
#include "program/gen/cppgen/jncppgenerator.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "resources/ids/cppgen.h"

#include <string>
#include <strings.h>

namespace {
const char* const kSource = "Src\\Gen\\Cppgen\\Sub_gen";

// The name as a C string literal's contents.
std::string CEscaped(const char* psz)
{
    std::string str;
    for (; psz && *psz; ++psz) {
        if (*psz == '\\' || *psz == '"') str += '\\';
        str += *psz;
    }
    return str;
}

const char* pszNameOf(JnADBlock* pSubroutine)
{
    auto* pPoint = dynamic_cast<JnADExitPoint*>(pSubroutine);
    return pPoint ? pPoint->rstrName().c_str() : "";
}
} // namespace

void JnCPPGenerator::CollectSubroutines(JnADBlock* pBlock)
{
    if (!pBlock) {
        m_subroutines.clear();
        pBlock = m_pDiagram ? m_pDiagram->pkGetRootBlock() : nullptr;
        if (!pBlock) return;
    }
    for (JnADBlock* pChild : pBlock->rkGetChildren()) {
        const int iKind = pChild->eGetKind();
        if (iKind == BLK_SUBROUTINE && pChild->fIsGeneratable())
            m_subroutines.push_back(pChild);
        else if (iKind == BLK_EXITPOINT || iKind == BLK_PREPOINT || iKind == BLK_POSTPOINT)
            CollectSubroutines(pChild);
    }
}

const char* JnCPPGenerator::pszGetSubroutineName(JnADBlock* pSubroutine, RyString& rName)
{
    int n = 0;
    for (size_t i = 0; i < m_subroutines.size(); ++i)
        if (m_subroutines[i] == pSubroutine) n = static_cast<int>(i) + 1;
    rName = (std::string("RySbr_") + m_strImplName.c_str() + std::to_string(n)).c_str();
    return rName.c_str();
}

void JnCPPGenerator::GenSubroutines(int fPrototypes)
{
    for (JnADBlock* pSubroutine : m_subroutines) {
        RyString strName;
        pszGetSubroutineName(pSubroutine, strName);
        if (fPrototypes) {
            PrintfAt(0, "void %s(pRyFunctionData p_fnc_data); /* %s: %s */\n", strName.c_str(),
                     RyResText(kTxtCppSubroutine), pszNameOf(pSubroutine));
            continue;
        }
        m_fSubroutines = 1;
        PrintfAt(0, "#undef __RY_SUBROUTINE__\n#define __RY_SUBROUTINE__ \"%s\"\n",
                 CEscaped(pszNameOf(pSubroutine)).c_str());
        PrintfCommentBox(RyResText(kTxtCppSubroutineBox), pszNameOf(pSubroutine));
        PrintfAt(0, "void %s(pRyFunctionData p_fnc_data)\n", strName.c_str());
        WriteAt(0, "{\n");
        WriteAt(4, "pRyFncParameter p_parameter = p_fnc_data->p_parameter;\n");
        WriteContextDecls(4, 0, nullptr);
        Write("\n");
        WriteContextInit(4, 1, 0, 0);
        Write("\n");
        GenBlock(4, pSubroutine, -1);
        WriteAt(0, "}\n");
        m_fSubroutines = 0;
    }
}

void JnCPPGenerator::GenGoSub(int iCol, JnADBlock* pStatement)
{
    RY_ASSERT_AT(pStatement, 110, return);
    auto* pInstruction = dynamic_cast<JnADInstruction*>(pStatement);
    JnADOperation* pOperation = pInstruction ? pInstruction->pkGetOperation(0, 1) : nullptr;
    if (!pOperation || pOperation->rkGetParameters().iGetLength() == 0) return;
    JnADBlock* pCalled = nullptr;
    for (JnADParameter* pParameter : pOperation->rkGetParameters()) {
        const char* pszText = pParameter->pszGetText();
        for (JnADBlock* pSubroutine : m_subroutines)
            if (pszText && strcasecmp(pszText, pszNameOf(pSubroutine)) == 0) {
                pCalled = pSubroutine;
                break;
            }
        if (pCalled) break;
    }
    RY_ASSERT_AT(pCalled, 142, return);
    RyString strName;
    PrintfAt(iCol, "%s(p_fnc_data);\n", pszGetSubroutineName(pCalled, strName));
    WriteAt(iCol, "if( p_fnc_data -> f_function_returned )\n");
    WriteAt(iCol + 4, "return;\n");
}
