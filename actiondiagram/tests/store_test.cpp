// Stored action diagrams in a function's diagram property: the header of a new save, a
// rewrite that keeps what older programs put there, inheriting diagrams with their trees and
// overrides, the inheritance that picks them, old and unfinished layouts, and bad data; and
// merging what inheriting functions add into the diagram they inherit.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/query/jnadinherit.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/query/jnadmerge.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/store/jnadstorecontext.h"
#include "actiondiagram/store/jnadstorestream.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnloadprop.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/actiondiagram.h"
#include "resources/ids/adcheck.h"
#include "resources/ids/adstore.h"
#include "resources/ids/variables.h"
#include "resources/ids/winbase-dialogs.h"
#include "testsupport/scriptedui.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
// A new save starts the property with this text. Data() compares equal to it through c_str()
// because the bytes behind the stamp are zero.
const char kStamp[] = "Release v.200 10.04.94";

// These four accessors take byte offsets into the raw property and read or write little-endian
// signed values, so -1 reads back as -1 from FF FF FF FF. They do not check the range: the caller
// must make sure that i + 4 (or i + 2) lies within the string.
int32_t At32(const std::string& s, size_t i) { return RyGetLE32s(reinterpret_cast<const uint8_t*>(s.data()) + i); }
int16_t At16(const std::string& s, size_t i) { return RyGetLE16s(reinterpret_cast<const uint8_t*>(s.data()) + i); }
void Put32(std::string& s, size_t i, int32_t v) { RyPutLE32(reinterpret_cast<uint8_t*>(s.data()) + i, v); }
void Put16(std::string& s, size_t i, int16_t v) { RyPutLE16(reinterpret_cast<uint8_t*>(s.data()) + i, v); }

// A header as a save writes it: the stamp, the kind, the offsets of a new header.
std::string Header(int iKind, const char* pszStamp = kStamp)
{
    // The string starts zero-filled, which also ends the stamp, since memcpy copies no terminator.
    // The tests read the header as 194 bytes long. Fields that are not set below stay 0, among
    // them the next surrogate at 154 and the word at 166.
    std::string s(JnADStoreHeader::kLen, '\0');
    std::memcpy(s.data(), pszStamp, std::strlen(pszStamp));
    // The kind at 132 decides how the data is read: 1 is a full diagram, 2 one that waits for its
    // upgrade, 3 what an heir adds to an inherited diagram. iADGetStoredKind gives 0 for a
    // function with nothing stored.
    Put16(s, 132, static_cast<int16_t>(iKind));
    // An offset of -1 means that the section is absent: 138 is the legacy variable section and 150
    // the block tree. A test that appends a tree must therefore set 150 itself, or nothing points
    // to the tree.
    Put32(s, 138, -1);
    Put32(s, 150, -1);
    Put32(s, 162, -1);
    return s;
}

// Saves and opens diagrams through the store's own classes and looks at the property's raw bytes
// in between. Opened roots go into m_keep, which the fixture destroys, so a test must not delete
// them.
class StoreTest : public ADTreeTest {
protected:
    // Data() and SetData() go through this property directly, past the header and tree code, so
    // they see and leave exactly the bytes that are stored.
    static JnLargeProperty* Prop(JnObj* pFunction) { return pFunction->pkGetLargeProperty(LP_ACTIONDIAGRAM); }
    // The property's data.
    static std::string Data(JnObj* pFunction)
    {
        JnLargeProperty* pProp = Prop(pFunction);
        JnFileDesc file;
        // Each outcome has its own text: an empty property gives "", a failed open or read gives a
        // marker. A read error thus shows in a failed comparison and is not taken for an empty
        // property.
        if (pProp->iGetLength() == 0) return "";
        if (!pProp->fOpen(file, IO_READ)) return "<unreadable>";
        std::string s(static_cast<size_t>(pProp->iGetLength()), '\0');
        return file.fRead(s.data(), static_cast<int>(s.size())) ? s : "<short>";
    }
    // Writes the bytes as the property's data, as another program left them.
    static void SetData(JnObj* pFunction, const std::string& strBytes)
    {
        JnLargeProperty* pProp = Prop(pFunction);
        JnFileDesc file;
        // The ASSERT macros need a function that returns void, and they leave only this helper:
        // the calling test goes on after a failure here.
        ASSERT_TRUE(pProp->fOpen(file, IO_WRITE));
        ASSERT_TRUE(file.fWrite(strBytes.data(), static_cast<int>(strBytes.size())));
        // The length is set by hand because it is what Data() goes by. Without it, shorter bytes
        // written over longer ones would still be read with the old length.
        pProp->iGetLength() = static_cast<LONG>(strBytes.size());
    }
    // Returns 0 both when the request cannot be set up and when storing fails; the tests tell the
    // reasons apart by the logged message. pOverrides matters for an heir, which stores its
    // overrides next to its added trees.
    int Save(JnObj* pFunction, JnADBlock* pRoot, JnContainer<JnADOverride>* pOverrides = nullptr)
    {
        JnADSaveRequest request;
        if (!request.fInit(pFunction, pRoot, nullptr, pOverrides)) return 0;
        return request.Store();
    }
    // The function's full diagram as another function (inherited) or itself sees it.
    JnADBlock* Open(JnObj* pFunction, JnObj* pReader = nullptr)
    {
        // The data comes from pFunction's property, while the context works for the reader. When
        // the two differ the last argument is 1 and the blocks come back as inherited, with a pre
        // and a post point around each edit point.
        JnObj* pAs = pReader ? pReader : pFunction;
        JnADStoreContext context(nullptr, pAs, Prop(pFunction), nullptr, pAs != pFunction);
        JnADBlock* pRoot = context.ReadFullDiagram();
        // Must be read after ReadFullDiagram, which finds out whether there was a diagram to read.
        m_fNew = context.fIsNewDiagram();
        m_keep.push_back(pRoot);
        return pRoot;
    }
    JnADExitPoint* EditPoint(JnADBlock* pParent, JnObj* pFunction, const char* pszName)
    {
        // The cast holds because BLK_EXITPOINT makes a JnADExitPoint. The origin function is set
        // too, since a point read by an heir is expected to name the function it comes from.
        auto* p = static_cast<JnADExitPoint*>(Child(pParent, BLK_EXITPOINT, pFunction));
        p->rstrName() = pszName;
        p->rpobjOriginFunction() = pFunction;
        return p;
    }
    // Looks at the direct children only, in their order; nested statements need a second call on
    // the child.
    static std::vector<int> Kinds(JnADBlock* pBlock)
    {
        std::vector<int> v;
        for (JnADBlock* p : pBlock->rkGetChildren()) v.push_back(p->eGetKind());
        return v;
    }
    // The tree's bytes as a save writes them.
    std::string TreeBytes(JnObj* pFunction, JnADBlock* pRoot)
    {
        // Writes the tree alone, without header or offsets, so that a test can append it to a
        // header of its own or compare it with the end of a saved property.
        return Written([&](JnFileDesc& file) {
            JnADStoreContext context(&file, pFunction, nullptr, nullptr, 0);
            context.WriteTree(pRoot);
        });
    }
    JnObj* Heir(const char* pszName, JnObj* pAncestor)
    {
        // The inheritance is the FncIsFnc triple alone, and the new function has no diagram yet.
        // EXPECT is used because a helper that returns a value cannot use ASSERT.
        JnObj* p = NewObj(pszName, pk_TYPE_Function);
        EXPECT_TRUE(NewTrp(p, pk_VERB_FncIsFnc, pAncestor));
        return p;
    }

