// The program's large property on a model the frame opened: text sets byte for byte,
// large text for messages, dates, pictures through their file image, and all of them
// through saving, closing and reopening the model; and a narrative typed in an editor.
#include "program/tests/programfixture.h"

#include "program/main/jnstructlp.h"
#include "program/main/jnwinmdi.h"

#include "panel/prop/jnpropset.h"
#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydraw.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryguidtemp.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinlpeditor.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {
// Stores texts, dates and pictures in the large properties of an open model and checks them as raw
// bytes and through the calls that read them back. Small helpers build the expected bytes from
// little-endian fields, while others read the stored bytes or plant older ones past the property's
// own setters. The model is shared through the application's pkLocalMdl, and the last tests send
// it through save, close and reopen. Objects found before a reopen must be looked up again
// afterwards.
std::string Le16(int i) { return {static_cast<char>(i & 0xFF), static_cast<char>((i >> 8) & 0xFF)}; }
std::string Le32(LONG l)
{
    // Converted to unsigned first, so the shifts are well defined and a negative value gives its
    // two's complement bytes. 70001 is 0x11171 and becomes 71 11 01 00.
    auto u = static_cast<uint32_t>(l);
    return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF), static_cast<char>((u >> 16) & 0xFF),
            static_cast<char>(u >> 24)};
}

// Sixteen raw bytes, compared with memcmp and as a string, so a change to a single one shows.
const unsigned char kDate[16] = {0xEA, 0x07, 12, 0, 4, 0, 24, 0, 23, 0, 59, 0, 30, 0, 0, 0};

class StructLPTest : public OpenedProgramTest {
protected:
    // Reads the application's pointer on each call, so it follows the model that Reopen puts
    // there.
    JnLocalMdl& mdl() { return *m_pApp->pkLocalMdl; }
    static JnObj* Customer() { return pk_TYPE_Entity->FindObjectByObName("Customer", nullptr, nullptr, -1, 0); }
    JnStructuredLargeProperty* Prop(JnObj* pObj, PropType eType)
    {
        // The dynamic cast gives null for a property of another class, so a non-null result proves
        // that the program's own class was made.
        return dynamic_cast<JnStructuredLargeProperty*>(pObj->pkGetLargeProperty(eType));
    }
    // The stored data and the byte after it.
    static std::string Data(JnLargeProperty* pProp, int iExtra = 0)
    {
        // iExtra reads beyond the length the property reports. Failures come back as marker texts,
        // which then differ from the expected bytes in the caller's comparison. A property of
        // length 0 gives an empty string without a read.
        JnFileDesc file;
        if (!pProp->fOpen(file, IO_READ)) return "<unreadable>";
        std::string str(static_cast<size_t>(pProp->iGetLength() + iExtra), '\0');
        if (!str.empty() && !file.fRead(str.data(), static_cast<int>(str.size()))) return "<short>";
        return str;
    }
    // Writes the bytes as the property's data, as an older program left them.
    static void WriteData(JnLargeProperty* pProp, const std::string& strBytes)
    {
        JnFileDesc file;
        ASSERT_TRUE(pProp->fOpen(file, IO_WRITE));
        ASSERT_TRUE(file.fWrite(strBytes.data(), static_cast<int>(strBytes.size())));
        // iGetLength returns a reference. The bytes went in through the file descriptor and not
        // through a setter, so the length is set by hand to match them.
        pProp->iGetLength() = static_cast<LONG>(strBytes.size());
    }
    std::string Scope()
    {
        return Le32(mdl().CurrentLevelId()) + Le32(mdl().CurrentLanguageId()) + Le32(mdl().CurrentFlavorId());
    }
    // A plain text set of one property.
    std::string TextSet(int iId, const std::string& strText)
    {
        // The first field counts the properties in the set, and the text length includes the
        // closing zero. "Buys things" has 11 characters, so its length field is 12 and the set
        // takes 12 bytes of header, 12 of text and 12 of scope: 36.
        return Le16(1) + Le16(PVT_TEXT) + Le32(iId) + Le16(1) + Le16(static_cast<int>(strText.size()) + 1) + strText +
               std::string(1, '\0') + Scope();
    }
    std::string Text(JnObj* pObj, PropType eType)
    {
        // The caller owns the buffer and frees it as an array. The marker keeps a missing text
        // apart from an empty one.
        std::unique_ptr<char[]> pText(pObj->LoadToBuf(eType, 0));
        return pText ? pText.get() : "<none>";
    }
    void Reopen()
    {
        ASSERT_TRUE(frame().SaveLocalMDL(0, 0));
        ASSERT_TRUE(frame().fCloseLocalMDL(0));
        // The result of opening is judged by the application's model pointer, which the next line
        // requires.
        frame().OpenLocalMDL(m_strModel.c_str());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    }
    // A picture file: the left half magenta, the right half blue.
    std::string PictureFile()
    {
        // PNG is lossless, so the exact magenta and blue survive the file. The image is filled
        // with blue, then columns 0 to 3 of 8 are overwritten.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(QColor(0, 0, 255));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 4; ++x) image.setPixelColor(x, y, QColor(255, 0, 255));
        std::string strPath = m_dir.File("logo.png");
        EXPECT_TRUE(image.save(QString::fromStdString(strPath), "PNG"));
        return strPath;
    }
};

