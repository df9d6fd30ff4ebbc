// The control container's manager and its sites. No ActiveX control can be hosted here:
// every site answers "class not registered" for its control, shows a framed box with the
// control's class id in the control's place, and keeps the control's stored state so that
// it is saved back unchanged. A site never offers windowless activation.
#pragma once

#include "platform/oleaut/oleauto.h"
#include "platform/ryguicore/rygdi.h"

#include <string>
#include <vector>

class QFrame;
class Window;

class RyControlSite {
public:
    // A site in the container window (null: a box of its own).
    explicit RyControlSite(Window* pContainer);
    ~RyControlSite();
    RyControlSite(const RyControlSite&) = delete;
    RyControlSite& operator=(const RyControlSite&) = delete;

    // Creates the control of the class, or loads it from its stored state (with fStorage
    // the bytes of a storage, else of a stream or memory). No class is registered here: the
    // answer is REGDB_E_CLASSNOTREG, the stored bytes are kept as they came and the
    // placeholder stands in the control's place.
    HRESULT CreateOrLoad(REFCLSID clsid, const unsigned char* pData, size_t cbData, int fStorage);
    // Quick activation never happens (no control runs).
    int fQuickActivate() const { return 0; }
    // A verb for the control: there is none to take it.
    HRESULT DoVerb(LONG iVerb);
    // The site's interfaces: the windowless in-place site is never one of them.
    int fOffersWindowlessSite() const { return 0; }

    // The class id asked for, in its braced form.
    const std::string& GetClassIdText() const { return m_strClassId; }
    // The stored state to save back: exactly the bytes CreateOrLoad was given.
    const std::vector<unsigned char>& GetPersistedData() const { return m_persisted; }
    int fIsStorage() const { return m_fStorage; }
    // The placeholder, made by CreateOrLoad; placed at the rectangle (container units).
    QFrame* GetPlaceholder() const { return m_pBox; }
    void SetRect(const RECT& rc);

private:
    Window* m_pContainer;
    std::string m_strClassId;
    std::vector<unsigned char> m_persisted;
    int m_fStorage = 0;
    QFrame* m_pBox = nullptr;
};

// Made once by the application at start-up; every hosted control gets its site from it.
class RyOccManager {
public:
    RyOccManager() = default;
    ~RyOccManager();
    RyOccManager(const RyOccManager&) = delete;
    RyOccManager& operator=(const RyOccManager&) = delete;
    // Makes this the manager of the application's windows.
    void Enable();
    RyControlSite* CreateSite(Window* pContainer) const { return new RyControlSite(pContainer); }
    // The enabled manager (null before start-up or after shutdown).
    static RyOccManager* Get();
};
