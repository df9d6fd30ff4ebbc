// The XML document object model: what it writes, what it reads back, and the documents it
// refuses to read (a document type declaration, entities, broken XML).
#include "platform/ryxml/ryxml.h"

#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string> ChildNames(RyXmlElement parent)
{
    std::vector<std::string> names;
    for (RyXmlElement e = parent.FirstChild(); e; e = e.NextSibling()) names.push_back(e.Name());
    return names;
}
} // namespace

TEST(XmlDomTest, ADocumentSavesAsUtf8WithoutDeclarationAndAttributesInOrder)
{
    RyXmlDocument doc;
    RyXmlElement model = doc.CreateElement("Model");
    doc.AppendChild(model);
    RyXmlElement product = doc.CreateElement("Product");
    model.AppendChild(product);
    product.SetAttribute("Product", "QZ Tarn");
    product.SetAttribute("Version", "4");
    product.SetAttribute("Build", "caf\xe9 <&> \"'\t\r\n");
    product.SetAttribute("Version", "5");
    const std::string strText = doc.SaveToString();
    EXPECT_EQ(strText.rfind("<Model><Product Product=\"QZ Tarn\" Version=\"5\" Build=\"caf\xc3\xa9 &lt;&amp;&gt; "
                            "&quot;'&#9;&#13;&#10;\"/></Model>",
                            0),
              0u)
        << strText;
    RyXmlDocument back;
    back.LoadXml(strText);
    std::string strValue;
    ASSERT_TRUE(back.DocumentElement().FirstChild().GetAttribute("Build", strValue));
    EXPECT_EQ(strValue, "caf\xe9 <&> \"'\t\r\n");
    EXPECT_FALSE(back.DocumentElement().FirstChild().GetAttribute("Level", strValue));
    EXPECT_EQ(strValue, "");
}

TEST(XmlDomTest, WalksSeeElementsOnlyAndRemoveTakesTheChildOut)
{
    RyXmlDocument doc;
    doc.LoadXml("<Model>\n  <!-- note -->text<Product/>\n<Libraries/><Objects><Object Name=\"A\"/></Objects></Model>");
    RyXmlElement model = doc.DocumentElement();
    EXPECT_EQ(model.Name(), "Model");
    EXPECT_EQ(ChildNames(model), (std::vector<std::string>{"Product", "Libraries", "Objects"}));
    RyXmlElement objects = model.FirstChild().NextSibling().NextSibling();
    EXPECT_EQ(objects.PreviousSibling().Name(), "Libraries");
    EXPECT_FALSE(model.FirstChild().PreviousSibling());
    EXPECT_EQ(objects.FirstChild().Xml(), "<Object Name=\"A\"/>");
    model.RemoveChild(model.FirstChild().NextSibling());
    EXPECT_EQ(ChildNames(model), (std::vector<std::string>{"Product", "Objects"}));
    EXPECT_THROW(model.RemoveChild(objects.FirstChild()), RyXmlError);
}

TEST(XmlDomTest, ValuesTheFileCannotCarryAndBadNamesAreRefused)
{
    RyXmlDocument doc;
    RyXmlElement e = doc.CreateElement("Object");
    for (const char* psz : {"A\x01"
                            "B",
                            "\x1f", "x\x0b", "\x0c"})
        EXPECT_THROW(e.SetAttribute("Name", psz), RyXmlError);
    EXPECT_NO_THROW(e.SetAttribute("Name", "tab\tand\r\nline"));
    EXPECT_THROW(e.SetAttribute("1Name", "x"), RyXmlError);
    EXPECT_THROW(e.SetAttribute("", "x"), RyXmlError);
    EXPECT_THROW(doc.CreateElement("a b"), RyXmlError);
    EXPECT_THROW(RyXmlElement().Name(), RyXmlError);
}

TEST(XmlDomTest, HostileAndBrokenDocumentsAreRefused)
{
    const char* apszBad[] = {
        // An external entity that would read a local file.
        "<!DOCTYPE Model [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><Model a=\"&x;\"/>",
        // Entities that grow by the power.
        "<!DOCTYPE Model [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><Model>&c;&c;&c;</Model>",
        // An external DTD from the network.
        "<!DOCTYPE Model SYSTEM \"http://127.0.0.1:9/model.dtd\"><Model/>",
        "<!DOCTYPE Model><Model/>",
        // An entity never declared.
        "<Model>&undeclared;</Model>",
        "<Model><Object></Model>",
        "",
        "just text",
    };
    for (const char* psz : apszBad) {
        RyXmlDocument doc;
        EXPECT_THROW(doc.LoadXml(psz), RyXmlError) << psz;
        EXPECT_FALSE(doc.DocumentElement()) << psz;
    }
    RyXmlDocument doc;
    try {
        doc.LoadXml(apszBad[0]);
    } catch (const RyXmlError& e) {
        EXPECT_NE(std::string(e.what()).find("document type declaration"), std::string::npos) << e.what();
    }
    EXPECT_NO_THROW(doc.LoadXml("<?xml version=\"1.0\"?><Model a=\"&amp;amp;\"/>"));
    std::string strValue;
    EXPECT_TRUE(doc.DocumentElement().GetAttribute("a", strValue));
    EXPECT_EQ(strValue, "&amp;");
}

TEST(XmlDomTest, FilesSaveAndLoadAndAMissingFileFails)
{
    TempDir dir;
    RyXmlDocument doc;
    doc.AppendChild(doc.CreateElement("Object"));
    doc.DocumentElement().SetAttribute("Name", "Customer");
    doc.Save(dir.File("a.xml").c_str());
    RyXmlDocument back;
    back.Load(dir.File("a.xml").c_str());
    EXPECT_EQ(back.DocumentElement().Xml(), "<Object Name=\"Customer\"/>");
    EXPECT_THROW(back.Load(dir.File("missing.xml").c_str()), RyXmlError);
    EXPECT_THROW(doc.Save(dir.File("no/such/folder/a.xml").c_str()), RyXmlError);
}