class NarrativeEditor : public JnWinMultiLineEditorWin {
public:
    explicit NarrativeEditor(JnLargeProperty* pProp) : JnWinMultiLineEditorWin(1025, pProp, nullptr)
    {
        std::unique_ptr<char[]> pText(pProp->pszGetText());
        // The stored text is put in between the two SetLoading calls, apart from anything typed
        // later, which has to mark the editor as changed. The property gives null when it has no
        // text.
        SetLoading(1);
        Edit().SetText(pText ? pText.get() : "");
        SetLoading(0);
        Show();
    }
    // Hands the edited text to the property when the editor is saved, as on closing with the
    // answer yes. The length is given here; the tests that pass 0 have the whole zero-terminated
    // text stored.
    int fStoreText() override
    {
        RyString strText = Edit().GetText();
        return pLrgProp()->fSetText(strText, strText.GetLength());
    }
};
} // namespace

TEST_F(StructLPTest, TheProgramMakesTheLargePropertiesOfItsModels)
{
    EXPECT_NE(Prop(Customer(), LP_NARRATIVE), nullptr);
}

TEST_F(StructLPTest, ATextIsStoredAsATextSetFollowedByAZeroByte)
{
    JnStructuredLargeProperty* pProp = Prop(Customer(), LP_NARRATIVE);
    ASSERT_NE(pProp, nullptr);
    EXPECT_FALSE(pProp->fHasContent());
    EXPECT_EQ(pProp->pszGetText(), nullptr);
    ASSERT_TRUE(pProp->fSetText("Buys things", 0));
    EXPECT_EQ(Data(pProp), TextSet(1, "Buys things"));
    // Asks for one byte more than the length. If that byte were missing, Data would return
    // "<short>", whose last character is not zero.
    EXPECT_EQ(Data(pProp, 1).back(), '\0') << "the zero byte the length does not count";
    EXPECT_STREQ(pProp->GetLoadProp().szVersion, "V.501");
    EXPECT_TRUE(pProp->fHasContent());
    EXPECT_EQ(Text(Customer(), LP_NARRATIVE), "Buys things");

    ASSERT_TRUE(pProp->fSetText("", 0));
    EXPECT_FALSE(pProp->fHasContent()) << "an empty text";
    EXPECT_EQ(pProp->pszGetText(), nullptr);
}

TEST_F(StructLPTest, AMessageKeepsItsTextAsLargeTextAndALabelItsOtherProperties)
{
    JnStructuredLargeProperty* pMessage = Prop(Customer(), LP_MESSAGE);
    ASSERT_NE(pMessage, nullptr);
    WriteData(pMessage, TextSet(1, "old"));
    // Too long for the 16-bit length of a plain text set, which ends at 65535.
    std::string strLong(70000, 'm');
    ASSERT_TRUE(pMessage->fSetText(strLong.c_str(), 0));
    // The header is 2 + 2 + 4 + 2 + 4 = 14 bytes, its length now a 32-bit field: 70000 characters
    // and the closing zero make 70001. The plain text planted above was replaced by the large
    // form.
    EXPECT_EQ(Data(pMessage).substr(0, 14), Le16(1) + Le16(PVT_LARGETEXT) + Le32(1) + Le16(1) + Le32(70001));
    EXPECT_EQ(Text(Customer(), LP_MESSAGE), strLong);

    JnStructuredLargeProperty* pLabel = Prop(Customer(), LP_LABEL);
    ASSERT_NE(pLabel, nullptr);
    std::string strTwo = TextSet(1, "old");
    // Raises the low byte of the property count to two. The second set is then added without its
    // own two count bytes, giving one set that holds properties 1 and 3.
    strTwo[0] = 2;
    strTwo += TextSet(3, "kept").substr(2);
    WriteData(pLabel, strTwo);
    ASSERT_TRUE(pLabel->fSetText("new", 0));
    // Loads the stored bytes into a separate set, so both properties can be read: setting the text
    // may replace property 1 only.
    JnPropSet set(Customer(), 0);
    JnFileDesc file;
    ASSERT_TRUE(pLabel->fOpen(file, IO_READ));
    ASSERT_TRUE(set.fLoad(file, 0, pLabel));
    char sz[16];
    ASSERT_TRUE(set.fCopyPropertyValue(1, sz, PVV_RAW));
    EXPECT_STREQ(sz, "new");
    ASSERT_TRUE(set.fCopyPropertyValue(3, sz, PVV_RAW));
    EXPECT_STREQ(sz, "kept");
    EXPECT_EQ(set.eGetPropertyType(1), PVT_TEXT);
}