    // Set by each Open(): nonzero when no stored diagram could be used and the root is a fresh,
    // empty one.
    int m_fNew = 0;
};
} // namespace

TEST_F(StoreTest, ANewFunctionSavedOnceHasTheNewHeaderOneTreeAndNothingMore)
{
    JnADBlock* pRoot = Root(m_pFunction);
    Child(pRoot, BLK_ASSIGNMENT, m_pFunction);
    Child(pRoot, BLK_COMMENT, m_pFunction);
    // The next surrogate is stored in the header at 154. The value 41 is arbitrary but not 0, so
    // that it cannot be confused with an unset field.
    m_pFunction->SetNextSurrogate(41);
    ASSERT_TRUE(Save(m_pFunction, pRoot));
    const std::string s = Data(m_pFunction);
    const std::string strTree = TreeBytes(m_pFunction, pRoot);
    ASSERT_EQ(s.size(), JnADStoreHeader::kLen + strTree.size()) << "header and section, nothing else";
    EXPECT_STREQ(s.c_str(), kStamp);
    EXPECT_EQ(At16(s, 132), 1);
    EXPECT_EQ(At32(s, 138), -1);
    // The tree starts right behind the 194 header bytes because the function has no legacy section
    // to put in between.
    EXPECT_EQ(At32(s, 150), 194);
    EXPECT_EQ(At32(s, 154), 41);
    EXPECT_EQ(At32(s, 162), -1);
    EXPECT_EQ(At32(s, 166), 0);
    EXPECT_EQ(s.substr(JnADStoreHeader::kLen), strTree);
    // The tree closes with 12 bytes whose first two, where a block has its level, are FF FF, that
    // is -1. No real block has that level.
    EXPECT_EQ(s.substr(s.size() - 12, 2), std::string("\xFF\xFF", 2)) << "the end marker";

    // Opened and saved again: the same bytes, and the numbering goes on where it was.
    m_pFunction->SetNextSurrogate(0);
    // The counter was set to 0 just before, so the 41 found below can only come from the header.
    // If it were not restored, new statements would get numbers that stored ones already use.
    JnADBlock* pBack = Open(m_pFunction);
    EXPECT_FALSE(m_fNew);
    EXPECT_EQ(pBack->eGetKind(), BLK_FUNCTION);
    EXPECT_EQ(Kinds(pBack), (std::vector<int>{BLK_ASSIGNMENT, BLK_COMMENT}));
    EXPECT_EQ(m_pFunction->surGetNextSurrogate(), 41);
    ASSERT_TRUE(Save(m_pFunction, pBack));
    EXPECT_EQ(Data(m_pFunction), s);
    EXPECT_EQ(iADGetStoredKind(m_pFunction), 1);
}

TEST_F(StoreTest, ARewriteKeepsTheReservedFieldsAndMovesTheLegacyVariableSectionUnchanged)
{
    // A legacy section of one group with one item of two sub-records, behind 30 bytes of
    // data of an older program.
    std::string strLegacy(46, '\x11');
    // The 16-bit word at 4 is the number of groups. With the parts added below, the section takes
    // 46 + 84 + 2 + 18 + 2 + 4 + 124 = 280 bytes, and its length can only be found by walking
    // these counts.
    Put16(strLegacy, 4, 1);
    strLegacy += std::string(30 + 2 + 26 + 26, '\x22');
    strLegacy += std::string("\x01\x00", 2);
    std::string strItem(18, '\x33');
    // The item counts its sub-records at 8: two of them, 62 bytes each, follow the name, which has
    // its length 4 in front.
    Put16(strItem, 8, 2);
    strLegacy += strItem + std::string("\x04\x00", 2) + "Name" + std::string(2 * 62, '\x44');

    JnADBlock* pOld = Root(m_pFunction);
    Child(pOld, BLK_ASSIGNMENT, m_pFunction);
    std::string s = Header(1);
    Put32(s, 134, 0x01020304);
    // Bytes 170 to 193 are the reserved end of the header. A pattern other than 0 shows whether a
    // save copies them or writes them anew.
    for (int i = 170; i < 194; ++i) s[static_cast<size_t>(i)] = '\x5A';
    // The section starts at 194 + 30 = 224 and the tree at 224 + 280 = 504. After the save the 30
    // foreign bytes are gone, so the section is at 194 and the tree at 474. Both offsets must be
    // moved while the section's content stays the same.
    Put32(s, 138, 194 + 30);
    Put32(s, 150, static_cast<int32_t>(194 + 30 + strLegacy.size()));
    s += std::string(30, '\x66') + strLegacy + TreeBytes(m_pFunction, pOld);
    SetData(m_pFunction, s);

    JnADBlock* pRoot = Open(m_pFunction);
    EXPECT_EQ(Kinds(pRoot), (std::vector<int>{BLK_ASSIGNMENT}));
    // The diagram is changed before the save so that the tree has a new length and the section is
    // copied next to a tree that differs from the stored one.
    Child(pRoot, BLK_WHILE, m_pFunction);
    ASSERT_TRUE(Save(m_pFunction, pRoot));
    const std::string t = Data(m_pFunction);
    EXPECT_EQ(At32(t, 134), 0x01020304);
    EXPECT_EQ(t.substr(170, 24), std::string(24, '\x5A'));
    EXPECT_EQ(At32(t, 138), 194);
    EXPECT_EQ(t.substr(194, strLegacy.size()), strLegacy);
    EXPECT_EQ(At32(t, 150), static_cast<int32_t>(194 + strLegacy.size()));
    EXPECT_EQ(t.substr(194 + strLegacy.size()), TreeBytes(m_pFunction, pRoot));

    // A legacy section that does not walk within the data is not carried over.
    std::string u = t;
    // The group count becomes 500, far more than the data holds, so the walk that measures the
    // section runs past the end. The save then writes -1 at 138, and the diagram itself is still
    // stored.
    Put16(u, 194 + 4, 500);
    SetData(m_pFunction, u);
    ASSERT_TRUE(Save(m_pFunction, Open(m_pFunction)));
    EXPECT_EQ(At32(Data(m_pFunction), 138), -1);
}

