// The DDS panel generation objects of an RPG function: a panel of a Panel variable
// (JnGenDDSDsp, a display file) or a report of a Report variable (JnGenDDSPrt, a printer
// file), cut into DDS regions with their record formats, and the generated RPG names the
// program and the DDS source share. The RPG generator makes and owns them; the display and
// printer file generators write the files from the same objects.
#pragma once

#include "program/gen/base/jngenpnl.h"
#include "program/gen/rpggen/jnddsrgn.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <vector>

class JnGenRPGFnc;
class JnRPGGeneratorBase;

// The rows a written region occupies on its panel, for the overlap check.
struct JnDDSRowRange {
    JnDDSRegion* pRegion = nullptr;
    int iFirst = 0;
    int iLast = 0;
};

class JnGenDDSPnl : public JnGenPnl {
public:
    JnGenDDSPnl(JnGenRPGFnc* pFnc, JnObj* pPanel, RyVariable* pVar);
    ~JnGenDDSPnl() override;

    // The function object's implementation and file names through this panel, upper-cased.
    char* pszGetImplName(char* pszBuffer) override;
    char* pszGetFileName(char* pszBuffer) override;

    virtual void BuildRegions() = 0;
    virtual int fHasHeadersFooters() { return 0; }
    virtual void SetHeadersFooters(int) {}
    virtual char* pszGetName(int, char* pszBuf)
    {
        *pszBuf = '\0';
        return pszBuf;
    }
    virtual int iGetGridLoadCount(RyVariable*) { return 0; }
    virtual int fHasGridValues() { return 0; }
    virtual int fHasValues() { return 0; }
    virtual JnRPGDDSFld* pFirstField() { return nullptr; }
    virtual int fIsWindow() { return 0; }
    virtual int fIsDefaultWindow() { return 0; }
    // iMode 0 the panel's own size, 1 the other display mode's; width in x, height in y.
    virtual void GetDisplaySize(JnPnlPoint& size, int) { size = {}; }
    virtual int iGetPageBodyLength() { return 0; }
    virtual void CheckOverlaps() {}

    JnDDSRecFmt* pkGetFirstRecFmt();
    JnDDSRegion* pkFindRegionOfVariable(RyVariable* pVar);
    RyVariable* pkFindVariableOfRegion(JnGenPnlElem* pElem);
    JnDDSRegion* pkGetGridRegion();
    int fIsGridField(JnGenPnlElem* pElem);
    void AddRowRange(JnDDSRegion* pRegion, int iFirst, int iLast);

    JnRPGGeneratorBase* pkGetGenerator() const { return m_pGenerator; }
    JnGenRPGFnc* pkGetFnc() const { return m_pFnc; }
    RyVariable* pkGetVariable() const { return m_pVariable; }
    JnContainer<JnDDSRegion>& rkGetDDSRegions() { return m_regions; }
    JnContainer<JnDDSRowRange>& rkGetRowRanges() { return m_rowRanges; }
    int fIsWritten() const { return m_fWritten; }
    void SetWritten(int f) { m_fWritten = f; }
    int iGetGridCount() const { return m_iGridCount; }
    int fHasPromptKey() const { return m_fHasPromptKey; }
    // The root element of the layout (null without a layout).
    JnPnlElem* pkGetRootElem();
    // The region elements that name no variable of the function: left out of the regions,
    // for the device file to report.
    const std::vector<JnGenPnlElem*>& rkGetUnboundRegions() const { return m_unbound; }

protected:
    // Whether the region element names a variable of the function; one that does not is kept
    // among the unbound regions.
    int fIsBound(JnGenPnlElem* pView);
    // Orders the regions by the rows of their elements.
    void SortRegions();
    // A name of kind 26 with the next display work-name number, or of another kind.
    static RyString MakeName(JnRPGGeneratorBase* pGen, JnGenRPGFnc* pFnc, int iKind);

    JnRPGGeneratorBase* m_pGenerator = nullptr;
    JnGenRPGFnc* m_pFnc = nullptr;
    RyVariable* m_pVariable = nullptr;
    JnContainer<JnDDSRegion> m_regions;
    int m_fWritten = 0;
    int m_iGridCount = 0;
    int m_fHasPromptKey = 0;
    JnContainer<JnDDSRowRange> m_rowRanges;
    std::vector<JnGenPnlElem*> m_unbound;
};

class JnGenDDSDsp : public JnGenDDSPnl {
public:
    JnGenDDSDsp(JnGenRPGFnc* pFnc, JnObj* pPanel, RyVariable* pVar);
    void BuildRegions() override;
    char* pszGetName(int iIndex, char* pszBuf) override;
    int iGetGridLoadCount(RyVariable* pVar) override;
    int fHasGridValues() override;
    int fHasValues() override;
    JnRPGDDSFld* pFirstField() override;
    int fIsWindow() override;
    int fIsDefaultWindow() override;
    void GetDisplaySize(JnPnlPoint& size, int iMode) override;
    void CheckOverlaps() override;

private:
    RyString m_astrNames[15];
};

class JnGenDDSPrt : public JnGenDDSPnl {
public:
    JnGenDDSPrt(JnGenRPGFnc* pFnc, JnObj* pPanel, RyVariable* pVar);
    void BuildRegions() override;
    int fHasHeadersFooters() override { return m_fHeadersFooters; }
    void SetHeadersFooters(int f) override { m_fHeadersFooters = f; }
    char* pszGetName(int iIndex, char* pszBuf) override;
    void GetDisplaySize(JnPnlPoint& size, int) override { size = {255, 66}; }
    int iGetPageBodyLength() override;

private:
    RyString m_astrNames[7];
    int m_fHeadersFooters = 0;
};
