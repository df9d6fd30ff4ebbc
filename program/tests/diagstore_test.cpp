// The stored diagram in a diagram object's large property of a model opened by the program:
// its bytes field by field, read back, the older codes, the surrogate shift, the paper check,
// and damaged streams read as far as they hold.
#include "program/tests/programfixture.h"
#include "program/tests/testdiagram.h"

#include "panel/prop/jnpropset.h"
#include "panel/prop/jnsvalues.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/rydefault.h"
#include "program/main/jnwinmdi.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/property/jnlargeprop.h"
#include "winbase/error/errstore.h"
#include "winbase/error/jnprinter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {
// Keeps a copy of each node record before the normal loading goes on. A record is thus seen even
// when no node comes of it, as when its object cannot be found.
class RecordingDiagram : public TestDiagram {
public:
    using TestDiagram::TestDiagram;
    std::vector<JnDiagNodeRecord> loaded;
    JnDiagramNode* pkLoadNode(const JnDiagNodeRecord& record, JnDiagramNode* pParent) override
    {
        loaded.push_back(record);
        return TestDiagram::pkLoadNode(record, pParent);
    }
};

// Each test saves or patches the large property of one diagram object and opens it again in
// further windows. The windows share the elements held here, so both the saving and the loading
// side find the same element under an id.
class DiagStoreTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A failed assertion in the base SetUp leaves that function alone, not this one. Without
        // the check the lines below would work on a program that was not opened.
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        // The stored paper code depends on the printer, so it is fixed here: paper 9 is stored as
        // 19. A test that wants a mismatch sets another paper after saving.
        frame().pkPrinter()->SetDevice(("PDF,pdf," + m_dir.File("diagram.pdf")).c_str(), 9, DMORIENT_PORTRAIT);
        m_pObj = ModelObjects::Obj("Order Entry Data", pk_TYPE_Diagram);
        ASSERT_NE(m_pObj, nullptr);
        m_pProp = m_pObj->pkGetLargeProperty(LP_DIAGRAM);
        ASSERT_NE(m_pProp, nullptr);
        m_pNodeElem = Elem(1, 0);
        m_pLinkElem = Elem(0, 0);
    }
    void TearDown() override
    {
        // The changed mark is cleared before closing, so a window that a test left edited closes
        // as an unchanged one. The elements are released after the windows have been cleaned up,
        // because the windows hold plain pointers to them.
        for (JnWinDiagram* p : m_windows) {
            p->ClearChanged();
            p->CloseWindow();
        }
        frame().CleanUpWindows();
        m_elems.clear();
        if (m_pApp->pkLocalMdl) m_pApp->pkLocalMdl->ClearChanged();
        StartedProgramTest::TearDown();
    }
    // The id grows with the number of elements made, so it is unique within a test. An element
    // made after a window was opened is not in that window's table, but windows opened later know
    // it.
    JnDiagramElem* Elem(int fNode, int iLayer)
    {
        auto p = std::make_unique<JnDiagramElem>(fNode ? "Entity" : "owned by", "",
                                                 0x7F0200 + static_cast<LONG>(m_elems.size()), fNode);
        if (fNode)
            p->SetNode(nullptr, nullptr, 0, 0, 0, static_cast<short>(iLayer));
        else
            p->SetLink(nullptr, ARROW_NONE, 0, 0, 0, 0, 0);
        m_elems.push_back(std::move(p));
        return m_elems.back().get();
    }
    // A window on the diagram object's property that knows the test's elements.
    RecordingDiagram& Open()
    {
        auto* p = new RecordingDiagram(m_pObj, m_pProp);
        // Loading finds an element by the id in the record, and this table supplies it without the
        // repository. The pointers are borrowed; m_elems stays the owner.
        for (const auto& e : m_elems) p->Elements[e->iGetId()] = e.get();
        m_windows.push_back(p);
        return *p;
    }
    // A shown node made from a record alone: it has no properties of its own.
    static JnDiagramNode* RecordNode(TestDiagram& d, JnDiagramElem* pElem, int x, int y, JnDiagramNode* pParent,
                                     int iLayer = 0)
    {
        // Because the node is made from a record, its property set stays empty and is written as
        // two zero bytes. That keeps the positions in the stream easy to work out for the tests
        // that patch it.
        JnDiagNodeRecord r;
        r.x = static_cast<int16_t>(x);
        r.y = static_cast<int16_t>(y);
        r.cx = 80;
        r.cy = 48;
        r.iLayer = static_cast<int16_t>(iLayer);
        JnDiagramNode* p = d.pkCreateNode(x, y, pParent, pElem, &r, nullptr);
        p->Show(0);
        return p;
    }
    // Reads as many bytes as the property says it has, and does not open an empty one. The check
    // is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    std::vector<uint8_t> Stored()
    {
        std::vector<uint8_t> bytes(static_cast<size_t>(m_pProp->iGetLength()));
        JnFileDesc file;
        EXPECT_TRUE(bytes.empty() || (m_pProp->fOpen(file, IO_READ) && file.fRead(bytes.data(), int(bytes.size()))));
        return bytes;
    }
    // Puts any bytes in place of the stored diagram. The length is set by hand after the file is
    // closed, since a patched stream may be shorter or longer than the saved one and Stored() and
    // the loading go by that length.
    void Store(const std::vector<uint8_t>& bytes)
    {
        JnFileDesc file;
        ASSERT_TRUE(m_pProp->fOpen(file, IO_WRITE));
        ASSERT_TRUE(bytes.empty() || file.fWrite(bytes.data(), static_cast<int>(bytes.size())));
        ASSERT_TRUE(file.Close());
        m_pProp->iGetLength() = static_cast<LONG>(bytes.size());
    }
    // Two top-level nodes, the first with a sub-node, and a link from the first to the second.
    std::vector<uint8_t> SavedDiagram(int fWithLink)
    {
        RecordingDiagram& d = Open();
        JnDiagramNode* a = RecordNode(d, m_pNodeElem, 16, 16, nullptr);
        RecordNode(d, m_pNodeElem, 24, 40, a);
        JnDiagramNode* b = RecordNode(d, m_pNodeElem, 240, 16, nullptr);
        if (fWithLink) {
            JnDiagramLink* pLink = d.pkCreateLink(m_pLinkElem, 240, 40, a, b, nullptr);
            pLink->Show(0);
            // Adds a bend after the link's first point. The points are changed directly, so
            // PathChanged has to follow for the link to take up the new path.
            pLink->Points.insert(pLink->Points.begin() + 1, Point(160, 160));
            pLink->PathChanged();
        }
        EXPECT_TRUE(d.fSave());
        return Stored();
    }

    JnObj* m_pObj = nullptr;
    JnLargeProperty* m_pProp = nullptr;
    JnDiagramElem* m_pNodeElem = nullptr;
    JnDiagramElem* m_pLinkElem = nullptr;
    // The elements live on the heap one by one, so the plain pointers above and those in the
    // windows stay valid when this vector grows.
    std::vector<std::unique_ptr<JnDiagramElem>> m_elems;
    std::vector<JnWinDiagram*> m_windows;
};

