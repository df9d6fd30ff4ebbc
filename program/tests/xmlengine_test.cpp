// The XML engine without a model: the double escaping of attribute values and the line-end
// rule, read back through a saved document; the refusal of a value the file cannot carry;
// Base64 decoding; the name pool.
#include "program/xmlimpexp/xmlimpexp.h"
#include "program/tests/programfixture.h"

#include "platform/ryxml/ryxml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {
class XmlEngineTest : public StartedProgramTest {};
} // namespace

TEST_F(XmlEngineTest, EachOfTheFiveCharactersStandsDoublyEscapedAndReadsBack)
{
    // The expected text shows two passes: the engine escapes the value, then the document escapes
    // the ampersands that made. So "&" becomes "&amp;" and stands in the file as "&amp;amp;". The
    // byte E9 is written as UTF-8, C3 A9, and the tab as a character reference, escaped once.
    struct Case {
        const char* pszValue;
        const char* pszInFile;
    } cases[] = {
        {"&", "&amp;amp;"},
        {"\"", "&amp;quot;"},
        {">", "&amp;gt;"},
        {"<", "&amp;lt;"},
        {"'", "&amp;apos;"},
        {"Tom & Jerry's \"<best>\" order",
         "Tom &amp;amp; Jerry&amp;apos;s &amp;quot;&amp;lt;best&amp;gt;&amp;quot; order"},
        {"&amp;", "&amp;amp;amp;"},
        {"caf\xe9\ttab", "caf\xc3\xa9&#9;tab"},
    };
    for (const Case& c : cases) {
        XMLImpExp engine(nullptr);
        RyXmlDocument doc;
        RyXmlElement e = doc.CreateElement("Object");
        doc.AppendChild(e);
        ASSERT_TRUE(engine.fSetAttribute(e, "Name", c.pszValue, 1)) << c.pszValue;
        const std::string strText = doc.SaveToString();
        // The search text runs from the attribute's name to its closing quote, so extra characters
        // at either end of the value would fail it too.
        EXPECT_NE(strText.find(std::string("Name=\"") + c.pszInFile + "\""), std::string::npos) << strText;
        // No "<" or ">" stands inside the value: the element's own are the only ones.
        EXPECT_EQ(std::count(strText.begin(), strText.end(), '<'), 1) << strText;
        EXPECT_EQ(std::count(strText.begin(), strText.end(), '>'), 1) << strText;
        RyXmlDocument back;
        back.LoadXml(strText);
        std::string strValue;
        ASSERT_TRUE(engine.fGetAttribute(back.DocumentElement(), "Name", strValue, 1));
        EXPECT_EQ(strValue, c.pszValue);
    }
}

TEST_F(XmlEngineTest, ABareLineFeedReadsBackAsCarriageReturnAndLineFeed)
{
    // A line feed with no carriage return before it gains one, while a pair stays a pair:
    // "a\nb\r\nc\n" gets two carriage returns added, not three. A carriage return alone is left as
    // it is.
    struct Case {
        const char* pszValue;
        const char* pszBack;
    } cases[] = {
        {"one\ntwo", "one\r\ntwo"},
        {"one\r\ntwo", "one\r\ntwo"},
        {"a\nb\r\nc\n", "a\r\nb\r\nc\r\n"},
        {"cr\ronly", "cr\ronly"},
        {"\n", "\r\n"},
    };
    for (const Case& c : cases) {
        XMLImpExp engine(nullptr);
        RyXmlDocument doc;
        RyXmlElement e = doc.CreateElement("Object");
        doc.AppendChild(e);
        ASSERT_TRUE(engine.fSetAttribute(e, "Name", c.pszValue, 0));
        RyXmlDocument back;
        back.LoadXml(doc.SaveToString());
        std::string strValue;
        ASSERT_TRUE(engine.fGetAttribute(back.DocumentElement(), "Name", strValue, 0));
        EXPECT_EQ(strValue, c.pszBack) << c.pszValue;
    }
}

