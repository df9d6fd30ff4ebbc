// The property pattern of the wrappers: values stored as triples, replaced, skipped as
// defaults, read back with their defaults; labels, numbers and invalid values; objects by
// original name; collections and inherited texts.
#include "testsupport/cmpmgr_fixture.h"

#include "repository/cmpmgr/rycmobject.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/metadata/jnmetatypes.h"
#include "resources/ids/cmpmgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Strings = std::vector<std::string>;

class CmPropertyTest : public CmpMgrTest {
protected:
    // The base SetUp has to run first, because m_pManager, used on the next line, comes from it.
    void SetUp() override
    {
        CmpMgrTest::SetUp();
        m_pPackage = m_pManager->get_newPackage(RyString("Lib"), nullptr);
        ASSERT_TRUE(m_pPackage && m_pPackage->GetBaseObj());
        m_pPkg = m_pPackage->GetBaseObj();
    }

    // The wrapper through which properties are put and read; m_pPkg is the repository object under
    // it, used to look at the stored triples directly.
    RyPackage* m_pPackage = nullptr;
    JnObj* m_pPkg = nullptr;
};

TEST_F(CmPropertyTest, SystemValuesAreOneTripleReplacedOrSkippedAsDefaults)
{
    struct Step {
        int fSkipDefaults;
        int fValue;
        bool fStored;
        Strings after;
    };
    // The steps build on one another, as each starts from the triple the last one left. In the
    // third, defaults are skipped and 0 is the default, so the put stores nothing and Hidden still
    // reads 1 from the old "Yes". The fourth turns skipping off, and the same 0 is stored as "No".
    const Step steps[] = {
        {1, 1, true, {"Yes"}},  {1, 1, true, {"Yes"}}, // the same value twice is one triple
        {1, 0, false, {"Yes"}},                        // the default is not stored and the old value stays
        {0, 0, true, {"No"}},                          // another value of a single-valued verb replaces it
        {0, 1, true, {"Yes"}},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        m_pManager->SetSkipDefaults(s.fSkipDefaults);
        // Null from a put means that nothing was stored. Putting the same value again in the
        // second step still gives a triple.
        EXPECT_EQ(m_pPackage->put_Hidden(s.fValue) != nullptr, s.fStored);
        EXPECT_EQ(Targets(m_pPkg, pk_VERB_PkgHiddenSys), s.after);
        EXPECT_EQ(m_pPackage->get_Hidden(), s.after[0] == "Yes");
    }
    EXPECT_EQ(RyComponentManager::GetMessageCount(), 0);
}

TEST_F(CmPropertyTest, MissingValuesReadAsTheirDefaults)
{
    EXPECT_EQ(m_pPackage->get_Hidden(), 0);
    EXPECT_STREQ(m_pPackage->get_HelpContext(), "0");
    EXPECT_STREQ(m_pPackage->get_UUID(), "");
    // None of these properties was put, so each answer is the default that the getter supplies: a
    // number reads "0", a text is empty and the system kind is SYS_WIN32.
    EXPECT_EQ(m_pPackage->get_SysKind(), SYS_WIN32);
    EXPECT_EQ(m_pPackage->get_TypeSys(), RyPackage::eComNone);
    RyCMObjectBase base(m_pManager, m_pPkg);
    EXPECT_EQ(base.GetBoolProperty(m_pPkg, pk_VERB_PkgTypeSys), 0) << "no default";
    EXPECT_EQ(base.GetBoolProperty(nullptr, pk_VERB_PkgHiddenSys), 0);
    // A number "0" is what an absent one reads, so it is not stored.
    EXPECT_EQ(m_pPackage->put_HelpContext(RyString("0")), nullptr);
    // Null from the put could also mean a failure; the empty target list shows that no triple was
    // made.
    EXPECT_TRUE(Targets(m_pPkg, pk_VERB_PkgHelpContextNbr).empty());
    EXPECT_TRUE(m_pPackage->put_HelpContext(RyString("42")));
    EXPECT_STREQ(m_pPackage->get_HelpContext(), "42");
}

