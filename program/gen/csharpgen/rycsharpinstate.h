// A panel element put into one of its control states while the C# and Java panel writers read
// it, and back into state 1 when the guard goes.
#pragma once

#include "panel/data/jnpnlelem.h"

class RyPanelInState {
public:
    RyPanelInState(JnPnlElem* pElem, int iState, int fDeep = 0) : m_pElem(pElem), m_fDeep(fDeep) { Switch(iState); }
    RyPanelInState(const RyPanelInState&) = delete;
    RyPanelInState& operator=(const RyPanelInState&) = delete;
    ~RyPanelInState() { Switch(1); }

private:
    void Switch(int iState)
    {
        if (!m_pElem) return;
        m_pElem->SetState(iState, m_fDeep);
        m_pElem->ResetCache();
    }
    JnPnlElem* m_pElem;
    int m_fDeep;
};