TEST_F(StoreTest, AnHeirKeepsOnlyTheTreesItAddsToInheritedPointsAndItsOverrides)
{
    JnADBlock* pBase = Root(m_pFunction);
    Child(pBase, BLK_ASSIGNMENT, m_pFunction);
    EditPoint(pBase, m_pFunction, "Validate");
    ASSERT_TRUE(Save(m_pFunction, pBase));
    JnObj* pHeir = Heir("Order Entry Plus", m_pFunction);
    EXPECT_EQ(iADGetStoredKind(pHeir), 0);

    JnContainer<JnObj> functions;
    // The result is the function whose full diagram is at the top. The list runs from that
    // function down to the heir, which belongs to it even though it has stored nothing yet.
    EXPECT_EQ(pkADResolveInheritance(pHeir, &functions), m_pFunction);
    EXPECT_EQ(std::vector<JnObj*>(functions.begin(), functions.end()), (std::vector<JnObj*>{m_pFunction, pHeir}));

    // The heir sees the ancestor's edit point between a pre and a post point of its name.
    JnADBlock* pRoot = Open(m_pFunction, pHeir);
    ASSERT_EQ(Kinds(pRoot), (std::vector<int>{BLK_ASSIGNMENT, BLK_PREPOINT, BLK_EXITPOINT, BLK_POSTPOINT}));
    std::vector<JnADBlock*> children(pRoot->rkGetChildren().begin(), pRoot->rkGetChildren().end());
    for (JnADBlock* p : children) EXPECT_TRUE(p->fIsInherited());
    EXPECT_EQ(static_cast<JnADExitPoint*>(children[1])->rstrName(), RyString("Validate"));
    EXPECT_EQ(static_cast<JnADExitPoint*>(children[3])->rpobjOriginFunction(), m_pFunction);
    // This comment is the one block that belongs to the heir. The save leaves out the inherited
    // Set and the empty pre and post points, and writes the edit point only as the carrier of the
    // comment.
    Child(children[2], BLK_COMMENT, pHeir);

    ASSERT_TRUE(Save(pHeir, pRoot));
    const std::string s = Data(pHeir);
    EXPECT_EQ(At16(s, 132), 3);
    // In an heir's data (kind 3) this is the offset of the overrides and -1 means none; in the
    // full diagram of the first test the same field is 0.
    EXPECT_EQ(At32(s, 166), -1) << "no overrides";
    EXPECT_EQ(At32(s, 194), 1) << "one tree: the edit point with the heir's comment";
    EXPECT_EQ(iADGetStoredKind(pHeir), 3);

    JnADStoreContext context(nullptr, pHeir, Prop(pHeir), nullptr, 0);
    JnContainer<JnADBlock> trees;
    context.ReadAddedTrees(trees);
    ASSERT_EQ(trees.iGetLength(), 1);
    // The trees read belong to the caller, so the root is handed to m_keep to be destroyed with
    // the others.
    m_keep.push_back(trees.PeekHead());
    EXPECT_EQ(trees.PeekHead()->eGetKind(), BLK_EXITPOINT);
    EXPECT_EQ(Kinds(trees.PeekHead()), (std::vector<int>{BLK_COMMENT}));
    JnContainer<JnADOverride> overrides;
    context.ReadOverrides(overrides);
    EXPECT_EQ(overrides.iGetLength(), 0);

    // An override of the ancestor's Set: written in the first list, read back with its owner.
    JnADBlock* pOverride = JnADBlock::pkNewBlock(BLK_ASSIGNMENT, 1, nullptr, pHeir, nullptr, 0, pHeir);
    m_keep.push_back(pOverride);
    JnContainer<JnADOverride> mine;
    // The entry lives on the stack and its block in m_keep, so the list only lends both to the
    // save. Its fields are the overriding function, the replacing block, the function whose
    // statement is replaced, an index and the override flag.
    JnADOverride entry{pHeir, pOverride, static_cast<JnADFunction*>(m_pFunction), 0, 1};
    mine.AddToTail(&entry);
    ASSERT_TRUE(Save(pHeir, pRoot, &mine));
    // Greater than 194 and not equal to it, because the added trees start at 194 and the overrides
    // come behind them.
    EXPECT_GT(At32(Data(pHeir), 166), 194);
    // The context was made before this save, yet it finds the new override, so it reads the
    // property again on each call.
    context.ReadOverrides(overrides);
    ASSERT_EQ(overrides.iGetLength(), 1);
    JnADOverride* pRead = overrides.PeekHead();
    EXPECT_EQ(pRead->pFunction, pHeir);
    EXPECT_EQ(pRead->pOrigin, m_pFunction);
    EXPECT_EQ(pRead->fOverride, 1);
    EXPECT_EQ(pRead->pBlock->eGetKind(), BLK_ASSIGNMENT);
    // The block and its entry are released separately: the block goes to m_keep and the entry is
    // deleted here.
    m_keep.push_back(pRead->pBlock);
    delete pRead;
}

