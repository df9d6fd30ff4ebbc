// The icons of model objects on a model the frame opened: a picture becomes an entry of the
// object bitmap table that heirs share, is drawn again in place when it changes, taken out
// and made again, and every cache is dropped when the stock is refreshed or the model goes.
#include "program/tests/programfixture.h"

#include "program/main/jnwinmdi.h"

#include "platform/rygui/rydraw.h"
#include "platform/ryguicore/rygdi.h"
#include "platform/ryutil/rystring.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "winbase/utils/stock.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace {
// Tests how a picture saved on an entity becomes the bitmap shown for it. SavePicture writes a
// small image file and hands it to SaveObjBmp; GetDisplayBmp then gives the handle to show. A
// triple with pk_VERB_EntIsEnt makes Order an heir of Customer, so both can show one entry. Equal
// handles prove that an entry is shared or kept, while pixels prove what was drawn into it.
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kRed = RGB(255, 0, 0);

class ObjIconsTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A fatal failure in the base SetUp returns from that method alone, so it is checked here
        // before the lookups, which need the opened model.
        if (HasFatalFailure()) return;
        m_pCustomer = Entity("Customer");
        m_pOrder = Entity("Order");
        ASSERT_TRUE(m_pCustomer && m_pOrder);
    }
    static JnObj* Entity(const char* pszName)
    {
        return pk_TYPE_Entity->FindObjectByObName(pszName, nullptr, nullptr, -1, 0);
    }
    // An 8 by 8 picture: magenta on the left half, the colour on the right.
    std::string PictureFile(COLORREF color, const char* pszName)
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
        // Columns 0 to 3 become magenta and 4 to 7 keep the colour. The entry is 16 by 16, so the
        // tests' x 1 falls in source column 0 and x 14 in column 7.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 4; ++x) image.setPixelColor(x, y, QColor(255, 0, 255));
        std::string strPath = m_dir.File(pszName);
        // EXPECT, not ASSERT, because a method that returns a value cannot use the ASSERT macros.
        EXPECT_TRUE(image.save(QString::fromStdString(strPath), "PNG"));
        return strPath;
    }
    bool SavePicture(JnObj* pObj, COLORREF color)
    {
        // Red and blue get separate files, so saving the second picture does not overwrite the
        // first one's file.
        std::string strFile = PictureFile(color, color == kRed ? "red.png" : "blue.png");
        Bitmap picture(QImage(QString::fromStdString(strFile)));
        RyString strName = strFile.c_str();
        return SaveObjBmp(pObj, &picture, strName) != 0;
    }
    JnObj* m_pCustomer = nullptr;
    JnObj* m_pOrder = nullptr;
};
} // namespace

TEST_F(ObjIconsTest, APictureIsAnEntryThatHeirsShareAndThatIsDrawnAgainInPlace)
{
    // Looked up before a picture is saved, to have the type image's handle for comparison.
    HBITMAP hType = GetDisplayBmp(m_pCustomer, 0);
    ASSERT_NE(hType, nullptr);
    EXPECT_EQ(hType->GetSize().Height(), 14) << "without a picture, the type image";

    ASSERT_TRUE(SavePicture(m_pCustomer, kBlue));
    ASSERT_TRUE(m_pApp->pkLocalMdl->CreateTriple(m_pOrder, pk_VERB_EntIsEnt, m_pCustomer, 0));
    HBITMAP hPicture = GetDisplayBmp(m_pCustomer, 0);
    ASSERT_NE(hPicture, nullptr);
    EXPECT_NE(hPicture, hType);
    EXPECT_EQ(hPicture->GetSize().Width(), 16);
    EXPECT_EQ(hPicture->GetSize().Height(), 16);
    EXPECT_EQ(hPicture->GetPixel(14, 8), kBlue);
    EXPECT_EQ(hPicture->GetPixel(1, 8), GetSysColor(COLOR_WINDOW)) << "magenta shows the window colour";
    EXPECT_EQ(GetDisplayBmp(m_pCustomer, 0), hPicture) << "cached";
    EXPECT_EQ(GetDisplayBmp(m_pOrder, 0), hPicture) << "the heir shows the ancestor's entry";
    EXPECT_NE(GetDisplayBmp(m_pCustomer, -1), hPicture) << "the virtual display is the type's";

    // A new picture is drawn into the same entry: every handle held shows it.
    ASSERT_TRUE(SavePicture(m_pCustomer, kRed));
    // The same handle with a new pixel colour is the point: a new bitmap here would leave windows
    // that hold the old handle showing blue.
    EXPECT_EQ(GetDisplayBmp(m_pCustomer, 0), hPicture);
    EXPECT_EQ(hPicture->GetPixel(14, 8), kRed);
    EXPECT_EQ(GetDisplayBmp(m_pOrder, 0), hPicture);
}

