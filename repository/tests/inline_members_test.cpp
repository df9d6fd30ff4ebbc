// The small members of the view joins, the build options and their implementation objects:
// join types without a join relation, texts kept within their fields, numbers from texts.
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/view/jndisplay.h"
#include "repository/view/jnent.h"
#include "repository/view/jnvwjoin.h"

#include "platform/ryutil/jnlinkedlist.h"
#include "platform/ryutil/rypool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
// Reads the base's fields directly, so a test sees what a setter stored and not what a getter
// makes of it.
class TestBuildOptions : public JnBuildOptions {
public:
    // Answers 1 without loading anything, so the fields hold what the test's own setters put
    // there.
    int fLoadJobOptions() override { return 1; }
    int iJobPriority() const { return m_iJobPriority; }
    int iHoldJob() const { return m_iHoldJob; }
    const char* pszSystem() const { return m_szSystem; }
    const char* pszJobDesc() const { return m_szJobDesc; }
};
} // namespace

TEST(ViewJoins, AJoinWithoutJoinRelationHasTypeFour)
{
    // Without a relation the join falls back to type 4 and a relation count of 0. A spec takes
    // over the type of its join, and a spec without a join gives 4 as well.
    JnVwJoin lone(nullptr);
    EXPECT_EQ(lone.eGetJoinType(), 4);
    EXPECT_EQ(lone.iGetRelCount(), 0);
    JnVwJoinSpec loneSpec(&lone, 1, 2);
    EXPECT_EQ(loneSpec.eGetJoinType(), 4);
    EXPECT_EQ(JnVwJoinSpec(nullptr, 0, 0).eGetJoinType(), 4);

    // The relation's type is 1, unlike the fallback 4, so a result of 1 shows that the type came
    // through the relation.
    JnVwJoinRel rel(nullptr, static_cast<VwJoinTyp_Group>(1));
    JnVwJoin join(&rel);
    rel.AddJoin(&join);
    rel.AddJoin(&lone);
    EXPECT_EQ(join.eGetJoinType(), 1);
    EXPECT_EQ(JnVwJoinSpec(&join, 3, 5).eGetJoinType(), 1);
    EXPECT_EQ(JnVwJoinSpec(&join, 3, 5).iGetToReference(), 5);
    EXPECT_EQ(rel.iGetJoinCount(), 2);

    // Assignment copies the list's entries as pointers: the head of the copy is the same join, not
    // a duplicate of it.
    JnVwNav nav;
    nav.rkGetJoins().AddToTail(&join);
    JnVwNav copy;
    copy = nav;
    EXPECT_EQ(copy.rkGetJoins().PeekHead(), &join);
}

TEST(BuildOptions, HostNamesKeepTheirFirstTenBytes)
{
    // The first name has 15 characters, of which the last five, "E1234", are dropped. Empty and
    // null texts both leave an empty string.
    struct Case {
        const char* pszText;
        const char* pszKept;
    } cases[] = {{"QBATCHQUEUE1234", "QBATCHQUEU"}, {"QBATCH", "QBATCH"}, {"", ""}, {nullptr, ""}};
    for (const Case& c : cases) {
        // New options for each text, so nothing left of a longer name can show behind a shorter
        // one.
        TestBuildOptions options;
        options.SetJobQueue(c.pszText);
        options.SetJobDesc(c.pszText);
        options.SetSystem(c.pszText);
        EXPECT_STREQ(options.GetJobQueue(), c.pszKept);
        EXPECT_STREQ(options.pszJobDesc(), c.pszKept);
        EXPECT_STREQ(options.pszSystem(), c.pszKept);
    }
    TestBuildOptions options;
    options.SetUserProfile("DEVELOPER01");
    options.SetJobQueueLib("QGPL");
    TestBuildOptions copy;
    copy = options;
    EXPECT_STREQ(copy.GetUserProfile(), "DEVELOPER0");
    EXPECT_STREQ(copy.GetJobQueueLib(), "QGPL");
}

TEST(BuildOptions, NumbersAreReadFromTheirTexts)
{
    // Reading takes an optional blank and sign, then digits up to the first other character: "12x"
    // gives 12. A text without leading digits gives 0, and so does null.
    struct Case {
        const char* pszText;
        int iValue;
    } cases[] = {{"5", 5}, {"12x", 12}, {"abc", 0}, {"", 0}, {nullptr, 0}, {" -3", -3}};
    for (const Case& c : cases) {
        TestBuildOptions options;
        options.SetJobPriority(c.pszText);
        options.SetHoldJob(c.pszText);
        EXPECT_EQ(options.iJobPriority(), c.iValue) << (c.pszText ? c.pszText : "null");
        EXPECT_EQ(options.iHoldJob(), c.iValue);
    }
}