TEST_F(CmPropertyTest, TheIndirectionCountStoresZeroAndNotOne)
{
    JnObj* pField = NewObj("Handle", pk_TYPE_Field, m_pPkg);
    JnObj* pTarget = NewObj("Target", pk_TYPE_Field, m_pPkg);
    // The count belongs to the reference and not to either field, so the triple itself is passed
    // as the object that carries the property.
    JnTriple* pRef = NewTrp(pField, pk_VERB_FldReferenceFld, pTarget);
    ASSERT_TRUE(pField && pTarget && pRef);
    RyCMObjectBase field(m_pManager, pField);
    // The value left out differs from verb to verb: here it is "1", while for the help context
    // above it is "0". A "0" must be stored here, or it would be lost.
    EXPECT_EQ(field.CreateTriple(RyString("1"), pk_VERB_TrpIndirectionCntNbr, pRef), nullptr);
    EXPECT_TRUE(Targets(pRef, pk_VERB_TrpIndirectionCntNbr).empty());
    EXPECT_TRUE(field.CreateTriple(RyString("0"), pk_VERB_TrpIndirectionCntNbr, pRef));
    EXPECT_EQ(Targets(pRef, pk_VERB_TrpIndirectionCntNbr), Strings{"0"});
}

TEST_F(CmPropertyTest, AnInvalidSystemValueIsReportedWithTheVerbsName)
{
    RyCMObjectBase base(m_pManager, m_pPkg);
    EXPECT_EQ(base.CreateTriple(RyString("Maybe"), pk_VERB_PkgHiddenSys), nullptr);
    EXPECT_EQ(base.CreateTriple(RyString("Perhaps"), pk_VERB_PkgControlSys), nullptr);
    // ASSERT and not EXPECT, because the next lines read messages[0].
    ASSERT_EQ(cb().MessageIds(), (std::vector<int>{kMsgOcmValueNotValid, kMsgOcmValueNotValid}));
    // The message has to quote the refused value and name the verb, so that a reader can tell
    // which property was meant.
    EXPECT_NE(cb().messages[0].strText.find("'Maybe'"), std::string::npos);
    EXPECT_NE(cb().messages[0].strText.find(pk_VERB_PkgHiddenSys->pszGetName()), std::string::npos);
    EXPECT_EQ(RyComponentManager::GetMessageCount(), 2) << "once per message";
    EXPECT_TRUE(Targets(m_pPkg, pk_VERB_PkgHiddenSys).empty());
}

TEST_F(CmPropertyTest, LabelsAreNamedAfterTheVerbsAlias)
{
    ASSERT_TRUE(m_pPackage->put_HelpFile(RyString("widgets.hlp")));
    std::string strAlias = pk_VERB_PkgHelpFileLbl->AliasName();
    // Cuts the alias at its last blank, so "one two three" would give "one two". Without a blank,
    // rfind gives npos and substr keeps the whole alias.
    std::string strLabel = strAlias.substr(0, strAlias.rfind(' '));
    // The target of a label verb is a label object, so its name appears here, not the text. The
    // text "widgets.hlp" is read through the label further down.
    EXPECT_EQ(Targets(m_pPkg, pk_VERB_PkgHelpFileLbl), Strings{strLabel});
    JnObj* pLabel = RyCMObjectBase::GetTripleTarget(m_pPkg, pk_VERB_PkgHelpFileLbl);
    ASSERT_TRUE(pLabel);
    // The label lies in the scope of the object it describes, so labels of the same name on
    // different objects do not collide.
    EXPECT_EQ(pLabel->pobjGetScope(), m_pPkg);
    EXPECT_STREQ(m_pPackage->get_HelpFile(), "widgets.hlp");
    EXPECT_STREQ(RyCMObjectBase::get_Label(pLabel), "widgets.hlp");
    // Two label verbs of one field give two labels, each scoped by the field.
    JnObj* pField = NewObj("Field", pk_TYPE_Field, m_pPkg);
    RyCMObjectBase field(m_pManager, pField);
    // The last two arguments are the object that scopes the label and a null. Both labels lie in
    // the same field, so they are kept apart by their names, which come from two different verbs.
    ASSERT_TRUE(field.CreateTriple(RyString("at the left"), pk_VERB_FldLeftLbl, pField, nullptr));
    ASSERT_TRUE(field.CreateTriple(RyString("on top"), pk_VERB_FldTopLbl, pField, nullptr));
    JnObj* pLeft = RyCMObjectBase::GetTripleTarget(pField, pk_VERB_FldLeftLbl);
    JnObj* pTop = RyCMObjectBase::GetTripleTarget(pField, pk_VERB_FldTopLbl);
    ASSERT_TRUE(pLeft && pTop);
    EXPECT_NE(pLeft, pTop);
    EXPECT_EQ(pLeft->pobjGetScope(), pField);
    EXPECT_STREQ(field.GetTextProperty(pField, pk_VERB_FldTopLbl), "on top");
}

