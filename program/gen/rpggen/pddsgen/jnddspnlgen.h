// The display file generator of an RPG function (JnDDSPnlGenerator): every panel of the
// function's Panel variables, with the file-level keywords, the message subfile records, the
// windows, the help specifications and the comment block of dropdown values.
#pragma once

#include "program/gen/rpggen/pddsgen/jnddsdevgen.h"

#include "platform/ryutil/rystring.h"

#include <string>

class JnGenRPGFnc;

class JnDDSPnlGenerator : public JnDDSDevGenerator {
public:
    JnDDSPnlGenerator(JnObj* pObj, JnContainer<JnGenObj>* pPanels);

    void Reset() override;
    int fIsPrimary132() override { return m_fPrimary132; }
    void BeginPanel(JnGenDDSPnl*) override { m_fHelpWritten = 0; }
    int fIsOwnPanel(JnGenDDSPnl* pPanel) override;
    int WriteFileKeywords() override;
    int PreparePanel(JnGenDDSPnl* pPanel) override;
    // A region through the writer of its kind.
    int GenerateRegion(JnDDSRegion* pRegion) override;

    // One help specification: an area, or the whole screen.
    void WriteHelpSpec(int iCol, int iRow, int iWidth, int iHeight, const char* pszModule, const char* pszGroup,
                       int iInd, int fExclude, int fWholeScreen);
    // A dropdown value's comment line (a panel with an F4 event only).
    void WriteValueComment(const char* pszPanelId, const char* pszControlId, const char* pszValueId,
                           const char* pszValue);
    void WriteMessageSubfile(int fWindow);
    void WriteWindow(JnGenDDSPnl* pPanel);
    void WriteAssumeRecord();

    // The keyword of a key code ("HOME", "CLEAR", "PRINT", "PAGEDOWN", "PAGEUP", "CF01" to
    // "CF24"); null for another code.
    static const char* pszGetKeyKeyword(int iKeyCode);
    // The function key F1 to F24 of a key code is used; other codes are no function keys.
    void MarkKeyUsed(int iKeyCode);
    int fIsKeyUsed(int iKeyCode) const;

    const RyString& rkGetHelpGroup() const { return m_strHelpGroup; }
    JnObj* pobjGetFirstTopic() const { return m_pFirstTopic; }
    void SetPageUpUsed() { m_fPageUpUsed = 1; }
    void SetPageDownUsed() { m_fPageDownUsed = 1; }
    void SetHomeUsed() { m_fHomeUsed = 1; }
    void SetClearUsed() { m_fClearUsed = 1; }
    void SetPrintUsed() { m_fPrintUsed = 1; }
    void SetSubfileUsed() { m_fSubfileUsed = 1; }
    void SetHelpIndexUsed() { m_fHelpIndexUsed = 1; }
    void SetHelpWritten() { m_fHelpWritten = 1; }
    int fHelpWritten() const { return m_fHelpWritten; }
    // The module name of a help topic: its implementation name for the function, else its
    // surrogate name in radix 36, upper-cased; "" without a topic.
    static std::string HelpModule(JnObj* pTopic, JnGenRPGFnc* pFnc);
    // The panel's help topic, which its layout's root holds as it does an element's; null
    // when it names none.
    static JnObj* pobjPanelTopic(JnGenDDSPnl* pPanel);
    // The "RPG Generator" setting "5250 Display Size 132x27 Only".
    static int f132Only();

private:
    // One of ALTHELP, ALTPAGEUP, ALTPAGEDWN from the main panel's key property.
    void WriteAltKey(int iPropId, int iWarning, const char* pszFormat, int fAsAttention, int iDefaultKey, int fDefault);
    void WriteFunctionKeyword(const char* pszKeyword);

    int m_fPageUpUsed = 0;
    int m_fPageDownUsed = 0;
    int m_fHomeUsed = 0;
    int m_fClearUsed = 0;
    int m_fPrintUsed = 0;
    int m_fSubfileUsed = 0;
    int m_fHasWindow = 0;
    int m_fHasFullScreen = 0;
    int m_fHas132Panel = 0;
    int m_fHas80Panel = 0;
    int m_fHelpIndexUsed = 0;
    int m_fValuesWritten = 0;
    int m_fPrimary132 = 0;
    int m_afKeyUsed[24] = {};
    RyString m_strHelpGroup;
    JnObj* m_pFirstTopic = nullptr;
    int m_fHelpWritten = 0;
};
