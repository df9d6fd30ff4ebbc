// The panel library's level of the library callback chain.
#include "panel/main/rypaneldllcallbacks.h"

#include "panel/win/jnwinpnllargeprop.h"

// The class adds no data members, so the defaulted copy operations copy just the base part.
RyPanelDllCallbacks::RyPanelDllCallbacks() = default;
RyPanelDllCallbacks::RyPanelDllCallbacks(const RyPanelDllCallbacks& other) = default;
RyPanelDllCallbacks& RyPanelDllCallbacks::operator=(const RyPanelDllCallbacks& other) = default;
RyPanelDllCallbacks::~RyPanelDllCallbacks() = default;

// Hands the object on unchanged; panels, reports and pages take the same path.
void RyPanelDllCallbacks::pkCreateWinPnlRpt(JnPnlObj* pPanel) { JnWinPnlLargeProp::pkCreateWinPnlRpt(pPanel); }
