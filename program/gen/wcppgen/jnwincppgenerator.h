// The Windows C++ generator: the C++ function generator of "WinC", "HPUXC" and "WinNTC"
// functions, which the driver makes; it knows the panel, report or page the function
// scopes. The panel class, the panel code and the resource script come with the panel
// generators: until then a panel function gets no generation panel.
#pragma once

#include "program/gen/adgen/jngendriver.h"
#include "program/gen/cppgen/jncppgenerator.h"

#include "platform/ryutil/rystring.h"

class JnGenPnlElem;

// An image file the resource script names.
struct JnGenResFile {
    // Kind by extension: ".BMP" 1, ".ICO" 2, else 0; the name is the file title when iId is
    // -1, else the id.
    JnGenResFile(const char* pszFile, int iId);
    int iKind = 0;
    RyString strPath;
    RyString strName;
};

class JnWinCPPGenerator : public JnCPPGenerator {
public:
    explicit JnWinCPPGenerator(JnObj* pFunction);
    // An internal function of an HP-UX function, written into its caller's files.
    JnWinCPPGenerator(JnObj* pFunction, int fHPUX, RyString sCallerFileName, RyString sCallerImplName,
                      int iVarNameCounter);
    ~JnWinCPPGenerator() override;

    int fHasPage() override { return m_fPage; }
    int fIsPanel() override { return m_fPanelMode && m_pPanel; }
    int fIsReport() override { return m_fReportMode && m_pPanel; }

    // The label and help topic usage triples come with the panel generators.
    void UpdateLabelTriples() override {}
    void UpdateTopicTriples() override {}

    // The surrogate of the first stored help topic of the message; 0 when none.
    static int32_t iGetMsgHelpTopic(JnObj* pMessage);
    // Without a generation panel: null.
    JnGenPnlElem* pkRegionOfVariable(RyVariable* pVar);
    JnGenPnlElem* pkEventByName(const char* pszName);
    int fIsMDIChildFrame() { return 0; }
    int fHasFrame() { return 0; }

    JnObj* pobjGetPanel() const { return m_pPanel; }

private:
    void SetUpPanel(int fPageFlag);

    RyString m_strPanelClass;
    JnObj* m_pPanel = nullptr;
    int m_fPage = 0;
    int m_iBoundControls = 0;
    int m_fWritingPopups = 0;
};

// The driver's factory of the Windows C++ generator.
JnFunctionGenFactory WinCppGenFactory();
// The languages it generates.
inline constexpr const char* kWinCppLanguages[] = {"WinC", "HPUXC", "WinNTC"};