TEST(ImplementationObjects, TextsAreCutToTheirFields)
{
    JnImplObj impl(nullptr, nullptr, std::make_unique<JnImplDir>(), nullptr);
    impl.SetSourceFile("QSOURCEFILE99");
    impl.SetSourceLib("TARNLIBRARY");
    // Two names of at most 10 characters, the slash and the terminator take 22 bytes, so 32 are
    // enough.
    char szLibFile[32];
    EXPECT_STREQ(impl.GetSourceLibFile(szLibFile), "TARNLIBRAR/QSOURCEFIL");
    // Without a file name the slash goes too, and the library stands alone.
    impl.SetSourceFile("");
    EXPECT_STREQ(impl.GetSourceLibFile(szLibFile), "TARNLIBRAR");
    impl.GetSourceDirObj()->SetFileExt("cpp1");
    EXPECT_STREQ(impl.GetSrcFileExt(), "cpp");
    const std::string strLong(300, 'x');
    impl.SetDesc(strLong.c_str());
    impl.SetFileKey(strLong.c_str());
    EXPECT_EQ(std::string(impl.GetDesc()), std::string(32, 'x'));
    EXPECT_EQ(std::string(impl.GetFileKey()), std::string(32, 'x'));
    impl.SetCompOpts(strLong.c_str());
    impl.SetNTTarDir("/srv/nt");
    EXPECT_STREQ(impl.GetNTTarDir(), "/srv/nt");

    // The two answers exclude each other: "1" turns the Java flag on, and "no" turns it off again.
    EXPECT_TRUE(impl.IsWinCObj());
    impl.SetJavaObj("1");
    EXPECT_TRUE(impl.IsJavaObj());
    EXPECT_FALSE(impl.IsWinCObj());
    impl.SetJavaObj("no");
    EXPECT_TRUE(impl.IsWinCObj());

    // A copy has directories of its own.
    JnImplObj copy(nullptr, nullptr, nullptr, nullptr);
    // The copy starts without directories, so the assignment has to create them. If it took over
    // the pointers instead, the later change to "/src/other" would show in the copy.
    impl.SetSourceDir("/src/orders");
    copy = impl;
    impl.SetSourceDir("/src/other");
    EXPECT_STREQ(copy.GetSourceDir(), "/src/orders");
    EXPECT_STREQ(copy.GetDesc(), impl.GetDesc());
    EXPECT_NE(copy.GetSourceDirObj(), impl.GetSourceDirObj());
}

TEST(ImplementationObjects, LibrariesOfBothDirectoriesAreReadBack)
{
    JnImplObj impl(nullptr, nullptr, std::make_unique<JnImplDir>(), std::make_unique<JnImplDir>());
    EXPECT_STREQ(impl.GetSourceLib(), "");
    EXPECT_STREQ(impl.GetObjectLib(), "");
    impl.SetSourceLib("SRCLIB");
    impl.SetObjectLib("OBJECTLIBRARY");
    EXPECT_STREQ(impl.GetSourceLib(), "SRCLIB");
    // Each library is cut to its 10 characters and the two directories stay apart.
    EXPECT_STREQ(impl.GetObjectLib(), "OBJECTLIBR");
    // Null empties the source library and must leave the object library as it was.
    impl.SetSourceLib(nullptr);
    EXPECT_STREQ(impl.GetSourceLib(), "");
    EXPECT_STREQ(impl.GetObjectLib(), "OBJECTLIBR");
}

TEST(DisplayRecords, NodesStartUnlinkedAndHoldWhatTheyShow)
{
    // The inner block ends the life of the objects built in it, so the count must be back at this
    // value afterwards.
    LONG lBefore = QRY_CLASS_COUNT;
    {
        JnEntAtrDsp rel(static_cast<JnEntRel*>(nullptr));
        EXPECT_FALSE(rel.fIsLinked());
        EXPECT_EQ(rel.pkGetAtr(), nullptr);
        JnVwAtrDsp view(nullptr, static_cast<JnEntAtr*>(nullptr));
        EXPECT_FALSE(view.fIsLinked());
        ASSERT_TRUE(view.pkGetAtrDsp());
        EXPECT_FALSE(view.pkGetAtrDsp()->fIsLinked());
        JnEntTmpDsp tmp(nullptr, nullptr, 0);
        // The buffer starts as "x", so a call that returned it untouched would fail the check for
        // an empty text.
        char sz[256] = "x";
        EXPECT_STREQ(tmp.pszGetTmpTxt(sz), "");
        EXPECT_STREQ(tmp.pszGetTypTxt(), "");
        JnEntSto sto;
        EXPECT_EQ(QRY_CLASS_COUNT, lBefore + 3);
        // Declared after the node it links, the list is destroyed first.
        JnLinkedListHead<JnEntTmpDsp> list;
        list.AddToTail(&tmp);
        EXPECT_TRUE(tmp.fIsLinked());
        list.Remove(&tmp);
        EXPECT_FALSE(tmp.fIsLinked());
    }
    EXPECT_EQ(QRY_CLASS_COUNT, lBefore);
}