// Overwrites two bytes, low byte first, without checking the range, so the position must lie
// inside the buffer. A value such as 60000 is stored by its bit pattern, EA60 in hexadecimal.
void Put16(std::vector<uint8_t>& b, size_t at, int v) { RyPutLE16(b.data() + at, static_cast<int16_t>(v)); }
void Put32(std::vector<uint8_t>& b, size_t at, int32_t v) { RyPutLE32(b.data() + at, v); }

TEST_F(DiagStoreTest, TwoNodesAndASubNodeAreWrittenFieldByFieldWithIdsInWritingOrder)
{
    const std::vector<uint8_t> bytes = SavedDiagram(0);
    JnWinDiagram& d = *m_windows.front();
    // The header, every other byte zero.
    std::vector<uint8_t> expected(290, 0);
    // The count at 4 is that of the top-level trees, so it is 2 although three nodes are written;
    // a sub-node is counted in its parent's record. The count at 6 is that of the links.
    Put32(expected, 0, -1);
    Put16(expected, 4, 2);
    Put16(expected, 6, 0);
    for (int i = 0; i < 4; ++i) {
        std::memcpy(expected.data() + 8 + 33 * i, d.szLayerName[i], std::strlen(d.szLayerName[i]));
        std::memcpy(expected.data() + 140 + 4 * i, d.szLayerAbbr[i], std::strlen(d.szLayerAbbr[i]));
        Put16(expected, 174 + 2 * size_t(i), i == 0 ? 3 : 2);
        Put16(expected, 182 + 2 * size_t(i), i == 0 ? 1 : 0);
    }
    Put16(expected, 156, 1);
    Put16(expected, 158, 1);
    Put16(expected, 160, 19);
    // The page size is taken from the window and not written as a number here, because it follows
    // from the printer.
    Put16(expected, 162, static_cast<int>(d.lPageWidthMm));
    Put16(expected, 164, static_cast<int>(d.lPageHeightMm));
    Put16(expected, 166, 1);
    Put16(expected, 172, 4);
    // Each node record, then its sub-node trees, then its (empty) property set.
    const auto node = [&](int iId, int iSubNodes, int x, int y) {
        std::vector<uint8_t> r(252, 0);
        Put16(r, 0, iId);
        Put16(r, 4, iSubNodes);
        Put32(r, 8, m_pNodeElem->iGetId());
        Put16(r, 12, x);
        Put16(r, 14, y);
        Put16(r, 16, 80);
        Put16(r, 18, 48);
        expected.insert(expected.end(), r.begin(), r.end());
    };
    const auto emptySet = [&] { expected.insert(expected.end(), {0, 0}); };
    // The order is that of a tree walk: the record of node 1, then the whole of node 2 with its
    // set, and then the set of node 1. With four empty sets the stream has 290 + 3 * 252 + 4 * 2 =
    // 1054 bytes.
    node(1, 1, 16, 16);
    node(2, 0, 24, 40);
    emptySet();
    emptySet();
    node(3, 0, 240, 16);
    emptySet();
    emptySet(); // the diagram's own
    EXPECT_EQ(bytes, expected);

    // Read back: the same tree, and saved unchanged, the same bytes.
    RecordingDiagram& back = Open();
    back.LoadDiagram();
    ASSERT_EQ(back.Nodes.iCount(), 3);
    std::vector<int> ids;
    for (JnDiagramNode* p : back.Nodes) ids.push_back(p->iNodeId);
    // Ids follow the stream, where the sub-node is second, but the window lists the top-level
    // nodes first and the sub-node after them. That is why 3 comes before 2 and the node at index
    // 2 has the one at index 0 as parent.
    EXPECT_EQ(ids, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(back.Nodes.pkAt(2)->pkGetParent(), back.Nodes.pkAt(0));
    EXPECT_FALSE(back.fHasBeenChanged());
    EXPECT_TRUE(back.fSave());
    EXPECT_EQ(Stored(), expected);
}

TEST_F(DiagStoreTest, LinksHiddenLayersAndUnshownNodesSurviveASaveAndTheBytesStayTheSame)
{
    RecordingDiagram& d = Open();
    // Made without a record, so unlike those of RecordNode these nodes have properties of their
    // own, and the comparison of the bytes covers filled property sets too.
    JnDiagramNode* a = d.pkCreateNode(16, 16, nullptr, m_pNodeElem, nullptr, nullptr);
    a->Show(0);
    // The element's layer is index 3, the fourth layer, which is not shown in a new diagram. The
    // node must be saved with the others even though nobody sees it.
    JnDiagramNode* b = d.pkCreateNode(240, 96, nullptr, Elem(1, 3), nullptr, nullptr);
    b->Show(0);
    JnDiagramNode* unshown = d.pkCreateNode(400, 16, nullptr, m_pNodeElem, nullptr, nullptr);
    unshown->Show(0);
    unshown->SetVisible(0);
    JnDiagramLink* pLink = d.pkCreateLink(m_pLinkElem, 240, 100, a, b, nullptr);
    pLink->Show(0);
    pLink->Points.insert(pLink->Points.begin() + 1, Point(160, 200));
    pLink->PathChanged();
    const std::vector<Point> path = pLink->Points;
    // Showing link names is a property of the diagram's own.
    ASSERT_TRUE(fAddShapeProperty(*d.pDiagramProps, 1, PVT_INTEGER));
    ASSERT_TRUE(d.pDiagramProps->fSetPropertyValue(1, 1, 1, 1));
    d.fShowLinkNames = 1;
    d.fWysiwygPrint = 1;
    // Layers 2 and 3 hold no node: one hidden, one shown and active.
    d.SetLayerState(1, 0);
    d.SetLayerState(2, 1);
    ASSERT_TRUE(d.fSave());
    const std::vector<uint8_t> first = Stored();
    EXPECT_EQ(RyGetLE16s(first.data() + 6), 1) << "one link";
    EXPECT_EQ(first[190], 2) << "WYSIWYG printing";

    RecordingDiagram& back = Open();
    back.LoadDiagram();
    ASSERT_EQ(back.Nodes.iCount(), 3);
    EXPECT_EQ(back.Nodes.pkAt(1)->iGetLayer(), 3) << "a node on the hidden layer 4";
    EXPECT_FALSE(back.Nodes.pkAt(2)->fIsVisible());
    ASSERT_EQ(back.Links.iCount(), 1);
    EXPECT_EQ(back.Links.pkFirst()->Points, path);
    EXPECT_EQ(back.Links.pkFirst()->pkGetSource(), back.Nodes.pkAt(0));
    EXPECT_EQ(back.Links.pkFirst()->pkGetTarget(), back.Nodes.pkAt(1));
    EXPECT_EQ(back.fWysiwygPrint, 1);
    EXPECT_EQ(back.fShowLinkNames, 1);
    EXPECT_EQ(back.iLayerState[1], 2) << "the empty hidden layer stays inactive";
    EXPECT_EQ(back.fLayerShown[1], 0);
    EXPECT_EQ(back.iLayerState[2], 3) << "the empty shown layer stays active";
    EXPECT_EQ(back.fLayerShown[2], 1);
    EXPECT_TRUE(back.fSave());
    // The second save starts from what was read, so anything lost or altered on the way in would
    // show as a difference in the bytes.
    EXPECT_EQ(Stored(), first);
}

TEST_F(DiagStoreTest, OlderCodesExtraBytesAndTheSurrogateShiftAreRead)
{
    const std::vector<uint8_t> saved = SavedDiagram(0);
    const size_t kFirstNode = 290;
    // Each case patches a copy of the good stream, sets the shift for its surrogates and checks
    // the opened window. None of them counts as damage, so the error store must not grow.
    struct Case {
        const char* pszWhat;
        std::function<void(std::vector<uint8_t>&)> patch;
        LONG lShift;
        std::function<void(RecordingDiagram&)> check;
    } cases[] = {
        {"layer mask 2 and paper 1 of an older diagram",
         [](std::vector<uint8_t>& b) {
             // Older diagrams used other codes for these two fields. Loading turns mask 2 into 16
             // and paper 1 into 19, and since 19 is also the printer's paper here, no paper change
             // is reported.
             Put16(b, 172, 2);
             Put16(b, 160, 1);
         },
         0,
         [](RecordingDiagram& d) {
             EXPECT_EQ(d.lLayerMask, 16);
             EXPECT_EQ(d.iPaperCode, 19);
         }},
        {"five extra bytes after the first record",
         [&](std::vector<uint8_t>& b) {
             // The field at 2 in a node record tells how many further bytes follow it. Loading has
             // to step over them; otherwise the next record would be read five bytes too early.
             Put16(b, kFirstNode + 2, 5);
             b.insert(b.begin() + static_cast<long>(kFirstNode + 252), {1, 2, 3, 4, 5});
         },
         0, [](RecordingDiagram& d) { EXPECT_EQ(d.Nodes.iCount(), 3); }},
        {"surrogate -7 with a shift of 1000", [&](std::vector<uint8_t>& b) { Put32(b, kFirstNode + 20, -7); }, 1000,
         [](RecordingDiagram& d) {
             ASSERT_FALSE(d.loaded.empty());
             // The shift is added to the negative surrogate: -7 + 1000 = 993. A shift of -1 means
             // there is none, and the next case then finds -7 as it was stored.
             EXPECT_EQ(d.loaded.front().surObj, 993);
         }},
        {"surrogate -7 with no shift", [&](std::vector<uint8_t>& b) { Put32(b, kFirstNode + 20, -7); }, -1,
         [](RecordingDiagram& d) {
             ASSERT_FALSE(d.loaded.empty());
             EXPECT_EQ(d.loaded.front().surObj, -7);
             EXPECT_EQ(d.Nodes.iCount(), 1) << "no object has it: the node and its sub-node are skipped";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        std::vector<uint8_t> bytes = saved;
        c.patch(bytes);
        Store(bytes);
        // The shift is kept with the property and not in the stream, so it has to be set for each
        // case, or that of the case before would still apply.
        m_pProp->SurrogateShift() = c.lShift;
        const LONG lBefore = m_pApp->pkErrStore->lGetTotalMessages();
        RecordingDiagram& d = Open();
        d.LoadDiagram();
        c.check(d);
        EXPECT_EQ(m_pApp->pkErrStore->lGetTotalMessages(), lBefore) << "nothing to report";
    }
}

TEST_F(DiagStoreTest, ADifferentPrinterPaperIsReportedOnceWhileOpeningAndSavedAsThePrinters)
{
    SavedDiagram(0);
    // The diagram was saved with paper code 19; the printer now has paper 8, which is code 18. The
    // window takes over the printer's paper and counts as changed, so that a save will store the
    // new code.
    frame().pkPrinter()->SetDevice(("PDF,pdf," + m_dir.File("diagram.pdf")).c_str(), 8, DMORIENT_PORTRAIT);
    SetDefault("Diagram", "Warn on Paper Change", "");
    RecordingDiagram& d = Open();
    d.LoadDiagram();
    EXPECT_EQ(Messages("DGM1424"), 1);
    EXPECT_TRUE(d.fHasBeenChanged());
    EXPECT_EQ(d.iPaperCode, 18);
    // Going on to display the diagram must not compare the papers a second time, as the window
    // already has the printer's.
    d.LoadDisplay(0);
    EXPECT_EQ(Messages("DGM1424"), 1) << "once";
    ASSERT_TRUE(d.fSave());
    EXPECT_EQ(RyGetLE16s(Stored().data() + 160), 18);
    // With the warning off the paper follows without a word.
    frame().pkPrinter()->SetDevice(("PDF,pdf," + m_dir.File("diagram.pdf")).c_str(), 9, DMORIENT_PORTRAIT);
    SetDefault("Diagram", "Warn on Paper Change", 0);
    RecordingDiagram& quiet = Open();
    quiet.LoadDiagram();
    EXPECT_EQ(Messages("DGM1424"), 1);
    EXPECT_EQ(quiet.iPaperCode, 19);
    EXPECT_TRUE(quiet.fHasBeenChanged());
}

TEST_F(DiagStoreTest, ADamagedStreamIsReadAsFarAsItHoldsAndReported)
{
    const std::vector<uint8_t> saved = SavedDiagram(1);
    // The stream must hold the header, three node records and a link record of 264 bytes. The cuts
    // and patches below count on that layout to hit the place they name.
    ASSERT_GT(saved.size(), 290u + 3 * 252 + 264);
    std::vector<uint8_t> random(2000);
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 gen(152);
    for (uint8_t& b : random) b = static_cast<uint8_t>(gen());
    // The last three numbers are the nodes and links that must be left and the messages expected;
    // -1 means that the count is not checked. However much is lost after the first bad place, one
    // message is enough.
    struct Case {
        const char* pszWhat;
        std::function<void(std::vector<uint8_t>&)> patch;
        int nNodes, nLinks, nReports;
    } cases[] = {
        {"whole", [](std::vector<uint8_t>&) {}, 3, 1, 0},
        {"cut inside the second record", [](std::vector<uint8_t>& b) { b.resize(290 + 252 + 100); }, 1, 0, 1},
        {"cut inside the link record", [](std::vector<uint8_t>& b) { b.resize(b.size() - 200); }, 3, 0, 1},
        {"more node trees than the stream holds", [](std::vector<uint8_t>& b) { Put16(b, 4, 40); }, 3, 0, 1},
        {"more links than the stream holds", [](std::vector<uint8_t>& b) { Put16(b, 6, 7); }, 3, 1, 1},
        {"an extra length of 60,000", [](std::vector<uint8_t>& b) { Put16(b, 290 + 2, 60000); }, 0, 0, 1},
        {"a property count beyond the stream", [](std::vector<uint8_t>& b) { Put16(b, 290 + 252 + 252, 30000); }, 2, 0,
         1},
        {"random bytes after the header",
         [&](std::vector<uint8_t>& b) {
             b.resize(290);
             b.insert(b.end(), random.begin(), random.end());
         },
         -1, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        std::vector<uint8_t> bytes = saved;
        c.patch(bytes);
        Store(bytes);
        // Messages add up over the cases, so each one is judged by the difference.
        const int nBefore = Messages("DGM1275");
        RecordingDiagram& d = Open();
        d.LoadDiagram();
        if (c.nNodes >= 0) {
            EXPECT_EQ(d.Nodes.iCount(), c.nNodes);
        }
        if (c.nLinks >= 0) {
            EXPECT_EQ(d.Links.iCount(), c.nLinks);
        }
        EXPECT_EQ(Messages("DGM1275") - nBefore, c.nReports);
    }
}

TEST_F(DiagStoreTest, ALinkToANodeIdTheStreamNeverHadIsDroppedWithoutAWord)
{
    std::vector<uint8_t> bytes = SavedDiagram(1);
    // The link record follows the three node trees: find it by its source id field.
    size_t at = 290;
    // Three nodes of 254 bytes each after the 290 of the header put the link record at 1052. The
    // checks below make sure that the source id is really there before it is patched.
    for (int i = 0; i < 3; ++i) at += 252 + 2; // each node record and its empty property set
    ASSERT_LT(at + 264, bytes.size());
    ASSERT_EQ(RyGetLE16s(bytes.data() + at + 2), 1) << "the source is the first node";
    // The ids in this stream are 1 to 3, so 42 belongs to no node. The lengths are all still right
    // and the stream can be read to its end, which is why this is not reported as damage.
    Put16(bytes, at + 2, 42);
    Store(bytes);
    const int nBefore = Messages("DGM1275");
    RecordingDiagram& d = Open();
    d.LoadDiagram();
    EXPECT_EQ(d.Nodes.iCount(), 3);
    EXPECT_EQ(d.Links.iCount(), 0);
    EXPECT_EQ(Messages("DGM1275"), nBefore);
}

TEST_F(DiagStoreTest, ASaveThatCannotWriteLeavesThePropertyAsItWas)
{
    const std::vector<uint8_t> saved = SavedDiagram(1);
    const LONG lAddr = m_pProp->lGetDiskAddr();
    RecordingDiagram& d = Open();
    d.LoadDiagram();
    // The move makes the diagram differ from the stored one, so a save that got part of the way
    // would show in the bytes compared at the end.
    d.Nodes.pkFirst()->SetGeometry(96, 96, 80, 48);
    d.SetChanged();
    // The model's temporary property file cannot be written: the save fails.
    const std::string strTmp = ModelObjects::mdl()->LPTmpFile();
    const std::string strAside = strTmp + ".aside";
    // A directory is put in the place of the temporary file, and a directory cannot be opened for
    // writing as a file. The real file is moved aside and not deleted, because its contents are
    // needed again.
    ASSERT_EQ(std::rename(strTmp.c_str(), strAside.c_str()), 0);
    ASSERT_EQ(mkdir(strTmp.c_str(), 0700), 0);
    EXPECT_EQ(d.fSave(), 0);
    // The empty directory has to go before the file can have its name back, and the file must be
    // back before Stored() reads the property.
    rmdir(strTmp.c_str());
    ASSERT_EQ(std::rename(strAside.c_str(), strTmp.c_str()), 0);
    EXPECT_EQ(m_pProp->lGetDiskAddr(), lAddr);
    EXPECT_EQ(Stored(), saved);
    // The changed mark must outlast the failed save; without it the window would pass for saved
    // and the edit could be lost on closing.
    EXPECT_TRUE(d.fHasBeenChanged());
}
} // namespace
