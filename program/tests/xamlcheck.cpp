// The XAML judge of the C# panel tests, on libxml2.
#include "program/tests/xamlcheck.h"

#include "testsupport/commandoutput.h"
#include "testsupport/tempdir.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cctype>
#include <map>
#include <regex>
#include <set>

namespace {
const char* const kXamlNs = "http://schemas.microsoft.com/winfx/2006/xaml";
const char* const kCollectionsNs = "clr-namespace:System.Collections;assembly=mscorlib";

// Turns a null libxml2 string into an empty one, so callers never build a std::string from null.
std::string Str(const xmlChar* p) { return p ? reinterpret_cast<const char*>(p) : ""; }

// An absent attribute and an empty one both come back as "". Use fHasAttr where the difference
// matters. Without pszNs only attributes without a namespace match, so x:Name is not found as
// Name.
std::string Attr(xmlNode* p, const char* pszName, const char* pszNs = nullptr)
{
    xmlChar* pValue =
        pszNs ? xmlGetNsProp(p, reinterpret_cast<const xmlChar*>(pszName), reinterpret_cast<const xmlChar*>(pszNs))
              : xmlGetNoNsProp(p, reinterpret_cast<const xmlChar*>(pszName));
    // Copied before the release, because libxml2 hands the caller ownership of the value.
    std::string str = Str(pValue);
    xmlFree(pValue);
    return str;
}
bool fHasAttr(xmlNode* p, const char* pszName, const char* pszNs)
{
    return xmlHasNsProp(p, reinterpret_cast<const xmlChar*>(pszName), reinterpret_cast<const xmlChar*>(pszNs)) !=
           nullptr;
}
std::string Ns(xmlNode* p) { return p->ns ? Str(p->ns->href) : ""; }
std::string Name(xmlNode* p) { return Str(p->name); }

// The events the window declares (the stub run time's RyPanel): no control has them, so they
// stand on the root alone.
const std::set<std::string>& WindowEvents()
{
    // The initializer runs once, so the stub source is read and scanned on the first call only.
    static const std::set<std::string> events = [] {
        std::set<std::string> found;
        const std::string str =
            ReadFileBytes(std::string(TARN_SOURCE_ROOT) + "/program/gen/tests/csstub/RyRun/RyUI.cs");
        // The trailing space keeps a class whose name merely begins with RyPanel from matching.
        const size_t iClass = str.find("public class RyPanel ");
        // The search starts one past the match so that it can't find RyPanel itself. With no later
        // class, iEnd is npos and the scan runs to the end of the text.
        const size_t iEnd = iClass == std::string::npos ? iClass : str.find("public class ", iClass + 1);
        // For "public event EventHandler Loaded;" the capture is "Loaded".
        static const std::regex kEvent("public event [\\w.<>]+ (\\w+);");
        if (iClass != std::string::npos)
            for (auto it = std::sregex_iterator(
                     str.begin() + static_cast<std::ptrdiff_t>(iClass),
                     iEnd == std::string::npos ? str.end() : str.begin() + static_cast<std::ptrdiff_t>(iEnd), kEvent);
                 it != std::sregex_iterator(); ++it)
                found.insert((*it)[1].str());
        return found;
    }();
    return events;
}

// Gathers names and keys during one descent. References to styles and menus are compared only
// after the whole tree is seen, since a definition may follow its use.
struct Walk {
    std::vector<std::string>& faults;
    std::set<std::string> names;
    std::set<std::string> styleKeys;
    std::set<std::string> listKeys;
    std::vector<std::string> menuNames;

