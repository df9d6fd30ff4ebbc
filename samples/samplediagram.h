// The sample's action diagrams, built block by block, dated as the rest of the sample.
#pragma once

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/parse/jnadstream.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

// Every record of the tree dated as the rest of the sample, so that each build gives the
// same bytes.
inline void DateSampleDiagram(JnADBlock* pBlock, int32_t lDate)
{
    if (JnADGenBlockData* pRecord = pBlock->pkGetCurrentRecord()) {
        pRecord->rtChange() = lDate;
        pRecord->rtPrevChange() = lDate;
    }
    for (JnADBlock* pChild : pBlock->rkGetChildren()) DateSampleDiagram(pChild, lDate);
}

// The variable of the name of the object (a function, a source code object), or null.
inline RyVariable* pkVariable(JnObj* pOwner, const char* pszName)
{
    RyVariableStore* pStore = pkRyGetVariableStore(pOwner);
    if (!pStore) return nullptr;
    pStore->LookUp(0);
    for (RyVariable* p : pStore->rVariables())
        if (std::strcmp(p->pszName(), pszName) == 0) return p;
    return nullptr;
}

// A binding of a call: the called object's variable and field, the caller's variable and field
// (no variable: the field is a literal value).
struct Binding {
    const char* pszParameter;
    JnObj* pParameterField;
    const char* pszArgument;
    JnObj* pArgumentField;
};

// A diagram of the function built block by block and saved into it; the sample's parts derive
// their own statement makers from it.
class SampleDiagram {
public:
    explicit SampleDiagram(JnObj* pFunction)
        : m_pFunction(pFunction),
          m_pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction))
    {
        if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    }
    SampleDiagram(const SampleDiagram&) = delete;
    SampleDiagram& operator=(const SampleDiagram&) = delete;
    ~SampleDiagram() { delete m_pRoot; }

    JnADBlock* pkRoot() const { return m_pRoot; }

    JnADBlock* Add(int eKind, JnADBlock* pParent)
    {
        JnADBlock* pBlock = JnADBlock::pkNewBlock(eKind, 1, pParent, m_pFunction, nullptr, 0, m_pFunction);
        pBlock->rsurLocalSur() = static_cast<JnADFunction*>(m_pFunction)->surNextSurrogate();
        pParent->AddChild(pBlock);
        return pBlock;
    }
    void Comment(JnADBlock* pParent, const char* pszText)
    {
        static_cast<JnADComment*>(Add(BLK_COMMENT, pParent))->fSetComment(pszText);
    }
    // A statement of the kind whose expression is read from the text.
    JnADBlock* Statement(int eKind, JnADBlock* pParent, const char* pszText)
    {
        JnADBlock* pBlock = Add(eKind, pParent);
        JnADStream stream;
        stream.Tokenize(pszText, m_pFunction, pBlock);
        if (!stream.fIsOk() || !stream.iCopyTokens(pBlock->pkGetTokens())) Fail(pszText);
        return pBlock;
    }
    // A Call of the function with the bindings; the caller calls the function in the model
    // too, as the editor records it.
    JnADBlock* Call(JnADBlock* pParent, JnObj* pCalled, const std::vector<Binding>& bindings)
    {
        auto* pCall = static_cast<JnADFunctionCall*>(Add(BLK_FUNCTIONCALL, pParent));
        pCall->SetBaseCalled(pCalled);
        if (JnLocalMdl* pMdl = JnAppLocalMdl(); pMdl && pCalled && pCalled->pkGetObjType() == pk_TYPE_Function)
            pMdl->HasOrCreateTriple(m_pFunction, pk_VERB_FncCallsFnc, pCalled);
        JnContainer<JnADBind> list;
        if (Bind(pCalled, bindings, list)) pCall->SetBinding(1, pCalled, &list);
        return pCall;
    }
    // A Go Sub of the subroutine of the name.
    void GoSub(JnADBlock* pParent, const char* pszSubroutine)
    {
        JnADBlock* pBlock = Add(BLK_INSTRUCTION, pParent);
        JnADOperation* pOperation = static_cast<JnADInstruction*>(pBlock)->pkGetOperation(1, 0);
        pOperation->SetCode(kGoSubOperation);
        auto* pParameter = new JnADParameter;
        pParameter->SetOwner(m_pFunction, pBlock, nullptr);
        pParameter->SetBlockReference(pszSubroutine, m_pFunction, 0);
        pOperation->AddParameter(pParameter);
    }
    JnADBlock* Subroutine(const char* pszName)
    {
        JnADBlock* pBlock = Add(BLK_SUBROUTINE, m_pRoot);
        static_cast<JnADExitPoint*>(pBlock)->rstrName() = pszName;
        return pBlock;
    }
    // Saves the diagram into the function's large property; 0 when a statement was not made
    // or the diagram not saved.
    int fSave(LONG lDate)
    {
        DateSampleDiagram(m_pRoot, lDate);
        JnADSaveRequest request;
        if (m_fFailed || !request.fInit(m_pFunction, m_pRoot, nullptr, nullptr) || !request.Store())
            return std::fprintf(stderr, "tarn_sample: the diagram of %s was not saved\n", m_pFunction->pszGetName()), 0;
        if (JnLargeProperty* pProp = m_pFunction->pkFindLargeProperty(LP_ACTIONDIAGRAM, 1))
            pProp->GetLoadProp().lModDate = lDate;
        return 1;
    }

protected:
    static constexpr int kGoSubOperation = 1506;
    // The bindings of the called object's parameters to the caller's arguments; 0 (reported)
    // when a variable is missing.
    int Bind(JnObj* pCalled, const std::vector<Binding>& bindings, JnContainer<JnADBind>& list)
    {
        for (const Binding& b : bindings) {
            RyVariable* pParameter = pkVariable(pCalled, b.pszParameter);
            RyVariable* pArgument = b.pszArgument ? pkVariable(m_pFunction, b.pszArgument) : nullptr;
            if (!pParameter || (b.pszArgument && !pArgument)) {
                Fail(b.pszArgument ? b.pszArgument : b.pszParameter);
                return 0;
            }
            auto* pBind = new JnADBind;
            pBind->SetVariables(&pParameter->rKey(), b.pParameterField, pArgument ? &pArgument->rKey() : nullptr,
                                b.pArgumentField);
            list.AddToTail(pBind);
        }
        return 1;
    }
    void Fail(const char* pszText)
    {
        std::fprintf(stderr, "tarn_sample: '%s' of %s was not made\n", pszText, m_pFunction->pszGetName());
        m_fFailed = 1;
    }

    JnObj* m_pFunction;
    JnADBlock* m_pRoot;
    int m_fFailed = 0;
};