TEST_F(ObjIconsTest, TakingOutAnInheritedPictureRemovesTheAncestorsEntryWhichComesBack)
{
    // The result tells whether an entry was taken out: 0 for an object without a picture and for
    // null, 1 further down.
    EXPECT_EQ(DeleteObjBmpTableEntry(m_pOrder), 0) << "no picture";
    EXPECT_EQ(DeleteObjBmpTableEntry(nullptr), 0);
    ASSERT_TRUE(SavePicture(m_pCustomer, kBlue));
    ASSERT_TRUE(m_pApp->pkLocalMdl->CreateTriple(m_pOrder, pk_VERB_EntIsEnt, m_pCustomer, 0));
    HBITMAP hOld = GetDisplayBmp(m_pCustomer, 0);
    ASSERT_NE(hOld, nullptr);
    // This lookup also makes the heir hold the shared handle, so the removal below has something
    // to clear on it.
    ASSERT_EQ(GetDisplayBmp(m_pOrder, 0), hOld);

    // Called on the heir, although the picture belongs to the ancestor. Afterwards the heir looks
    // its entry up again while the ancestor keeps its cached handle, so two bitmaps of one picture
    // exist until the refresh.
    EXPECT_EQ(DeleteObjBmpTableEntry(m_pOrder), 1);
    HBITMAP hNew = GetDisplayBmp(m_pOrder, 0);
    ASSERT_NE(hNew, nullptr);
    EXPECT_NE(hNew, hOld) << "made again on the next lookup";
    EXPECT_EQ(hNew->GetPixel(14, 8), kBlue);
    // The ancestor still shows the handle it cached, which stays readable until a refresh.
    EXPECT_EQ(GetDisplayBmp(m_pCustomer, 0), hOld);
    EXPECT_EQ(hOld->GetPixel(14, 8), kBlue);

    // From here on hOld and hNew are not read any more; the checks use handles fetched after the
    // refresh.
    JNRefreshStock();
    HBITMAP hFresh = GetDisplayBmp(m_pCustomer, 0);
    ASSERT_NE(hFresh, nullptr);
    EXPECT_EQ(hFresh->GetPixel(14, 8), kBlue);
    EXPECT_EQ(GetDisplayBmp(m_pOrder, 0), hFresh) << "the refresh cleared every cache";
}

TEST_F(ObjIconsTest, AQueryObjectShowsItsRealObjectsIcon)
{
    // The cast selects the overload for query objects, as a bare nullptr carries no type.
    EXPECT_EQ(GetDisplayBmp(static_cast<JnQryObj*>(nullptr), 0), nullptr);
    ASSERT_TRUE(SavePicture(m_pCustomer, kBlue));
    // Declared before the store and the query object taken from it, and in scope for as long as
    // they are used.
    RyQueryStoreClient client(0);
    JnQrySto* pStore = client.GetQueryStore();
    ASSERT_NE(pStore, nullptr);
    JnQryObj* pQry = pStore->pkQueryReal(m_pCustomer);
    ASSERT_NE(pQry, nullptr);
    EXPECT_EQ(GetDisplayBmp(pQry, 0), GetDisplayBmp(m_pCustomer, 0));
}

TEST_F(ObjIconsTest, WithoutAnOpenModelAPictureGivesTheTypeImage)
{
    ASSERT_TRUE(SavePicture(m_pCustomer, kBlue));
    // Dropping the table stands for having no model open, while the entity itself stays usable.
    DeleteObjBmpTable();
    // The object holds a handle of its own. It is cleared too, so that the lookup below cannot
    // answer from it.
    m_pCustomer->SetDisplayBmp(nullptr);
    EXPECT_EQ(AddObjBmpTableEntry(m_pCustomer), nullptr);
    HBITMAP hImage = GetDisplayBmp(m_pCustomer, 0);
    ASSERT_NE(hImage, nullptr);
    // A height of 14 identifies the type image; a picture's entry would be 16 high.
    EXPECT_EQ(hImage->GetSize().Height(), 14);
    // Makes the table again, so that what runs after this test body finds one.
    InitObjBmpTable();
}