    void Element(xmlNode* p)
    {
        // ".Resources" has 10 characters, so the length test below demands an owner before the
        // dot, as in "Grid.Resources".
        const std::string strName = Name(p);
        // Keys unique among the children of a resources element.
        if (strName.size() > 10 && strName.ends_with(".Resources")) Keys(p);
        // One set serves the whole tree, so a Name must be unique across the file and not just
        // among siblings.
        if (const std::string str = Attr(p, "Name"); !str.empty() && !names.insert(str).second)
            faults.push_back("Name \"" + str + "\" twice");
        if (strName == "Style") StyleKey(p);
        // The root's parent is the document node, not an element, which exempts the root from the
        // event check.
        if (p->parent && p->parent->type == XML_ELEMENT_NODE)
            for (xmlAttr* a = p->properties; a; a = a->next)
                if (!a->ns && WindowEvents().count(Str(a->name)))
                    faults.push_back("the window's event " + Str(a->name) + " on " + strName);
        if (strName == "ArrayList" && Ns(p) == kCollectionsNs) listKeys.insert(Attr(p, "Key", kXamlNs));
        // Tests for presence, not for a value, so an attribute set to "" is recorded too and must
        // resolve like the others.
        for (const char* psz : {"RyLeftContextMenuName", "RyRightContextMenuName"})
            if (fHasAttr(p, psz, nullptr)) menuNames.push_back(Attr(p, psz));
        for (xmlNode* c = p->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE) Element(c);
    }
    // Looks at direct children only; the same key may appear again in another resources element.
    void Keys(xmlNode* p)
    {
        std::set<std::string> keys;
        for (xmlNode* c = p->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE && fHasAttr(c, "Key", kXamlNs))
                if (!keys.insert(Attr(c, "Key", kXamlNs)).second)
                    faults.push_back("x:Key \"" + Attr(c, "Key", kXamlNs) + "\" twice in " + Name(p));
    }
    // "<member>_<state>" or "<member>_DSP_<state>", the member "m_" + class + id, the target
    // "ry:" + class (+ "_DSP"); a style of a .NET type keeps its own target.
    void StyleKey(xmlNode* p)
    {
        const std::string strKey = Attr(p, "Key", kXamlNs);
        const std::string strTarget = Attr(p, "TargetType");
        // Stored before the shape is tested, so a malformed key gives one fault here and not a
        // second one when code refers to it.
        styleKeys.insert(strKey);
        static const std::regex kKey("m_([A-Za-z]+)([0-9]+)(_DSP)?_([0-9]+)");
        std::smatch m;
        if (!std::regex_match(strKey, m, kKey)) {
            faults.push_back("style key \"" + strKey + "\"");
            return;
        }
        if (!strTarget.starts_with("ry:") && m[3].length() == 0 && m[1] == "RyWindowsFormsHostData") return;
        // Key "m_RyButtonData12_DSP_3" gives class "RyButtonData" and suffix "_DSP", hence target
        // "ry:RyButtonData_DSP". Without "_DSP" the third group is empty and adds nothing.
        const std::string strWanted = "ry:" + m[1].str() + m[3].str();
        if (strTarget != strWanted) faults.push_back("style \"" + strKey + "\" targets \"" + strTarget + "\"");
    }
};
} // namespace

std::string XamlCheckResult::Text() const
{
    std::string str;
    for (const std::string& s : faults) str += s + "\n";
    return str;
}