TEST_F(CmPropertyTest, AnInvalidNameGetsAGeneratedNameAndIsFoundByIt)
{
    const std::string strLong = "An_interface_name_of_more_than_32_characters";
    // The two names break different rules: one has a dot, the other has 44 characters where 32 are
    // allowed.
    for (const std::string& strName : {std::string("Dotted.Name"), strLong}) {
        SCOPED_TRACE(strName);
        RyCMObjectBase base(m_pManager, m_pPkg);
        // The fourth argument decides what happens when the object is not found: 1 makes it, 0
        // only looks.
        JnObj* pObj = base.GetObjectA(RyString(strName), pk_TYPE_Interface, m_pPkg, 1, nullptr);
        ASSERT_TRUE(pObj);
        EXPECT_TRUE(RyComponentManager::IsRyValidName(RyString(pObj->pszGetName())));
        // The name asked for is kept with the object. This is what lets the next two lookups find
        // it, as its own name is a generated one.
        EXPECT_STREQ(RyComponentManager::GetOriginalName(pObj), strName.c_str());
        EXPECT_EQ(base.GetObjectA(RyString(strName), pk_TYPE_Interface, m_pPkg, 0, nullptr), pObj);
        EXPECT_EQ(RyComponentManager::FindObject(pk_TYPE_Interface, RyString(strName), m_pPkg), pObj);
    }
    RyCMObjectBase base(m_pManager, m_pPkg);
    EXPECT_EQ(base.GetObjectA(RyString("Unknown.Name"), pk_TYPE_Interface, m_pPkg, 0, nullptr), nullptr);
    // An empty name or a null type gives null even when the call may create the object.
    EXPECT_EQ(base.GetObjectA(RyString(), pk_TYPE_Interface, m_pPkg, 1, nullptr), nullptr);
    EXPECT_EQ(base.GetObjectA(RyString("X"), nullptr, m_pPkg, 1, nullptr), nullptr);
}

TEST_F(CmPropertyTest, CollectionsReadTargetsInOrder)
{
    JnObj* pField = NewObj("Field", pk_TYPE_Field, m_pPkg);
    ASSERT_TRUE(pField);
    JnObj* pFirst = NewObj("L1", pk_TYPE_Label, pField);
    JnObj* pEmpty = NewObj("L2", pk_TYPE_Label, pField);
    JnObj* pThird = NewObj("L3", pk_TYPE_Label, pField);
    ASSERT_TRUE(pFirst && pEmpty && pThird);
    // L2 is left without a text on purpose, so that the list has a gap in the middle.
    RyCMObjectBase::put_Label(pFirst, RyString("first"));
    RyCMObjectBase::put_Label(pThird, RyString("third"));
    for (JnObj* p : {pFirst, pEmpty, pThird}) ASSERT_TRUE(RyCMObjectBase::CreateTriple(pField, pk_VERB_FldLabelLbl, p));
    RyCMObjectBase field(m_pManager, pField);
    // The string collection stops at the first empty text.
    JnContainer<RyString> texts;
    // The result 2 tells that the reading broke off at L2, with "first" already in the list. The
    // same 2 is given below for a null object.
    EXPECT_EQ(field.GetCollection(pField, pk_VERB_FldLabelLbl, texts, 0), 2);
    ASSERT_EQ(texts.iGetLength(), 1);
    EXPECT_STREQ(*texts.PeekHead(), "first");
    texts.FlushData();
    // The count and the access by position do not look at the texts: all three labels count, and
    // position 2, counted from 0, gives "third" although the collection above stopped before it.
    EXPECT_EQ(field.GetCollectionCount(pField, pk_VERB_FldLabelLbl, nullptr, nullptr, 0), 3);
    EXPECT_STREQ(field.GetCollectionItemString(2, pField, pk_VERB_FldLabelLbl, nullptr, nullptr, 0), "third");
    EXPECT_STREQ(field.GetCollectionItemString(3, pField, pk_VERB_FldLabelLbl, nullptr, nullptr, 0), "");
    // Items by position, null past the end; none for an object that cannot be read.
    RyPackage* pOther = m_pManager->get_newPackage(RyString("Other"), nullptr);
    ASSERT_TRUE(m_pPackage->put_ImportPkg(pOther));
    std::unique_ptr<RyCMObjectBase> pItem(
        field.GetCollectionItem(0, m_pPkg, pk_VERB_PkgImportsPkg, nullptr, nullptr, 0));
    // The item is made as the wrapper class that fits the target's type, although the function
    // returns the base class. The caller owns it.
    ASSERT_TRUE(dynamic_cast<RyPackage*>(pItem.get()));
    EXPECT_EQ(pItem->GetBaseObj(), pOther->GetBaseObj());
    // The object to read is the one passed in, so a wrapper around a field can read the imports of
    // a package.
    EXPECT_EQ(field.GetCollectionItem(1, m_pPkg, pk_VERB_PkgImportsPkg, nullptr, nullptr, 0), nullptr);
    JnContainer<RyPackage> packages;
    EXPECT_EQ(field.GetCollection(nullptr, pk_VERB_PkgImportsPkg, packages, 0), 2);
    // Other imports nothing, which gives 1: the object can be read, but the list stays empty.
    EXPECT_EQ(field.GetCollection(pOther->GetBaseObj(), pk_VERB_PkgImportsPkg, packages, 0), 1);
}

