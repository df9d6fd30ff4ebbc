// ActiveX controls and what the registration store says of their classes. No control can be
// hosted on Linux: creating any class fails as not registered, and the control keeps what it
// was created with (its class, its property and event mapping strings, the bytes of its saved
// state) so that they are saved back unchanged. Nothing is loaded, so the control has no
// property sheets, no help, no about box and no test mode.
#pragma once

#include "platform/oleaut/oaregstore.h"
#include "platform/ryguicore/rygdi.h"
#include "platform/ryutil/rytypes.h"

#include <memory>
#include <string>
#include <vector>

class QWidget;
class RyControlSite;
class Window;

class RyActiveXControl {
public:
    RyActiveXControl();
    ~RyActiveXControl();
    RyActiveXControl(const RyActiveXControl&) = delete;
    RyActiveXControl& operator=(const RyActiveXControl&) = delete;

    // Creates the control of the class (its braced class id) from its saved state (the file,
    // or "" for a new control) in the rectangle of the parent. The class is never registered
    // here: answers 0, GetLastResult gives REGDB_E_CLASSNOTREG (CO_E_CLASSSTRING for a class
    // id that is not one), and the control keeps the strings and the state file's bytes.
    int fCreate(const char* pszClsid, const char* pszClassName, DWORD dwStyle, const RECT& rc, QWidget* pParent,
                UINT uId, const char* pszPropertyString, const char* pszEventMapping, const char* pszStateFile, int,
                int);
    HRESULT GetLastResult() const { return m_hrLast; }
    // No control is ever loaded: there is no window and no control site.
    int fIsLoaded() const { return 0; }
    QWidget* GetWindow() const { return nullptr; }
    int fHasControlSite() const { return 0; }
    int fHasPropertySheet() const { return 0; }
    int fHasHelp() const { return 0; }
    int fHasAbout() const { return 0; }
    // The live control's own name: "" (none exists).
    std::string GetName() const { return std::string(); }
    void SetDesignMode(int fOn) { m_fDesignMode = fOn; }
    int fIsDesignMode() const { return m_fDesignMode; }
    void SetPos(int, int) {}
    void SetSize(int, int) {}
    // Test mode, help and about: nothing runs.
    int Test(const char*) { return 0; }
    void ShowHelp() {}
    void About() {}
    // The sheets are never shown: answer 0 as cancelled, nothing changed.
    int PropSheet(const char* pszEventNames, int iMode, int& fPropertiesChanged, int& fEventsChanged,
                  std::string& strNewEvents);
    int CustomPropSheet() { return 0; }
    // Writes the saved state as it came into the file; 0 when it cannot be written.
    int Save(const char* pszFile) const;
    void Close() {}

    const std::string& GetClassId() const { return m_strClsid; }
    const std::string& GetClassName() const { return m_strClassName; }
    const std::string& GetPropertyString() const { return m_strProperties; }
    const std::string& GetEventMappingString() const { return m_strEvents; }
    // The saved state's bytes, as read from the state file.
    const std::vector<unsigned char>& GetState() const;

private:
    std::unique_ptr<RyControlSite> m_pSite;
    std::string m_strClsid;
    std::string m_strClassName;
    std::string m_strProperties;
    std::string m_strEvents;
    HRESULT m_hrLast = 0;
    int m_fDesignMode = 0;
};

// A control class of the registration store: its braced class id and its name.
struct RyActiveXClass {
    std::string strClsid;
    std::string strName;
};

class RyActiveXInfo {
public:
    // The keys are read from the store (the program's by default).
    explicit RyActiveXInfo(const RyTypeLibStore& store = RyProgramTypeLibStore());

    // The control classes: the keys of "CLSID" with a "Control" subkey, named by their default
    // value (the class id when it has none), in name order.
    std::vector<RyActiveXClass> GetControlClasses() const;
    // Lets the developer choose one of them (dialog 64791); 0 when cancelled or there is none.
    int BrowseForActiveXControl(Window* pParent, std::string& strClsid, std::string& strName) const;
    // "CLSID"\<class id> exists.
    int fIsRegistered(const char* pszClsid) const;
    // The default value of "CLSID"\<class id>\"JavaClass", at most 1024 bytes; 0 without one.
    int fGetJavaClass(const char* pszClsid, std::string& strValue) const;

private:
    const RyTypeLibStore& m_store;
};
