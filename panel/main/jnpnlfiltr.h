// Element filters: whether an element exists in the current scope, is shown, and meets one
// more test of its kind; and the iterator that stops only on elements a filter passes.
#pragma once

#include "platform/ryutil/jncontainer.h"

class JnPnlElem;

class JnPnlFilter {
public:
    // Id -1 for a filter built for one walk.
    JnPnlFilter(int iId = -1, int fExist = 0, int fDisplay = 0) : m_iId(iId), m_fExist(fExist), m_fDisplay(fDisplay) {}
    virtual ~JnPnlFilter() = default;

    // The base test: the element is valid, property 7 readable, its creation stamp readable
    // unless it came from the type table; then property 7 with the exist test, property 32
    // (1 when unset) with the display test.
    virtual int fIsValid(JnPnlElem* pElem);

    int iGetId() const { return m_iId; }
    void SetId(int iId) { m_iId = iId; }
    int fGetExist() const { return m_fExist; }
    int fGetDisplay() const { return m_fDisplay; }

protected:
    int m_iId;
    int m_fExist;
    int m_fDisplay;
};

class JnPnlFilterAll : public JnPnlFilter {
public:
    using JnPnlFilter::JnPnlFilter;
};

class JnPnlFilterExist : public JnPnlFilter {
public:
    using JnPnlFilter::JnPnlFilter;
};

class JnPnlFilterDisplay : public JnPnlFilter {
public:
    using JnPnlFilter::JnPnlFilter;
};

class JnPnlFilterType : public JnPnlFilter {
public:
    explicit JnPnlFilterType(int eType, int iId = -1, int fExist = 0, int fDisplay = 0)
        : JnPnlFilter(iId, fExist, fDisplay), m_eType(eType)
    {
    }
    int fIsValid(JnPnlElem* pElem) override;

private:
    int m_eType;
};

class JnPnlFilterClass : public JnPnlFilter {
public:
    explicit JnPnlFilterClass(int iClass, int iId = -1, int fExist = 0, int fDisplay = 0)
        : JnPnlFilter(iId, fExist, fDisplay), m_iClass(iClass)
    {
    }
    int fIsValid(JnPnlElem* pElem) override;

private:
    int m_iClass;
};

class JnPnlFilterAncestor : public JnPnlFilter {
public:
    explicit JnPnlFilterAncestor(JnPnlElem* pAncestor, int iId = -1, int fExist = 0, int fDisplay = 0)
        : JnPnlFilter(iId, fExist, fDisplay), m_pAncestor(pAncestor)
    {
    }
    int fIsValid(JnPnlElem* pElem) override;

private:
    JnPnlElem* m_pAncestor;
};

// Elements whose event reference (property 93 on type 45, else 34) names the event element.
class JnPnlFilterMappedToEvent : public JnPnlFilter {
public:
    explicit JnPnlFilterMappedToEvent(JnPnlElem* pEvent, int iId = -1, int fExist = 0, int fDisplay = 0)
        : JnPnlFilter(iId, fExist, fDisplay), m_pEvent(pEvent)
    {
    }
    int fIsValid(JnPnlElem* pElem) override;

private:
    JnPnlElem* m_pEvent;
};

// The standard children that the parent's type table defines; an element without a parent.
class JnPnlFilterFromTable : public JnPnlFilter {
public:
    using JnPnlFilter::JnPnlFilter;
    int fIsValid(JnPnlElem* pElem) override;
};

// User-visible elements; a control event only under a parent whose context has a bit of
// 0x3FF0010.
class JnPnlFilterUserVisible : public JnPnlFilter {
public:
    using JnPnlFilter::JnPnlFilter;
    int fIsValid(JnPnlElem* pElem) override;
};

// A walk over a list of elements that stops only on those the filter passes. Owns neither.
class JnPEIterator : public JnIterator<JnPnlElem> {
public:
    JnPEIterator(JnContainer<JnPnlElem>& list, JnPnlFilter* pFilter) : JnIterator<JnPnlElem>(list), m_pFilter(pFilter)
    {
    }
    JnPEIterator(const JnContainer<JnPnlElem>& list, JnPnlFilter* pFilter)
        : JnIterator<JnPnlElem>(list), m_pFilter(pFilter)
    {
    }

    // To the next passing element; 1 while on one. Without a filter every element passes.
    int Walk();
    // Restarts and walks n times, stopping at the end; n of 0 or less only restarts.
    int Seek(int n);

private:
    JnPnlFilter* m_pFilter;
};