TEST_F(CmPropertyTest, AnInheritedTextComesFromTheFirstAncestorThatHasIt)
{
    JnObj* pBase = NewObj("Base", pk_TYPE_Field);
    JnObj* pMiddle = NewObj("Middle", pk_TYPE_Field);
    JnObj* pHeir = NewObj("Heir", pk_TYPE_Field);
    ASSERT_TRUE(pBase && pMiddle && pHeir);
    ASSERT_TRUE(NewTrp(pMiddle, pk_VERB_FldIsFld, pBase));
    ASSERT_TRUE(NewTrp(pHeir, pk_VERB_FldIsFld, pMiddle));
    RyCMObjectBase base(m_pManager, pBase);
    // The value is stored on Base alone, two steps above Heir, so finding it proves that the walk
    // goes on past Middle, which has none.
    ASSERT_TRUE(base.CreateTriple(RyString("Enum"), pk_VERB_FldComTypeSys));
    RyCMObjectBase heir(m_pManager, pHeir);
    EXPECT_STREQ(heir.GetInheritedTextProperty(pHeir, pk_VERB_FldComTypeSys), "Enum");
    EXPECT_STREQ(heir.GetInheritedTextProperty(nullptr, pk_VERB_FldComTypeSys), "");
}

TEST_F(CmPropertyTest, CommonPropertiesOfAnyWrapper)
{
    RyInterface* pInterface = m_pPackage->get_newInterface(RyString("IThing"));
    ASSERT_TRUE(pInterface);
    EXPECT_STREQ(pInterface->get_ScopedName(), "Lib.IThing");
    EXPECT_STREQ(m_pPackage->get_ScopedName(), "Lib");
    EXPECT_STREQ(pInterface->get_PackageName(), "Lib");
    EXPECT_EQ(pInterface->pobjGetPkg(), m_pPkg);
    // This put returns a number, not a triple: 0 when the text was stored and 2 when it was not.
    // Testing it for truth as with the other puts would turn the meaning round.
    EXPECT_EQ(pInterface->put_HelpString(RyString()), 2) << "an empty text is never stored";
    EXPECT_EQ(pInterface->put_HelpString(RyString("A thing")), 0);
    EXPECT_STREQ(pInterface->get_HelpString(), "A thing");
    EXPECT_EQ(RyCMObjectBase::put_Value(nullptr, RyString("x")), 2);
    // A wrapper may be made around a null object; its getters then answer with an empty text or
    // null.
    RyCMObjectBase none(m_pManager, nullptr);
    EXPECT_STREQ(none.get_ScopedName(), "");
    EXPECT_EQ(none.get_Package(), nullptr);
}