TEST_F(StoreTest, TwoFullDiagramsAtTheTopOfTheHierarchyAreReported)
{
    ASSERT_TRUE(Save(m_pFunction, Root(m_pFunction)));
    JnObj* pHeir = Heir("Order Entry Plus", m_pFunction);
    // The heir gets a byte copy of its ancestor's full diagram (kind 1) where only kind 3 fits.
    // There is no single top any more, so the result is null and the list holds just the heir.
    SetData(pHeir, Data(m_pFunction));
    JnContainer<JnObj> functions;
    EXPECT_EQ(pkADResolveInheritance(pHeir, &functions), nullptr);
    EXPECT_TRUE(HasMessage(kMsgTwoTopDiagrams));
    EXPECT_EQ(std::vector<JnObj*>(functions.begin(), functions.end()), (std::vector<JnObj*>{pHeir}));
}

TEST_F(StoreTest, AnOldDiagramNotUpgradedAndOneWaitingForItsUpgradeOpenEmpty)
{
    SetData(m_pFunction, Header(1, "v7.6 15:12:33 09.06.94") + std::string(20, '\0'));
    // The expected message box and its answer must be queued before Open(), which shows it when it
    // meets the older stamp. The diagram then counts as new, so its tree is not read.
    m_pUi->Message("E-GNL-1700", IDOK);
    JnADBlock* pRoot = Open(m_pFunction);
    EXPECT_TRUE(m_fNew);
    EXPECT_EQ(pRoot->eGetKind(), BLK_FUNCTION);
    EXPECT_TRUE(pRoot->rkGetChildren().begin() == pRoot->rkGetChildren().end());

    // The stamp is current here and only the kind says that the upgrade is still to come. This
    // case is reported through the message list, with no scripted box.
    SetData(m_pFunction, Header(2));
    EXPECT_EQ(iADGetStoredKind(m_pFunction), 2);
    pRoot = Open(m_pFunction);
    EXPECT_TRUE(m_fNew);
    EXPECT_TRUE(HasMessage(kMsgDiagramNeedsUpgrade));
}

TEST_F(StoreTest, BadDataOpensWhatCanBeReadLeavesTheBytesAndSavesADiagramThatOpens)
{
    JnADBlock* pGood = Root(m_pFunction);
    Child(pGood, BLK_ASSIGNMENT, m_pFunction);
    Child(pGood, BLK_COMMENT, m_pFunction);
    const std::string strTree = TreeBytes(m_pFunction, pGood);
    std::string strFarOffset = Header(1) + strTree;
    Put32(strFarOffset, 150, 100000);
    std::string strInHeader = Header(1) + strTree;
    // Offset 100 lies within the data but inside the 194-byte header, so a check against the end
    // alone would accept it and read header fields as blocks.
    Put32(strInHeader, 150, 100);
    std::string strRandom;
    // The bytes come from a formula (7, 158, 53 and so on), so each run tests the same data.
    for (int i = 0; i < 300; ++i) strRandom += static_cast<char>((i * 151 + 7) & 0xFF);
    // Blocks each one level deeper than the one before, each with one empty record.
    std::string strDeep = Header(1);
    Put32(strDeep, 150, 194);
    for (int i = 0; i < 2000; ++i) {
        std::string strBlock(30, '\0');
        // A block here is 30 bytes: the level in the word at 0, the kind at 2, the surrogate at 4
        // and the record count at 12. The level rises by one each time, so the 2,000 blocks form
        // one chain and the root has a single child.
        Put16(strBlock, 0, static_cast<int16_t>(i));
        Put16(strBlock, 2, static_cast<int16_t>(i == 0 ? BLK_FUNCTION : BLK_SEQUENCE));
        Put32(strBlock, 4, i + 1);
        Put32(strBlock, 12, 1);
        strDeep += strBlock;
    }
    // Cutting 20 bytes takes the 12 bytes of the end marker and 8 of the last block, so the reader
    // stops in the middle of a block. How many children survive is left open, hence the -1 in the
    // table.
    std::string strCut = Header(1) + strTree.substr(0, strTree.size() - 20);
    Put32(strCut, 150, 194);
    struct Case {
        const char* pszName;
        std::string strBytes;
        // Says whether the corruption message is due. Random bytes and a header one byte short are
        // not recognised as a diagram and open as a new one in silence; only a recognised header
        // with a bad tree or offset is reported.
        int fReported;
        int iChildren;
    } cases[] = {
        {"random bytes", strRandom, 0, 0},
        {"193 bytes", Header(1).substr(0, 193), 0, 0},
        {"blocks beyond the end", strFarOffset, 1, 0},
        {"blocks inside the header", strInHeader, 1, 0},
        {"a tree cut short", strCut, 1, -1},
        {"ever deeper levels, read whole", strDeep, 0, 1},
    };
    for (const Case& c : cases) {
        cb().messages.clear();
        SetData(m_pFunction, c.strBytes);
        JnADBlock* pRoot = Open(m_pFunction);
        ASSERT_NE(pRoot, nullptr) << c.pszName;
        EXPECT_EQ(HasMessage(kMsgDiagramCorrupted), c.fReported) << c.pszName;
        if (c.iChildren >= 0) {
            EXPECT_EQ(static_cast<int>(Kinds(pRoot).size()), c.iChildren) << c.pszName;
        }
        EXPECT_EQ(Data(m_pFunction), c.strBytes) << c.pszName << ": opening leaves the bytes";
        // Whatever could be read is saved over the bad bytes. The messages are cleared next, so
        // that a corruption message after the second Open() could only come from the newly written
        // data.
        ASSERT_TRUE(Save(m_pFunction, pRoot)) << c.pszName;
        cb().messages.clear();
        Open(m_pFunction);
        EXPECT_FALSE(m_fNew) << c.pszName << ": the saved diagram opens";
        EXPECT_FALSE(HasMessage(kMsgDiagramCorrupted)) << c.pszName;
    }
}