TEST_F(StructLPTest, AListDateIsSixteenBytesAndAZero)
{
    JnObj* pList = mdl().NewObject("Expiring", pk_TYPE_List, nullptr);
    ASSERT_NE(pList, nullptr);
    JnStructuredLargeProperty* pDate = Prop(pList, LP_EXPIRYDATE);
    ASSERT_NE(pDate, nullptr);
    EXPECT_EQ(pDate->pGetDataBlock(), nullptr);
    ASSERT_TRUE(pDate->fSetDataBlock(kDate));
    EXPECT_EQ(pDate->iGetLength(), 16);
    EXPECT_EQ(Data(pDate, 1), std::string(reinterpret_cast<const char*>(kDate), 16) + std::string(1, '\0'));
    // The block is a copy that the caller frees as an array of unsigned char.
    std::unique_ptr<unsigned char[]> pBlock(static_cast<unsigned char*>(pDate->pGetDataBlock()));
    ASSERT_NE(pBlock, nullptr);
    EXPECT_EQ(std::memcmp(pBlock.get(), kDate, 16), 0);
    EXPECT_TRUE(pDate->fHasContent());
    EXPECT_EQ(pDate->pszGetText(), nullptr);

    ASSERT_TRUE(pDate->fSetDataBlock(nullptr));
    EXPECT_EQ(pDate->iGetLength(), 0) << "no date";
    EXPECT_EQ(pDate->pGetDataBlock(), nullptr);

    JnStructuredLargeProperty* pNarrative = Prop(pList, LP_NARRATIVE);
    ASSERT_NE(pNarrative, nullptr);
    // A narrative refuses a data block and stays empty.
    EXPECT_EQ(pNarrative->fSetDataBlock(kDate), 0) << "other types";
    EXPECT_EQ(pNarrative->iGetLength(), 0);
}

TEST_F(StructLPTest, APictureKeepsItsNameAndShowsTheBackgroundWhereMagentaWas)
{
    std::string strFile = PictureFile();
    Bitmap picture(QImage(QString::fromStdString(strFile)));
    ASSERT_FALSE(picture.isNull());
    RyString strName = strFile.c_str();
    ASSERT_TRUE(Customer()->SavePicture(&picture, strName));
    RyString strTemp;
    // The same name is worked out again to look for the file the picture passed through. It must
    // be gone after the save and after each load.
    ASSERT_TRUE(RyGetGuidTempFileName(kPictureBlobName, strTemp));
    EXPECT_FALSE(JnOSFile(strTemp.c_str()).Exists()) << "the picture's file is gone";

    const COLORREF kBack = RGB(10, 200, 30);
    for (int iSize : {16, 32}) {
        RyString strBack;
        std::unique_ptr<Bitmap> pBitmap(Customer()->LoadPicture(strBack, iSize, iSize, kBack, 0));
        ASSERT_NE(pBitmap, nullptr) << iSize;
        EXPECT_EQ(strBack, strFile.c_str());
        EXPECT_EQ(pBitmap->GetSize().Width(), iSize);
        EXPECT_EQ(pBitmap->GetSize().Height(), iSize);
        // The samples lie near the outer edges, away from the seam between the colours. At size 16
        // they are (1, 8) in the magenta half and (14, 8) in the blue one.
        EXPECT_EQ(pBitmap->GetPixel(1, iSize / 2), kBack) << "magenta shows the background";
        EXPECT_EQ(pBitmap->GetPixel(iSize - 2, iSize / 2), RGB(0, 0, 255));
        EXPECT_FALSE(JnOSFile(strTemp.c_str()).Exists());
    }
    EXPECT_FALSE(Customer()->SavePicture(nullptr, strName)) << "a holder without a picture";
    RyString strKept;
    std::unique_ptr<Bitmap> pKept(Customer()->LoadPicture(strKept, 16, 16, kBack, 0));
    EXPECT_NE(pKept, nullptr) << "the failed save left the stored picture";
}

