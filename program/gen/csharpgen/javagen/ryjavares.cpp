// The Java function's message resource file and its HTML launch page: the texts of the
// string table as properties, read back by java.util.Properties; the page that starts the
// client's launcher applet, plain or from an HTML converter template.
#include "program/gen/csharpgen/javagen/ryjavagenerator.h"

#include "program/gen/base/jngenpnl.h"
#include "program/gen/base/ryfncpackage.h"

#include "panel/data/jnpnlelemgen.h"

#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/ryspecialfolder.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/groupmodel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {
// The characters Windows-1252 puts at 0x80 to 0x9F, which ISO 8859-1 reads as control codes.
constexpr unsigned short kHigh1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                          0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Replaces the five characters that have a meaning in markup, so the result fits both between tags
// and inside a quoted attribute value. Each input character is looked at once, so the ampersand of
// an entity just written is not escaped again: a<b&c becomes a&lt;b&amp;c. An already escaped text
// must not be passed in, as its ampersands would be escaped a second time.
std::string HtmlText(const std::string& str)
{
    std::string out;
    for (char c : str) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

// The text of a Java string literal's contents, as the string table holds a message pattern:
// its escapes undone, so that the properties form carries the pattern itself.
std::string LiteralText(const std::string& str)
{
    std::string out;
    for (size_t i = 0; i < str.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is kept as it is. The test also
        // guarantees that the read of the next character below stays inside the string.
        if (str[i] != '\\' || i + 1 == str.size()) {
            out += str[i];
            continue;
        }
        const char c = str[++i];
        switch (c) {
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'v': out += '\v'; break;
        case 'f': out += '\f'; break;
        case 'r': out += '\r'; break;
        case 'u':
            out += static_cast<char>(std::strtol(str.substr(i + 1, 4).c_str(), nullptr, 16));
            i += 4;
            break;
        default:
            if (c >= '0' && c <= '7') {
                // An octal escape takes one to three digits, and its first digit is already in c.
                // For \101 the loop stops at n = 3, the digits 101 give 65, the letter A, and i
                // moves on by 2 so that the loop's own step goes past the last digit.
                size_t n = 1;
                while (n < 3 && i + n < str.size() && str[i + n] >= '0' && str[i + n] <= '7') ++n;
                out += static_cast<char>(std::strtol(str.substr(i, n).c_str(), nullptr, 8));
                i += n - 1;
            } else {
                // Covers the escaped quote, apostrophe and backslash, and drops the backslash of
                // an escape not listed above.
                out += c;
            }
        }
    }
    return out;
}

// The first occurrence of the placeholder replaced.
void ReplaceFirst(std::string& strLine, const std::string& strPlaceholder, const std::string& strText)
{
    // Just one occurrence is replaced per call, and a line without the placeholder stays as it is.
    // The inserted text is not searched again for the same placeholder, so a text that contains
    // its own placeholder cannot loop.
    const size_t i = strLine.find(strPlaceholder);
    if (i != std::string::npos) strLine = strLine.substr(0, i) + strText + strLine.substr(i + strPlaceholder.size());
}
} // namespace