namespace {
// An heir's diagram as merging sees it: the ancestor's blocks, inherited, and the trees and
// overrides read from the functions in between.
class MergeTest : public StoreTest {
protected:
    // The base set-up comes first because it makes m_pFunction, from which the heir and the
    // inherited blocks are built. The point's number 12 is what a renamed tree refers to through
    // its origin.
    void SetUp() override
    {
        StoreTest::SetUp();
        m_pHeir = Heir("Order Entry Plus", m_pFunction);
        m_pRoot = Inherited(BLK_FUNCTION, nullptr);
        m_pPoint = Point(Inherited(BLK_EXITPOINT, m_pRoot), "Validate");
        m_pPoint->rsurLocalSur() = 12;
    }
    void TearDown() override
    {
        // Merging takes out of the two lists what it attaches or drops. What is left still belongs
        // to the test: FlushData also destroys the trees, while the overrides need their blocks
        // deleted first, then the entries, before FlushElems empties the list.
        m_added.FlushData();
        for (JnADOverride* p : m_overrides) {
            delete p->pBlock;
            delete p;
        }
        m_overrides.FlushElems();
        StoreTest::TearDown();
    }
    // A block of the ancestor as the heir sees it.
    JnADBlock* Inherited(int eKind, JnADBlock* pParent)
    {
        // The block is made for the heir as viewer but owned by the ancestor, and the 1 marks it
        // as inherited. A child belongs to its parent's tree, so only a root goes into m_keep;
        // keeping a child as well would destroy it twice.
        JnADBlock* p = JnADBlock::pkNewBlock(eKind, 1, pParent, m_pHeir, nullptr, 1, m_pFunction);
        if (pParent)
            pParent->AddChild(p);
        else
            m_keep.push_back(p);
        return p;
    }
    static JnADExitPoint* Point(JnADBlock* p, const char* pszName)
    {
        auto* pPoint = static_cast<JnADExitPoint*>(p);
        pPoint->rstrName() = pszName;
        return pPoint;
    }
    // A tree that a function adds, with a statement of its own.
    JnADExitPoint* Added(int eKind, const char* pszName, JnObj* pOwner, int fStatement = 1)
    {
        // The tree has no parent and is not marked as inherited; its owner is the function that
        // adds it. With fStatement 0 it is a bare name, which merging treats differently from a
        // tree with statements.
        auto* p = Point(JnADBlock::pkNewBlock(eKind, 1, nullptr, m_pHeir, nullptr, 0, pOwner), pszName);
        p->rpobjOriginFunction() = m_pFunction;
        if (fStatement) Child(p, BLK_COMMENT, pOwner);
        m_added.AddToTail(p);
        return p;
    }
    std::vector<JnADBlock*> Children(JnADBlock* p) { return {p->rkGetChildren().begin(), p->rkGetChildren().end()}; }

    JnObj* m_pHeir = nullptr;
    JnADBlock* m_pRoot = nullptr;
    JnADExitPoint* m_pPoint = nullptr;
    JnContainer<JnADBlock> m_added;
    JnContainer<JnADOverride> m_overrides;
};
} // namespace

TEST_F(MergeTest, AnEditPointTakesTheStatementsOfOneFunctionAndSaysWhoseAreHidden)
{
    JnObj* pMiddle = Heir("Order Entry Base", m_pFunction);
    Added(BLK_EXITPOINT, "Validate", pMiddle);
    // The different case is deliberate: points are matched by name without regard to case. This
    // tree is added last, and merging walks from the end, so the heir is served before pMiddle,
    // whose comment is then hidden and reported.
    JnADBlock* pOwn = Added(BLK_EXITPOINT, "VALIDATE", m_pHeir);
    JnADBlock* pOwnComment = pOwn->rkGetChildren().PeekHead();
    Child(m_pPoint, BLK_ASSIGNMENT, m_pFunction);
    ADMergeAddedTrees(m_pHeir, &m_added, m_pRoot);
    // The nearest function's statements come first, ahead of the point's own.
    std::vector<JnADBlock*> children = Children(m_pPoint);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0], pOwnComment);
    EXPECT_EQ(children[1]->eGetKind(), BLK_ASSIGNMENT);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgEditPointHidden});
    EXPECT_EQ(m_added.iGetLength(), 0) << "another function's tree that matched nothing is dropped";
}

TEST_F(MergeTest, ATreeOfTheFunctionMatchingNoPointEndsTheDiagramCommentedOut)
{
    // No point is called "Audit", so the tree goes to the end of the root together with an edit
    // point and a post point of that name. All three are commented out, which keeps the heir's
    // statement without letting it take effect.
    Added(BLK_PREPOINT, "Audit", m_pHeir);
    Added(BLK_EXITPOINT, "Archive", m_pHeir, 0);
    ADMergeAddedTrees(m_pHeir, &m_added, m_pRoot);
    std::vector<JnADBlock*> children = Children(m_pRoot);
    ASSERT_EQ(children.size(), 4u);
    const int aiKinds[] = {BLK_PREPOINT, BLK_EXITPOINT, BLK_POSTPOINT};
    for (int i = 0; i < 3; ++i) {
        // Index 0 is the "Validate" point from the set-up, so the three new points are at 1 to 3.
        JnADBlock* p = children[static_cast<size_t>(i + 1)];
        EXPECT_EQ(p->eGetKind(), aiKinds[i]);
        EXPECT_EQ(static_cast<JnADExitPoint*>(p)->rstrName(), RyString("Audit"));
        EXPECT_TRUE(p->fIsRem());
        EXPECT_TRUE(p->fIsInherited());
    }
    EXPECT_EQ(Children(children[1]).size(), 1u) << "the pre point brought its statement";
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgUnmatchedPoint}) << "once, for the member with statements";
    ASSERT_EQ(m_added.iGetLength(), 1) << "a name without statements stays in the list";
    EXPECT_EQ(static_cast<JnADExitPoint*>(m_added.PeekHead())->rstrName(), RyString("Archive"));
}