XamlCheckResult CheckXaml(const std::string& strFile, const std::string& strCode, bool fDictionary)
{
    XamlCheckResult result;
    // With --noout a well-formed file prints nothing, so any output is a fault. The tree checks
    // are then skipped.
    const std::string strLint = TarnCommandOutput("xmllint --noout '" + strFile + "' 2>&1");
    if (!strLint.empty()) {
        result.faults.push_back("xmllint: " + strLint);
        return result;
    }
    xmlDoc* pDoc = xmlReadFile(strFile.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOWARNING);
    xmlNode* pRoot = pDoc ? xmlDocGetRootElement(pDoc) : nullptr;
    if (!pRoot) {
        result.faults.push_back("no root");
        if (pDoc) xmlFreeDoc(pDoc);
        return result;
    }
    const std::string strRoot = Name(pRoot);
    // The chain reports at most one fault about the root; x:Class is looked at only once the name
    // and prefix are right.
    if (fDictionary) {
        if (strRoot != "ResourceDictionary") result.faults.push_back("root " + strRoot);
    } else if ((strRoot != "RyPanel" && strRoot != "RyPage") || !pRoot->ns || Str(pRoot->ns->prefix) != "ry") {
        result.faults.push_back("root " + strRoot);
    } else if (Attr(pRoot, "Class", kXamlNs).empty()) {
        result.faults.push_back("root without x:Class");
    }
    const std::map<std::string, std::string> kNamespaces = {
        {"", "http://schemas.microsoft.com/winfx/2006/xaml/presentation"},
        {"x", kXamlNs},
        {"toolkit", "http://schemas.microsoft.com/wpf/2008/toolkit"},
        {"ry", "clr-namespace:RyWPF.RyWPFCtrl;assembly=RyWPF"},
        {"sys", "clr-namespace:System;assembly=mscorlib"},
        {"col", kCollectionsNs},
    };
    std::map<std::string, std::string> declared;
    // Only declarations on the root count. The default namespace has a null prefix, which Str maps
    // to the "" key used above.
    for (xmlNs* pNs = pRoot->nsDef; pNs; pNs = pNs->next) declared[Str(pNs->prefix)] = Str(pNs->href);
    // Indexing an undeclared prefix yields "", which equals none of the expected URIs, so absence
    // and a wrong URI give the same fault.
    for (const auto& [strPrefix, strUri] : kNamespaces)
        if (declared[strPrefix] != strUri) result.faults.push_back("namespace \"" + strPrefix + "\"");
    // An empty set would let the event check pass without testing anything.
    if (WindowEvents().empty()) result.faults.push_back("no window events in the stub run time");
    // The walk appends to result.faults by reference, so its faults and those pushed directly here
    // share one list in order.
    Walk walk{result.faults, {}, {}, {}, {}};
    // Element checks keys only under names ending in ".Resources", so a ResourceDictionary root
    // needs its own call.
    if (fDictionary) walk.Keys(pRoot);
    walk.Element(pRoot);
    // Matches calls with a literal argument; the second group is the style key, which must equal a
    // collected one exactly.
    static const std::regex kState("(setState|setCellState|setHeaderState)\\(\"([^\"]*)\"\\)");
    for (auto it = std::sregex_iterator(strCode.begin(), strCode.end(), kState); it != std::sregex_iterator(); ++it)
        if (!walk.styleKeys.count((*it)[2].str())) result.faults.push_back("no style \"" + (*it)[2].str() + "\"");
    for (const std::string& str : walk.menuNames)
        if (!walk.listKeys.count(str)) result.faults.push_back("no context menu \"" + str + "\"");
    xmlFreeDoc(pDoc);
    return result;
}

namespace {
// Appends one field per named element, in document order. A DataTemplate is skipped with its whole
// subtree, and the root's own name yields no field.
void Fields(xmlNode* p, const std::set<std::string>& classes, std::string& str, bool fRoot)
{
    if (Name(p) == "DataTemplate") return;
    const std::string strName = Attr(p, "Name");
    if (!fRoot && !strName.empty() && strName != "RyScrollViewerX") {
        std::string strClass = Name(p);
        // The renames come before the lookup, so a renamed class missing from the stub also falls
        // back to RyControlData.
        if (strClass == "RyMenu") strClass = "RyMenuBarData";
        if (strClass == "RyToolbartrayData") strClass = "RyToolBarData";
        if (!classes.count(strClass)) strClass = "RyControlData";
        str += "    internal " + strClass + " " + strName + ";\n";
    }
    for (xmlNode* c = p->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) Fields(c, classes, str, false);
}
} // namespace

std::string MarkupFromXaml(const std::string& strFile, const std::string& strNamespace, const std::string& strClass,
                           const std::string& strStubSource)
{
    std::set<std::string> classes;
    static const std::regex kClass("public class (\\w+)");
    for (auto it = std::sregex_iterator(strStubSource.begin(), strStubSource.end(), kClass);
         it != std::sregex_iterator(); ++it)
        classes.insert((*it)[1].str());
    // The empty InitializeComponent gives the other half of the partial class a method to call.
    std::string str = "using RyRun.RyUI;\nnamespace " + strNamespace + "{\npublic partial class " + strClass +
                      "\n{\n    private void InitializeComponent()\n    {\n    }\n";
    // If the file can't be parsed, the result is still a complete class, only without fields.
    if (xmlDoc* pDoc = xmlReadFile(strFile.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOWARNING)) {
        if (xmlNode* pRoot = xmlDocGetRootElement(pDoc)) Fields(pRoot, classes, str, true);
        xmlFreeDoc(pDoc);
    }
    return str + "}\n}\n";
}