TEST_F(StructLPTest, LoadingAMissingFileGivesNoBuffer)
{
    // Buffer and size start with other values, so the test sees that a failed load clears both.
    std::unique_ptr<std::vector<uint8_t>> pBuffer(new std::vector<uint8_t>(3));
    int iSize = 7;
    EXPECT_EQ(LoadFileIntoStream(m_dir.File("missing.png").c_str(), pBuffer, &iSize), E_ACCESSDENIED);
    EXPECT_EQ(pBuffer, nullptr);
    EXPECT_EQ(iSize, 0);

    WriteFileBytes(m_dir.File("three.bin"), "abc");
    EXPECT_EQ(LoadFileIntoStream(m_dir.File("three.bin").c_str(), pBuffer, &iSize), S_OK);
    ASSERT_NE(pBuffer, nullptr);
    EXPECT_EQ(iSize, 3);
    EXPECT_EQ(std::string(pBuffer->begin(), pBuffer->end()), "abc");
}

TEST_F(StructLPTest, TextsPicturesAndDatesSurviveSavingClosingAndReopening)
{
    ASSERT_TRUE(Customer()->SaveFromBuf(LP_NARRATIVE, "Buys things", 11));
    std::string strFile = PictureFile();
    Bitmap picture(QImage(QString::fromStdString(strFile)));
    RyString strName = "logo";
    ASSERT_TRUE(Customer()->SavePicture(&picture, strName));
    JnObj* pList = mdl().NewObject("Expiring", pk_TYPE_List, nullptr);
    ASSERT_TRUE(Prop(pList, LP_EXPIRYDATE)->fSetDataBlock(kDate));

    Reopen();
    EXPECT_EQ(Text(Customer(), LP_NARRATIVE), "Buys things");
    RyString strBack;
    std::unique_ptr<Bitmap> pBitmap(Customer()->LoadPicture(strBack, 16, 16, RGB(255, 255, 255), 0));
    ASSERT_NE(pBitmap, nullptr);
    EXPECT_EQ(strBack, "logo");
    EXPECT_EQ(pBitmap->GetPixel(14, 8), RGB(0, 0, 255));
    // pList pointed into the model that was closed, so the list is found again by name.
    pList = pk_TYPE_List->FindObjectByObName("Expiring", nullptr, nullptr, -1, 0);
    ASSERT_NE(pList, nullptr);
    JnLargeProperty* pDate = pList->pkFindLargeProperty(LP_EXPIRYDATE, 1);
    ASSERT_NE(pDate, nullptr);
    std::unique_ptr<unsigned char[]> pBlock(static_cast<unsigned char*>(pDate->pGetDataBlock()));
    ASSERT_NE(pBlock, nullptr);
    EXPECT_EQ(std::memcmp(pBlock.get(), kDate, 16), 0);
}

TEST_F(StructLPTest, ANarrativeTypedInAnEditorAndSavedOnClosingReadsBackAfterReopening)
{
    auto* pEditor = new NarrativeEditor(Prop(Customer(), LP_NARRATIVE));
    EXPECT_EQ(pEditor->GetCaption(), "Narrative: Customer");
    // Typed through the control's handle, as a user would, so the editor counts as changed and
    // asks on closing.
    RyTypeText(pEditor->Edit().Handle(), "First line\r\nSecond line");
    EXPECT_TRUE(pEditor->fHasBeenChanged());
    {
        ScriptedUi ui;
        // The answer must be queued before CloseWindow asks. Nothing pending afterwards proves
        // that the question came.
        ui.Message("'Narrative: Customer' has been modified", IDYES);
        pEditor->CloseWindow();
        EXPECT_EQ(ui.Pending(), 0);
    }
    Reopen();
    EXPECT_EQ(Text(Customer(), LP_NARRATIVE), "First line\r\nSecond line");
}
