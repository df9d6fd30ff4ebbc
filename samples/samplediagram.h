// The sample's action diagrams, built block by block, dated as the rest of the sample.
#pragma once

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/parse/jnadstream.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnlargeprop.h"

#include <cstdint>
#include <cstdio>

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
    void Fail(const char* pszText)
    {
        std::fprintf(stderr, "tarn_sample: '%s' of %s was not made\n", pszText, m_pFunction->pszGetName());
        m_fFailed = 1;
    }

    JnObj* m_pFunction;
    JnADBlock* m_pRoot;
    int m_fFailed = 0;
};
