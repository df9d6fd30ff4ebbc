// Layout elements dragged from the element palette and dropped on another element: moved among
// its siblings or into it, taken as its element reference, or refused.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/win/jnpnldevice.h"
#include "panel/winedit/jnpnlelemdrop.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnpnlobj.h"
#include "testsupport/model_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Builds a panel's element tree without any window and checks what dropping elements on a target
// does to it. iCanDropElements only answers, while fDropElements changes the tree or the target's
// reference. Customer holds OK, Cancel and a field, Address is an empty second region, and an
// event and a control event serve the reference case.
class ElementDropTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        cb().createDataAccessor = [](JnObj* pObj) { return new JnPnlLargePropertyDataAccessor(pObj); };
        m_pObj = dynamic_cast<JnPnlObj*>(NewObj("Customer Panel", pk_TYPE_Panel));
        ASSERT_NE(m_pObj, nullptr);
        m_pPanel = m_pObj->pkCreateDataInstance(0, PLM_BASE);
        ASSERT_NE(m_pPanel, nullptr);
        m_pPanel->SetCurrentFilter(nullptr);
        m_pRegion = Add(m_pPanel, 3, "Customer");
        m_pOther = Add(m_pPanel, 3, "Address");
        // Address accepts the button in the tests below; OK and Cancel are of type 5.
        ASSERT_TRUE(m_pOther->fSetPropertyValue(44, "5,20"));
        m_pOk = Add(m_pRegion, 5, "OK");
        m_pCancel = Add(m_pRegion, 5, "Cancel");
        m_pField = Add(m_pRegion, 23, "Customer Name");
        m_pEvents = Add(m_pPanel, 14, "Events");
        m_pEvent = Add(m_pEvents, 13, "Save");
        m_pPressed = Add(m_pOk, 16, "Pressed");
    }
    void TearDown() override
    {
        // The object may be null if SetUp stopped early, since TearDown runs even then.
        if (m_pObj) m_pObj->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    JnPnlElem* Add(JnPnlElem* pParent, int eType, const char* pszName)
    {
        JnPnlElem* p = m_pPanel->pkCreateElement(eType);
        p->SetName(pszName);
        pParent->fAddPanelElement(p);
        return p;
    }
    static int iPlace(JnPnlElem* p)
    {
        // Place counted from 0 among the parent's children, or -1 if not found. The element must
        // have a parent.
        int i = 0;
        for (JnPnlElem* c : p->pkGetParent()->rkGetChildren()) {
            if (c == p) return i;
            ++i;
        }
        return -1;
    }

    JnPnlObj* m_pObj = nullptr;
    JnPanel* m_pPanel = nullptr;
    JnPnlElem *m_pRegion = nullptr, *m_pOther = nullptr, *m_pOk = nullptr, *m_pCancel = nullptr;
    JnPnlElem *m_pField = nullptr, *m_pEvents = nullptr, *m_pEvent = nullptr, *m_pPressed = nullptr;
};
} // namespace

TEST_F(ElementDropTest, WhatATargetDoesWithTheDraggedElements)
{
    // The answers are 0 for refused, 1 for a move and 2 for taking the element as a reference. The
    // same event that gives 2 alone gives 0 when a region is dragged along.
    const struct {
        const char* pszWhat;
        JnPnlElem* pTarget;
        std::vector<JnPnlElem*> dragged;
        int iAnswer;
    } cases[] = {
        {"a sibling of its type", m_pOk, {m_pCancel}, 1},
        {"into a region that holds buttons", m_pOther, {m_pOk}, 1},
        {"onto itself", m_pOk, {m_pOk}, 0},
        {"a region onto its own field", m_pField, {m_pRegion}, 0},
        {"an event onto a control event, as its reference", m_pPressed, {m_pEvent}, 2},
        {"two elements that cannot move there", m_pPressed, {m_pEvent, m_pRegion}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        EXPECT_EQ(iCanDropElements(c.pTarget, c.dragged), c.iAnswer);
    }
}

TEST_F(ElementDropTest, DroppedElementsMoveOrBecomeTheTargetsReference)
{
    // In front of a sibling.
    ASSERT_LT(iPlace(m_pOk), iPlace(m_pCancel));
    // OK is at 0 and Cancel at 1 before, the other way round after: the dragged element goes in
    // front of the target.
    EXPECT_EQ(fDropElements(m_pOk, {m_pCancel}), 1);
    EXPECT_EQ(iPlace(m_pCancel) + 1, iPlace(m_pOk));
    // Into another region, as its last child; its children go with it.
    EXPECT_EQ(fDropElements(m_pOther, {m_pOk}), 1);
    EXPECT_EQ(m_pOk->pkGetParent(), m_pOther);
    EXPECT_EQ(m_pPressed->pkGetParent(), m_pOk);
    EXPECT_EQ(m_pOther->rkGetChildren().PeekTail(), m_pOk);
    // A region never goes inside its own field.
    EXPECT_EQ(fDropElements(m_pField, {m_pRegion}), 0);
    EXPECT_EQ(m_pRegion->pkGetParent(), m_pPanel);
    // A single event dropped on a control event becomes its mapping; the event stays.
    EXPECT_EQ(fDropElements(m_pPressed, {m_pEvent}), 0);
    EXPECT_EQ(m_pEvent->pkGetParent(), m_pEvents);
    EXPECT_NE(m_pPressed->ReadValue(34), nullptr) << "the control event names the event";
}