TEST_F(MergeTest, ATreeFindsItsRenamedPointByItsHomeUnlessItsNameCameAlready)
{
    JnADExitPoint* pRenamed = Added(BLK_EXITPOINT, "Check", m_pHeir);
    // The name "Check" matches nothing, but the origin 12 is the number of the "Validate" point,
    // so the tree can still find its place after a rename.
    pRenamed->rsurOrigin() = 12;
    JnADBlock* pStatement = pRenamed->rkGetChildren().PeekHead();
    JnADExitPoint* pSecond = Added(BLK_EXITPOINT, "Check", m_pHeir);
    pSecond->rsurOrigin() = 12;
    ADMergeAddedTrees(m_pHeir, &m_added, m_pRoot);
    // Walking from the end, the second tree comes first; the first, of the same name, stays.
    std::vector<JnADBlock*> children = Children(m_pPoint);
    ASSERT_EQ(children.size(), 1u);
    // The one child is the second tree's comment. The first tree is not merged into the same
    // point; it is reported as unmatched.
    EXPECT_NE(children[0], pStatement);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgUnmatchedPoint});
}

TEST_F(MergeTest, AnOverrideOfAMissingCallIsHeldCommentedOutAtTheEndOnce)
{
    JnObj* pCalled = NewObj("Print Invoice", pk_TYPE_Function);
    JnADBlock* pCall = Inherited(BLK_FUNCTIONCALL, m_pRoot);
    pCall->rsurLocalSur() = 30;
    auto override = [&](LONG sur, int fFlag) {
        auto* pBlock = static_cast<JnADFunctionCall*>(
            JnADBlock::pkNewBlock(BLK_FUNCTIONCALL, 1, nullptr, m_pHeir, nullptr, 0, m_pHeir));
        pBlock->SetCalled(pCalled);
        pBlock->rsurLocalSur() = sur;
        // The index is the list's length before adding, so the entries are numbered 0, 1, 2. Block
        // and entry are both allocated here, and whoever holds the entry must delete both.
        auto* p = new JnADOverride{m_pHeir, pBlock, m_pFunction, m_overrides.iGetLength(), fFlag};
        m_overrides.AddToTail(p);
        return p;
    };
    // Number 30 is the call that exists in the diagram; 77 does not exist. The two entries for 77
    // must end in one holder block, not two.
    JnADOverride* pMatched = override(30, 1);
    override(77, 1);
    override(77, 1);
    ADMergeOverrides(m_pHeir, &m_overrides, m_pRoot);
    // The very entry is attached and not a copy, so it leaves m_overrides and TearDown no longer
    // reaches it.
    EXPECT_EQ(pCall->pkGetOverrideEntry(0), pMatched);
    std::vector<JnADBlock*> children = Children(m_pRoot);
    ASSERT_EQ(children.size(), 3u);
    JnADBlock* pHolder = children[2];
    EXPECT_EQ(pHolder->eGetKind(), BLK_FUNCTIONCALL);
    EXPECT_EQ(pHolder->rsurLocalSur(), 77);
    // The holder takes the number and the parent function of the missing statement, so the
    // override still names what it was written for.
    EXPECT_EQ(static_cast<JnObj*>(pHolder->rkParentFunc()), m_pFunction);
    EXPECT_TRUE(pHolder->fIsRem());
    EXPECT_EQ(pHolder->rkGetOverrides().iGetLength(), 1) << "the second override of it is deleted";
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgUnmatchedOverride});
    EXPECT_EQ(m_overrides.iGetLength(), 0);
    // Attached overrides belong to the blocks now.
    for (JnADBlock* p : {pCall, pHolder}) {
        // The block is deleted before its entry, and the lists are emptied at the end so that the
        // blocks keep no pointers to deleted entries.
        for (JnADOverride* q : p->rkGetOverrides()) {
            delete q->pBlock;
            delete q;
        }
        p->rkGetOverrides().FlushElems();
    }
}

TEST_F(MergeTest, AnOverrideOfARenumberedLibraryStatementServesItsNewNumber)
{
    JnObj* pLibrary = NewObj("Library Base", pk_TYPE_Function);
    // The surrogate identifies the library function and is assigned through the returned
    // reference. It packs 95 into the top byte and 1717 into the lower bits.
    pLibrary->surGetSurrogate() = (95 << 24) | 1717;
    // The tree holds calls under both numbers. The override is written for 518, and the
    // renumbering adds a second one for 1113.
    for (LONG sur : {518, 1113}) {
        JnADBlock* p = JnADBlock::pkNewBlock(BLK_FUNCTIONCALL, 1, m_pRoot, m_pHeir, nullptr, 1, pLibrary);
        m_pRoot->AddChild(p);
        p->rsurLocalSur() = sur;
    }
    JnADBlock* pBlock = JnADBlock::pkNewBlock(BLK_FUNCTIONCALL, 1, nullptr, m_pHeir, nullptr, 0, m_pHeir);
    pBlock->rsurLocalSur() = 518;
    m_overrides.AddToTail(new JnADOverride{m_pHeir, pBlock, static_cast<JnADFunction*>(pLibrary), 0, 1});
    ADRenumberLibraryOverrides(m_pHeir, &m_overrides, m_pRoot);
    ASSERT_EQ(m_overrides.iGetLength(), 2);
    // The copy is appended and needs a block of its own: the two blocks carry different numbers,
    // and TearDown deletes the block of each entry.
    JnADOverride* pCopy = m_overrides.PeekTail();
    EXPECT_EQ(pCopy->pBlock->rsurLocalSur(), 1113);
    EXPECT_EQ(pCopy->pOrigin, pLibrary);
    EXPECT_EQ(pCopy->fOverride, 1);
    EXPECT_EQ(m_overrides.PeekHead()->pBlock->rsurLocalSur(), 518) << "the original keeps its number";
}

