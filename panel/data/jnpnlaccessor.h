// The data accessor of a panel, report or page object: its loaded layout, shared by every
// user and freed by the last.
#pragma once

#include "repository/property/jnlargeprop.h"

#include <vector>

class JnPanel;
class RyPanelElement;

// How a layout is loaded: for the designer or a generator, as another panel's base, or for a
// look at its elements.
enum PanelLoadMethod : int {
    PLM_DESIGN = 0,
    PLM_BASE = 1,
    PLM_ELEMENTS = 2,
};

class JnPnlLargePropertyDataAccessor : public JnLargePropertyDataAccessor {
public:
    explicit JnPnlLargePropertyDataAccessor(JnObj* pOwner) : JnLargePropertyDataAccessor(pOwner) {}
    ~JnPnlLargePropertyDataAccessor() override;

    // Whether the owner's stored layout is of a format version below 5; read from its header
    // alone.
    int fNeedsUpgrade() override;
    // The model-wide upgrade for the owner: every panel of the model first when the model's
    // first panel with data is older than version 5, then the owner's base panels of this
    // model, then the owner. 1 for a library object (reported), 0 at the first failure.
    int fUpgrade() override;
    // Upgrades the owner's panel and marks the owner modified on success; 1 without a panel.
    int fUpgradeLargeProperty(int iArg) override;
    // The owner's panel, with one more use: made (and loaded with its bases when fLoad) by
    // the first call, shared by the later ones.
    void* pkCreateDataInstance(int fLoad, int eMethod) override;
    // Releases one use, deleting the panel with the last; with force deletes it at once.
    void DeleteDataInstance(int fForce) override;
    // Deletes the panel when nobody uses it.
    void FlushUnusedDataInstance() override;

    JnPanel* pkGetDataInstance() const { return m_pPanel; }

private:
    void Delete();

    JnPanel* m_pPanel = nullptr;
};

// For the action diagram library: appends an entry for every event of the panel object's
// layout, its base panels' included, each keyed by the object of the panel that defines it.
// The use of the layout it takes is given back.
void RYGetPanelEvents(JnObj* pPanel, std::vector<RyPanelElement>& out);