// Turns a plain text into the form that java.util.Properties reads back as the same text. The
// switch handles the characters with a short escape and those the format treats as syntax; its
// cases continue with the next character, so just the remaining bytes reach the range tests below
// it.
std::string RyJavaGenerator::PropertiesText(const std::string& str, int fKey)
{
    std::string out;
    for (size_t i = 0; i < str.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(str[i]);
        switch (c) {
        case '\\': out += "\\\\"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        case '\f': out += "\\f"; continue;
        // Separators and comment signs get a backslash wherever they stand, which the reader drops
        // again. The text a=b is written as a\=b.
        case '=':
        case ':':
        case '#':
        case '!':
            out += '\\';
            out += static_cast<char>(c);
            continue;
        case ' ':
            // A leading blank of a value, and every blank of a key, would be dropped.
            if (fKey || i == 0) out += '\\';
            out += ' ';
            continue;
        default: break;
        }
        if (c >= 0x80 && c <= 0x9F) {
            char sz[8];
            std::snprintf(sz, sizeof sz, "\\u%04X", kHigh1252[c - 0x80]);
            out += sz;
        } else if (c < 0x20 || c == 0x7F) {
            char sz[8];
            std::snprintf(sz, sizeof sz, "\\u%04X", c);
            out += sz;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// ---- The message resource file.

void RyJavaGenerator::GenMessageResourceFile()
{
    // A function without texts gets no resource file at all, so this test has to come before the
    // file is opened.
    if (m_strings.iGetCount() == 0) return;
    if (!fOpenGenFile(RyString(), "resource", "Java", m_strFileName.c_str())) return;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    // Set once the file is open and cleared after it is closed, so the early returns above leave
    // the flag untouched and it covers the whole output of this file.
    m_fPropertiesFile = 1;
    PrintfAt(0, "# GRP_MODEL=%s\n", pMdl && pMdl->JNModelPath() ? pMdl->JNModelPath() : "");
    Write("\n");
    for (const JnGenStringTable::Entry& entry : m_strings.rkGetEntries()) {
        char szKey[32];
        std::snprintf(szKey, sizeof szKey, "String.%d", entry.iId);
        // The literal's escapes have to be undone before those of the properties format are added.
        // A text held as a, backslash, t, b first becomes a real tab and is then written as \t;
        // without the first step the backslash itself would be doubled and the program would show
        // it.
        PrintfAt(0, "%s=%s\n", szKey, PropertiesText(LiteralText(entry.strText), 0).c_str());
        // The line starts with a number sign, so the properties reader takes it as a comment and
        // the surrogate adds no key.
        if (m_iLblMsgReferences)
            PrintfAt(0, "#%s.MsgSurrogate=%ld\n", szKey, static_cast<long>(surGetMessageOf(entry.iId)));
    }
    CloseOutput();
    m_fPropertiesFile = 0;
}

// ---- The HTML launch page.

std::string RyJavaGenerator::RuntimeFolder()
{
    // The product data folder comes first and the program folder is the fallback. A slash is added
    // just where one is lacking, so /data and /data/ both give /data/RyJava. With neither folder
    // known the result is the relative name RyJava.
    std::string str = RyGetProductDataFolder();
    if (str.empty()) {
        str = RyGetProgramDir() ? RyGetProgramDir() : "";
        if (!str.empty() && str.back() != '/') str += '/';
    } else if (str.back() != '/') {
        str += '/';
    }
    str += "RyJava";
    std::replace(str.begin(), str.end(), '\\', '/');
    return str;
}

// The template used when the build options name none. Without a program folder the path starts at
// the current directory.
std::string RyJavaGenerator::DefaultTemplateFile()
{
    std::string str = RyGetProgramDir() ? RyGetProgramDir() : ".";
    return str + "/LIB/templates/html/DEFAULT.TPL";
}

void RyJavaGenerator::GenHtmlLaunchPage()
{
    // The page is written on request: the option counts as off when it is missing, and any value
    // other than 0 turns it on.
    if (pszGetBuildOption("Generate HTML", "Enable", "0").str() == "0") return;
    const std::string strBase = m_strFileName.str();
    if (!fOpenGenFile(RyString(), "html", "Java", strBase.c_str())) return;
    const std::string strTitle = HtmlText(strBase);
    for (const std::string& str :
         {std::string("<html>\n"), std::string("<head>\n"), "<title>" + strTitle + "</title>\n",
          std::string("</head>\n"), std::string("<body>\n"), std::string("<hr>\n\n")})
        WriteAt(0, str.c_str());

    // The texts of the applet.
    const JnPnlPoint size = m_pGenPanelRoot ? m_pGenPanelRoot->dimGetSize() : JnPnlPoint{};
    // Values are escaped here, once, before they are put into the parameters; the pieces built
    // from them below contain markup of their own and must not go through HtmlText again.
    const std::string strFunction = HtmlText(PackageName() + "." + strBase);
    std::string strProperties = pszGetBuildOption("Java Client Properties File", "Default Location", "").str();
    std::replace(strProperties.begin(), strProperties.end(), '\\', '/');
    // An absolute path keeps one slash after "file:": "file:/srv/c.properties".
    while (!strProperties.empty() && strProperties.front() == '/') strProperties.erase(0, 1);
    strProperties = HtmlText(strProperties);
    const std::string strWidth = "WIDTH=\"" + std::to_string(size.x) + "\"";
    const std::string strHeight = "HEIGHT=\"" + std::to_string(size.y) + "\"";
    const std::string strName = "NAME=\"RyLaunch\"";
    const std::string strAlign = "ALIGN=\"baseline\"";
    const std::string strFunctionParm = "<PARAM NAME = \"Function\" VALUE =\"" + strFunction + "\">";
    const std::string strCode = "CODE = \"RyRun.RyPanel.RyLaunch.class\"";
    const std::string strCodeBase = "CODEBASE = \"./\"";
    const std::string strPropertiesParm = "<PARAM NAME = \"Properties\" VALUE =\"file:/" + strProperties + "\">";

    // Both branches write just the applet part. The head written above and the closing lines at
    // the end of the method are shared.
    if (pszGetBuildOption("Java PlugIn", "Enable", "0").str() == "0") {
        WriteAt(0, "<p><APPLET\n");
        for (const std::string* p : {&strCode, &strCodeBase, &strAlign, &strWidth, &strHeight})
            PrintfAt(0, "%s", p->c_str());
        PrintfAt(0, "%s>%s%s", strName.c_str(), strFunctionParm.c_str(), strPropertiesParm.c_str());
        WriteAt(0, "</APPLET></p>\n\n");
    } else {
        const std::string strTemplate =
            pszGetBuildOption("Java PlugIn", "TemplateFile", DefaultTemplateFile().c_str()).str();
        std::ifstream in(strTemplate, std::ios::binary);
        if (!in) {
            // The page is already open with its head written, so it has to be closed before this
            // early return. The incomplete page stays behind.
            CloseOutput();
            GnrMessagef(this, kMsgFileNotOpened, strTemplate.c_str());
            return;
        }
        const std::string strRuntime = HtmlText(RuntimeFolder());
        // The list is applied to each template line in this order, so a text inserted by an
        // earlier entry is still searched for the placeholders of later ones.
        const std::vector<std::pair<std::string, std::string>> placeholders = {
            {"$ObjectAttributes$", strWidth + " " + strHeight + " " + strName + " " + strAlign},
            {"$CabFileLocation$", pszGetBuildOption("Java PlugIn", "CabFileLocation", "").str()},
            {"$ObjectParams$", "<PARAM NAME = CODE VALUE = \"RyRun.RyPanel.RyLaunch.class\" >\n"
                               "<PARAM NAME = CODEBASE VALUE = \"./\" >\n"
                               "<PARAM NAME = NAME VALUE = \"RyLaunch\" >\n"
                               "<PARAM NAME = ARCHIVE VALUE = \"jar:file:/" +
                                   strRuntime + "/Lib/RyRun.jar!/\" >\n"},
            {"$AppletParams$", strFunctionParm + "\n" + strPropertiesParm + "\n"},
            {"$EmbedAttributes$", "java_" + strCode + " java_" + strCodeBase + " " + strName + " " + strWidth + " " +
                                      strHeight + " " + strAlign + " "},
            {"$EmbedParams$", "Function = \"" + strFunction + "\" Properties = \"file:/" + strProperties + "\""},
            {"$NSFileLocation$", pszGetBuildOption("Java PlugIn", "NSFileLocation", "").str()},
            {"$AlternateHTML$", pszGetBuildOption("Java PlugIn", "AlternateHTML", "").str()},
            {"$ORIGINALAPPLET$", "<APPLET " + strCode + " " + strCodeBase + " " + strWidth + " " + strHeight + " " +
                                     strName + " " + strAlign + " >\n" + strFunctionParm + "\n" + strPropertiesParm +
                                     "\n\n</APPLET>"},
        };
        std::string strLine;
        while (std::getline(in, strLine)) {
            // The template is opened in binary mode, so the CR of a CR LF line end is still there
            // and is removed here.
            if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
            for (const auto& [strPlaceholder, strText] : placeholders) ReplaceFirst(strLine, strPlaceholder, strText);
            // A line empty after replacement gives no line; each line end of a text ends its line.
            size_t iFrom = 0;
            // A template line with just $AppletParams$ holds two parameters, each with a line end,
            // and so gives two output lines; iFrom then equals the size and the loop stops. Empty
            // lines of the template itself are dropped too.
            while (iFrom < strLine.size()) {
                const size_t iEnd = strLine.find('\n', iFrom);
                const std::string strPart =
                    strLine.substr(iFrom, iEnd == std::string::npos ? std::string::npos : iEnd - iFrom);
                if (!strPart.empty()) PrintfAt(0, "%s\n", strPart.c_str());
                if (iEnd == std::string::npos) break;
                iFrom = iEnd + 1;
            }
        }
    }
    WriteAt(0, "\n<hr>\n");
    WriteAt(0, "</body>\n");
    WriteAt(0, "</html>\n");
    CloseOutput();
}