TEST_F(StoreTest, AnHeirsDiagramInMemoryIsTheTopsWithWhatTheHeirAddsMergedIn)
{
    JnADBlock* pBase = Root(m_pFunction);
    Child(pBase, BLK_ASSIGNMENT, m_pFunction);
    EditPoint(pBase, m_pFunction, "Validate");
    EditPoint(pBase, m_pFunction, "");
    ASSERT_TRUE(Save(m_pFunction, pBase));
    JnObj* pHeir = Heir("Order Entry Plus", m_pFunction);
    {
        // This diagram lives in its own scope, so it is gone before the second one is built and
        // the comment found there can only come from the stored data.
        JnADMemStr diagram;
        diagram.Init(pHeir, nullptr, nullptr, nullptr);
        diagram.BuildStructure(1);
        std::vector<JnADBlock*> points;
        for (JnADBlock* p : diagram.pkGetRootBlock()->rkGetChildren())
            if (p->eGetKind() == BLK_EXITPOINT) points.push_back(p);
        // Both edit points are there, the unnamed one too. points[0] is "Validate", so the heir's
        // comment goes to a point that can be found again by name.
        ASSERT_EQ(points.size(), 2u);
        Child(points[0], BLK_COMMENT, pHeir);
        ASSERT_TRUE(Save(pHeir, diagram.pkGetRootBlock()));
        EXPECT_TRUE(HasMessage(kMsgEditPointWithoutName));
    }
    JnADMemStr again;
    again.Init(pHeir, nullptr, nullptr, nullptr);
    again.BuildStructure(0);
    JnADBlock* pRoot = again.pkGetRootBlock();
    ASSERT_NE(pRoot, nullptr);
    EXPECT_EQ(Kinds(pRoot), (std::vector<int>{BLK_ASSIGNMENT, BLK_PREPOINT, BLK_EXITPOINT, BLK_POSTPOINT, BLK_PREPOINT,
                                              BLK_EXITPOINT, BLK_POSTPOINT}));
    std::vector<JnADBlock*> children(pRoot->rkGetChildren().begin(), pRoot->rkGetChildren().end());
    EXPECT_EQ(Kinds(children[2]), (std::vector<int>{BLK_COMMENT})) << "the heir's statement is back in its point";
    EXPECT_FALSE(children[2]->rkGetChildren().PeekHead()->fIsInherited());
    // An empty list means that merging used the heir's only tree; one without a matching point
    // could have stayed here.
    EXPECT_EQ(again.rkGetAddedTrees().iGetLength(), 0);

    JnADMemStr none;
    none.Init(NewObj("Empty", pk_TYPE_Function), nullptr, nullptr, nullptr);
    none.BuildStructure(1);
    EXPECT_EQ(none.pkGetRootBlock(), nullptr) << "no diagram to read";
}

TEST_F(StoreTest, AReducedCheckingLevelIsToldAndHeldUntilTheLastDiagramGoes)
{
    ASSERT_TRUE(Save(m_pFunction, Root(m_pFunction)));
    const char* pszSection = RyResText(kTxtActionDiagramSection);
    SetDefault(pszSection, "Reduced Checking", 3);
    auto pFirst = std::make_unique<JnADMemStr>();
    pFirst->Init(m_pFunction, nullptr, nullptr, nullptr);
    // The argument 1 lets the build report, so the reduced level is told here; the second diagram
    // is built with 0 and adds no message.
    pFirst->BuildStructure(1);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgOpenedWithCheckingLevel});
    auto pSecond = std::make_unique<JnADMemStr>();
    pSecond->Init(m_pFunction, nullptr, nullptr, nullptr);
    pSecond->BuildStructure(0);
    EXPECT_EQ(cb().MessageIds().size(), 1u) << "a quiet build says nothing";
    pFirst.reset();
    // The second diagram is still open, so the reduced state stays although the diagram that
    // announced it is gone. It ends with the last one.
    EXPECT_TRUE(fADOpenWithReduced());
    pSecond.reset();
    EXPECT_FALSE(fADOpenWithReduced());

    // While a generation runs every diagram is checked fully.
    cb().messages.clear();
    // This counter is static and outlives the test, so it is set back below. Only EXPECT is used
    // in between, because a failing ASSERT would return with the counter still at 1.
    RyGenCount::sm_iGenerating = 1;
    {
        JnADMemStr generating;
        generating.Init(m_pFunction, nullptr, nullptr, nullptr);
        generating.BuildStructure(1);
        // The default is still 3; the running generation alone makes the level 0, and so nothing
        // is told either.
        EXPECT_EQ(iADGetCheckingLevel(), 0);
        EXPECT_FALSE(fADOpenWithReduced());
    }
    RyGenCount::sm_iGenerating = 0;
    EXPECT_TRUE(cb().MessageIds().empty());
    // The default is put back to 0 so that the reduced level does not stay behind in the settings.
    SetDefault(pszSection, "Reduced Checking", 0);
}

TEST_F(StoreTest, TheCallsOfADiagramGiveTheFunctionItsCallsTriplesAndTheOthersAreReported)
{
    JnObj* pCalled = NewObj("Price Check", pk_TYPE_Function);
    JnObj* pForgotten = NewObj("Old Check", pk_TYPE_Function);
    // This triple has no matching call in the diagram, while the call to pCalled has no triple.
    // The update must create the one and report the other.
    ASSERT_TRUE(NewTrp(m_pFunction, pk_VERB_FncCallsFnc, pForgotten));
    JnADBlock* pRoot = Root(m_pFunction);
    static_cast<JnADFunctionCall*>(Child(pRoot, BLK_FUNCTIONCALL, m_pFunction))->SetBaseCalled(pCalled);
    UpdateCallVariables(pRoot, m_pFunction, 0);
    int iTriples = 0;
    for (JnTriple* p = m_pFunction->pkGetTriples(); p; p = p->pkNext())
        if (p->pkGetVerb() == pk_VERB_FncCallsFnc && p->pobjGetTarget() == pCalled) ++iTriples;
    EXPECT_EQ(iTriples, 1);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgCallStatementNotFound}) << "for the triple without a call";
    cb().messages.clear();
    // With 1 only part of the diagram is looked at, so a triple without a call proves nothing and
    // must not be reported.
    UpdateCallVariables(pRoot, m_pFunction, 1);
    EXPECT_TRUE(cb().MessageIds().empty()) << "a run for one block reports nothing";
}