TEST_F(XmlEngineTest, AValueTheFileCannotCarryIsRefusedAndReported)
{
    XMLImpExp engine(nullptr);
    RyXmlDocument doc;
    RyXmlElement e = doc.CreateElement("Object");
    doc.AppendChild(e);
    // The same refused value is set twice to show the last argument: with 0 the call just fails,
    // with 1 it also stores a message.
    EXPECT_FALSE(engine.fSetAttribute(e, "Name", "bad\x01name", 0));
    EXPECT_EQ(Messages("Attribute 'Name'"), 0);
    EXPECT_FALSE(engine.fSetAttribute(e, "Name", "bad\x01name", 1));
    EXPECT_EQ(Messages("Attribute 'Name'"), 1);
    // An empty element and an empty attribute name are refused by the return value as well.
    EXPECT_FALSE(engine.fSetAttribute(RyXmlElement(), "Name", "x", 1));
    EXPECT_FALSE(engine.fSetAttribute(e, "", "x", 1));
    std::string strValue = "old";
    EXPECT_FALSE(engine.fGetAttribute(e, "Type", strValue, 1));
    // A failed read empties the caller's string, so a value from an earlier read cannot be taken
    // for this one.
    EXPECT_EQ(strValue, "");
    EXPECT_EQ(Messages("Attribute 'Type' not found"), 1);
    // Element names are compared without regard to case.
    EXPECT_TRUE(engine.fIsElement(e, "OBJECT", 1));
    EXPECT_FALSE(engine.fIsElement(e, "Triple", 1));
    EXPECT_EQ(Messages("An entry of 'Triple' was expected but 'Object' was found"), 1);
    RyXmlDocument back;
    back.LoadXml(doc.SaveToString());
    // The refused calls left no trace on the element, not even an empty attribute.
    EXPECT_EQ(back.DocumentElement().Xml(), "<Object/>");
}

TEST_F(XmlEngineTest, Base64OfOneTwoAndThreeBytesDecodesAndAForeignCharacterInsideGivesNothing)
{
    // "AP8=" holds the six-bit values 0, 15 and 60, which join to the bytes 00 and FF. Its
    // expected string needs the explicit length 2, since a literal would end at the zero byte. A
    // foreign character after a complete group is ignored, but one inside a group, or padding too
    // early, fails the whole text.
    struct Case {
        const char* pszText;
        int fResult;
        std::string strBytes;
    } cases[] = {
        {"QQ==", 1, "A"},
        {"QUI=", 1, "AB"},
        {"QUJD", 1, "ABC"},
        {"QUJDRA==", 1, "ABCD"},
        {"AP8=", 1, std::string("\x00\xff", 2)},
        {"QUJD!", 1, "ABC"},
        {"QU!JD", 0, ""},
        {"Q=QD", 0, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that a failed decode sets the count to 0 itself.
        int32_t iCount = -1;
        unsigned char* p = pJnBase64Decode(c.pszText, iCount);
        EXPECT_EQ(p != nullptr, c.fResult != 0) << c.pszText;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(p), p ? static_cast<size_t>(iCount) : 0), c.strBytes)
            << c.pszText;
        if (!p) {
            EXPECT_EQ(iCount, 0) << c.pszText;
        }
        // The decoded buffer belongs to the caller and is freed as an array; on a failed decode
        // this deletes null, which does nothing.
        delete[] p;
    }
    int32_t iCount = 0;
    EXPECT_EQ(pJnBase64Decode(nullptr, iCount), nullptr);
}

TEST_F(XmlEngineTest, TheSameNameInTwoCasesIsPooledOnceUnderTheFirstSpelling)
{
    XMLImpExp engine(nullptr);
    const char* pszFirst = engine.pszPooledName("Customer Number");
    // Equal pointers, not just equal text, are what the pool promises.
    EXPECT_EQ(engine.pszPooledName("CUSTOMER number"), pszFirst);
    EXPECT_STREQ(pszFirst, "Customer Number");
    EXPECT_NE(engine.pszPooledName("Customer Name"), pszFirst);
    EXPECT_EQ(engine.pszPooledName(nullptr), nullptr);
    // Many names share buckets and stay apart.
    std::vector<const char*> pooled;
    for (int i = 0; i < 3000; ++i) pooled.push_back(engine.pszPooledName(("Name " + std::to_string(i)).c_str()));
    // The second round asks in capitals after 3000 names have gone in, so the pointers handed out
    // early must still hold once the pool has grown.
    for (int i = 0; i < 3000; ++i) EXPECT_EQ(engine.pszPooledName(("NAME " + std::to_string(i)).c_str()), pooled[i]);
}
