// Objects and triples of the sample, made through the model's checks, with a record of
// whether any was refused.
#pragma once

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"

#include <cstdio>

// A refused object comes back null and may be passed straight to Trp, which then fails too, so a
// caller can make a whole run of objects and triples and test fFailed once at the end.
class SampleBuilder {
public:
    explicit SampleBuilder(JnLocalMdl& mdl) : m_mdl(mdl) {}

    JnObj* Obj(const char* pszName, JnObjType* pType, JnObj* pScope = nullptr)
    {
        JnObj* pObj = m_mdl.NewObject(pszName, pType, pScope);
        if (!pObj) Fail("object", pszName);
        return pObj;
    }
    JnTriple* Trp(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
    {
        // A null source or target skips the model and counts as a failure; pVerb has no such check
        // and must not be null.
        JnTriple* pTriple =
            pSource && pTarget ? m_mdl.NewTriple(pSource, pVerb->Alias(), pTarget, nullptr, 1, 1) : nullptr;
        if (!pTriple) Fail("triple", pVerb->pszGetSimpleName());
        return pTriple;
    }
    int fFailed() const { return m_fFailed; }

protected:
    void Fail(const char* pszWhat, const char* pszName)
    {
        std::fprintf(stderr, "tarn_sample: the %s %s was not created\n", pszWhat, pszName);
        m_fFailed = 1;
    }

    JnLocalMdl& m_mdl;

private:
    // Stays 1 after the first failure, whatever succeeds later.
    int m_fFailed = 0;
};