TEST_F(StoreTest, OpeningChecksTheWholeTreeUnlessCheckingIsMinimal)
{
    JnADBlock* pRoot = Root(m_pFunction);
    // An Otherwise directly under the function belongs to no Case or If. The full check marks it
    // invalid and reports it, while at level 3 it keeps its valid flag because the tree is not
    // checked.
    Child(pRoot, BLK_OTHERWISE, m_pFunction);
    EditPoint(pRoot, m_pFunction, "");
    ASSERT_TRUE(Save(m_pFunction, pRoot));
    const char* pszSection = RyResText(kTxtActionDiagramSection);
    for (int iLevel : {0, 3}) {
        SetDefault(pszSection, "Reduced Checking", iLevel);
        cb().messages.clear();
        JnADMemStr diagram;
        diagram.Init(m_pFunction, nullptr, nullptr, nullptr);
        diagram.BuildStructure(0);
        ASSERT_TRUE(diagram.pkGetRootBlock());
        JnADBlock* pOtherwise = diagram.pkGetRootBlock()->rkGetChildren().PeekHead();
        EXPECT_EQ(pOtherwise->rfValid(), iLevel == 3) << iLevel;
        EXPECT_EQ(HasMessage(kMsgElseWithoutIf), iLevel == 0) << iLevel;
        EXPECT_TRUE(HasMessage(kMsgEditPointWithoutName)) << iLevel << ": checked or not, the point has no name";
    }
    SetDefault(pszSection, "Reduced Checking", 0);
}

namespace {
// A chain of blocks of the kind under the parent, each inside the one before; the deepest.
JnADBlock* Nest(JnADBlock* pParent, int eKind, int nLevels, JnADFunction* pFunction)
{
    for (int i = 0; i < nLevels; ++i) {
        JnADBlock* p = JnADBlock::pkNewBlock(eKind, 1, pParent, pFunction, nullptr, 0, pFunction);
        // Each block takes the next free number of the function, as the editor's statements need
        // distinct ones. The loop then goes on from the new block; with nLevels 0 the parent
        // itself is returned.
        p->rsurLocalSur() = pFunction->surNextSurrogate();
        pParent->AddChild(p);
        pParent = p;
    }
    return pParent;
}

int Depth(JnADBlock* pRoot)
{
    int n = 0;
    // Follows the first child at each level and counts the steps, so a lone root gives 0. It
    // measures the whole depth only if the deepest branch comes first, as in the trees built here.
    for (JnADBlock* p = pRoot; p->rkGetChildren().iGetLength(); p = p->rkGetChildren().PeekHead()) ++n;
    return n;
}

int32_t CountBlocks(JnADBlock* pRoot)
{
    JnContainer<JnADBlock> all;
    // The search includes the root: 1 root, 1,002 Ifs and 1 comment give 1,004.
    pRoot->FindAllComponents(all, BLK_ANYKIND, 0);
    return all.iGetLength();
}
} // namespace

TEST_F(StoreTest, ADeepDiagramIsSavedAndOpensWholeWithWhatFollowsIt)
{
    // 1,002 nested Ifs, and a statement after the deep branch.
    JnADBlock* pRoot = Root(m_pFunction);
    Nest(pRoot, BLK_CONDITION, 1002, m_pFunction);
    // The comment is back at level 1 right after the deepest If. The reader has to climb the whole
    // chain to attach it to the root, and the Kinds check below shows that it does.
    Child(pRoot, BLK_COMMENT, m_pFunction)->rsurLocalSur() = m_pFunction->surNextSurrogate();
    ASSERT_EQ(CountBlocks(pRoot), 1004);
    ASSERT_TRUE(Save(m_pFunction, pRoot));
    const std::string strSaved = Data(m_pFunction);
    cb().messages.clear();
    JnADBlock* pOpened = Open(m_pFunction);
    EXPECT_FALSE(m_fNew);
    EXPECT_TRUE(cb().messages.empty());
    EXPECT_EQ(CountBlocks(pOpened), 1004);
    EXPECT_EQ(Depth(pOpened), 1002);
    EXPECT_EQ(Kinds(pOpened), (std::vector<int>{BLK_CONDITION, BLK_COMMENT}));
    // Saved again, the same bytes.
    ASSERT_TRUE(Save(m_pFunction, pOpened));
    EXPECT_EQ(Data(m_pFunction), strSaved);
}

TEST_F(StoreTest, TheDeepestTreeTheLevelHoldsIsKeptAndOneLevelMoreIsNotSaved)
{
    JnADBlock* pRoot = Root(m_pFunction);
    // The deepest block is kept so that one more level can be added under it later. The tree is
    // first saved at exactly the limit, which must still work.
    JnADBlock* pDeepest = Nest(pRoot, BLK_SEQUENCE, kADMaxLevel, m_pFunction);
    ASSERT_TRUE(Save(m_pFunction, pRoot));
    const std::string strSaved = Data(m_pFunction);
    cb().messages.clear();
    JnADBlock* pOpened = Open(m_pFunction);
    EXPECT_TRUE(cb().messages.empty());
    EXPECT_EQ(Depth(pOpened), kADMaxLevel);
    // Checking and copying the deep tree walk it without recursing on the stack; destroying
    // it as well (the fixture destroys what it keeps).
    JnContainer<JnADBlock> subroutines;
    pOpened->CheckTree(&subroutines);
    EXPECT_TRUE(pOpened->fIsOk());
    // Both copies are separate trees and go into m_keep, so their destruction at this depth is
    // exercised too.
    m_keep.push_back(pOpened->pkCopyTree(nullptr));
    EXPECT_EQ(Depth(m_keep.back()), kADMaxLevel);
    m_keep.push_back(pOpened->pkDeepCopy());
    EXPECT_EQ(Depth(m_keep.back()), kADMaxLevel);

    // One level more cannot be written: the save answers 0, says why and keeps the old data.
    Nest(pDeepest, BLK_SEQUENCE, 1, m_pFunction);
    cb().messages.clear();
    EXPECT_FALSE(Save(m_pFunction, pRoot));
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgDiagramTooDeep});
    // The refusal must come before the property is touched, for the bytes of the earlier save are
    // still complete.
    EXPECT_EQ(Data(m_pFunction), strSaved);
}
