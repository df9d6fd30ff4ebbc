// The generation objects of COM interfaces and components: base-interface members, event
// methods, sorted merges, extended interfaces and implemented interfaces.
#include "testsupport/cmpmgr_fixture.h"

#include "repository/cmpmgr/rycmobject.h"
#include "repository/genobj/rygencom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string> Names(const JnContainer<JnObj>& c)
{
    std::vector<std::string> out;
    for (JnObj* p : c) out.push_back(p->pszGetName());
    return out;
}
using Strings = std::vector<std::string>;
} // namespace

class GenComTest : public CmpMgrTest {
protected:
    void SetUp() override
    {
        CmpMgrTest::SetUp();
        m_pManager->SetSkipDefaults(0);
        m_pPkg = Package("Lib");
    }
    JnObj* Interface(const char* pszName, std::initializer_list<const char*> methods,
                     std::initializer_list<const char*> properties = {})
    {
        JnObj* p = NewObj(pszName, pk_TYPE_Interface, m_pPkg);
        for (const char* m : methods) NewTrp(p, pk_VERB_IntMethodFnc, NewObj(m, pk_TYPE_Function, p));
        for (const char* f : properties) NewTrp(p, pk_VERB_IntPropertyFld, NewObj(f, pk_TYPE_Field, p));
        return p;
    }
    JnObj* m_pPkg = nullptr;
};

TEST_F(GenComTest, MembersOfIDispatchAreMarkedAndMergedInNameOrder)
{
    JnObj* pDispatch = Interface("IDispatch", {"Invoke"});
    JnObj* pWidget = Interface("IWidget", {"Move", "Bend"}, {"Colour"});
    RyGenInt dispatch(pDispatch, nullptr);
    JnContainer<JnObj> out;
    EXPECT_EQ(dispatch.iGetInterfaceObjects(out, RyGenInt::kMethods | RyGenInt::kNoBaseMembers, 0), 0);
    EXPECT_EQ(dispatch.iGetInterfaceObjects(out, RyGenInt::kMethods, 0), 1);
    RyGenInt widget(pWidget, nullptr);
    EXPECT_EQ(widget.iGetInterfaceObjects(out, 0, 0), 0);
    widget.iGetInterfaceObjects(out, RyGenInt::kMethods | RyGenInt::kNoBaseMembers, 0);
    EXPECT_EQ(Names(out), (Strings{"Bend", "Move"}));
    widget.iGetInterfaceObjects(out, RyGenInt::kProperties | RyGenInt::kMethods, 1);
    EXPECT_EQ(Names(out), (Strings{"Bend", "Colour", "Move"}));
    widget.iGetInterfaceObjects(out, RyGenInt::kProperties | RyGenInt::kMethods, 0);
    EXPECT_EQ(Names(out), (Strings{"Colour", "Bend", "Move"}));
    EXPECT_EQ(widget.iGetInterfaceObjects(out, RyGenInt::kEventMethods, 0), 0);
}

TEST_F(GenComTest, ASourceInterfaceGivesEventMethods)
{
    JnObj* pEvents = Interface("DEvents", {"Fired"});
    JnObj* pComponent = NewObj("Widget", pk_TYPE_Component, m_pPkg);
    JnTriple* pImpl = NewTrp(pComponent, pk_VERB_ComImplementsInt, pEvents);
    ASSERT_TRUE(pImpl);
    RyCMObjectBase component(m_pManager, pComponent);
    ASSERT_TRUE(component.CreateBoolTriple(1, pk_VERB_TrpIntSourceSys, pImpl));
    RyGenInt events(pEvents, nullptr);
    EXPECT_TRUE(events.fHasEventMethods());
    JnContainer<JnObj> out;
    events.iGetInterfaceObjects(out, RyGenInt::kEventMethods, 0);
    EXPECT_EQ(Names(out), (Strings{"Fired"}));
    EXPECT_EQ(events.iGetInterfaceObjects(out, RyGenInt::kMethods, 0), 0);
    events.iGetInterfaceObjects(out, RyGenInt::kEventMethods, 0);
    EXPECT_TRUE(RyComponentManager::IsEvent(out.PeekHead()));
    // No default interface: none.
    RyGenCom com(pComponent, nullptr);
    EXPECT_EQ(com.iGetImplementedInterfaces(out, 1), 0);
    EXPECT_EQ(com.iGetImplementedInterfaces(out, 0), 1);
    ASSERT_TRUE(component.CreateBoolTriple(1, pk_VERB_TrpIntDefaultSys, pImpl));
    RyGenCom fresh(pComponent, nullptr);
    EXPECT_EQ(fresh.iGetImplementedInterfaces(out, 1), 1);
}

TEST_F(GenComTest, ExtendedInterfacesInOrderAndACycleStops)
{
    JnObj* pA = Interface("A", {});
    JnObj* pB = Interface("B", {});
    JnObj* pC = Interface("C", {});
    ASSERT_TRUE(NewTrp(pC, pk_VERB_IntExtendsInt, pA));
    ASSERT_TRUE(NewTrp(pA, pk_VERB_IntExtendsInt, pB));
    JnContainer<JnObj> out;
    RyGenInt c(pC, nullptr);
    c.iGetExtendedInterfaces(out);
    EXPECT_EQ(Names(out), (Strings{"A", "B"}));
    ForceTrp(pB, pk_VERB_IntExtendsInt, pC);
    RyGenInt cyclic(pA, nullptr);
    cyclic.iGetExtendedInterfaces(out);
    EXPECT_LE(out.iGetLength(), 3);
}

TEST_F(GenComTest, ComponentMethodsAndProperties)
{
    JnObj* pComponent = NewObj("Widget", pk_TYPE_Component, m_pPkg);
    ASSERT_TRUE(NewTrp(pComponent, pk_VERB_ComMethodFnc, NewObj("Run", pk_TYPE_Function, pComponent)));
    ASSERT_TRUE(NewTrp(pComponent, pk_VERB_ComPropertyFld, NewObj("Size", pk_TYPE_Field, pComponent)));
    RyGenCom com(pComponent, nullptr);
    JnContainer<JnObj> out;
    EXPECT_EQ(com.iGetMethodObjects(out), 1);
    EXPECT_EQ(Names(out), Strings{"Run"});
    EXPECT_EQ(com.iGetPropertyObjects(out), 1);
    EXPECT_EQ(Names(out), Strings{"Size"});
}
