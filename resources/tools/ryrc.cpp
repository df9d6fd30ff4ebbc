// The resource compiler: turns the resource library's data files into the C++ tables
// that the library hands to the resource chain. It refuses duplicate ids, unknown kinds
// and flags and malformed lines, so a bad data file fails the build.
//
// String table files (*.txt): one entry per line, "<id>[ <name>]<TAB><text>"; '#' starts a
// comment line. The text is UTF-8 in the data file and becomes Windows-1252; \n, \t, \r and
// \\ are escapes, any other backslash stays as it is.
//
// Resource scripts (*.rys): dialogs, menus, accelerator tables, tool bars, images and grid
// layouts, in the line format described in docs/resources.md; grid layouts are compiled
// into their stored form (docs/grid-layout.md).
//
// With --ids it also writes the headers of the names the data files give their ids: one per data
// file in the folder "ids" beside the given header, which includes them all.
// With --prompts it refuses a menu command without a hint and a tool bar button without a tip.
// With --help it writes the help index page: the menus, their commands and hints.
// With --images, an image that a script names and the source tree lacks is read from that folder.
//
// usage: ryrc [--entry <function name>] [--ids <header>] [--images <folder>] [--help <page>] [--prompts] <output.cpp>
// <data files...>
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresmodule.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {
int g_iErrors = 0;
std::string g_strDrawnImages; // --images: where the images drawn at build time are

void Error(const std::string& strFile, int iLine, const std::string& strWhat)
{
    std::cerr << strFile << ":" << iLine << ": error: " << strWhat << "\n";
    ++g_iErrors;
}

std::string Unescape(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char c = s[i + 1];
            if (c == 'n' || c == 't' || c == 'r' || c == '\\') {
                out += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : '\\';
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

std::string CLiteral(const std::string& s)
{
    std::string out = "\"";
    char szOct[8];
    for (unsigned char c : s) {
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x7F || c == '?') {
            std::snprintf(szOct, sizeof szOct, "\\%03o", c);
            out += szOct;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// ---- names of ids ----

// A name is an identifier: 'k', a capital, then letters and digits.
bool IsName(const std::string& s)
{
    if (s.size() < 2 || s[0] != 'k' || !std::isupper(static_cast<unsigned char>(s[1]))) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// What a name may stand for, and the prefixes its names take.
struct NameKind {
    const char* pszWhat;
    std::vector<std::string> prefixes;
};
const NameKind kStringName = {"string", {"kMsg", "kTxt"}};
const NameKind kDialogName = {"dialog", {"kDlg"}};
const NameKind kControlName = {"control", {"kCtl"}};
const NameKind kMenuName = {"menu", {"kMenu"}};
const NameKind kCommandName = {"command", {"kCmd"}};
const NameKind kAccelName = {"accelerator table", {"kAccel"}};
const NameKind kToolBarName = {"tool bar", {"kBar"}};
const NameKind kBitmapName = {"bitmap", {"kBmp"}};
const NameKind kIconName = {"icon", {"kIcon"}};
const NameKind kCursorName = {"cursor", {"kCursor"}};

// "strings/objects.txt": a data file, by its folder and name.
std::string GroupOf(const std::filesystem::path& path)
{
    return (path.parent_path().filename() / path.filename()).string();
}

// The names given so far, in the order of the data files. A name stands for one thing (a
// string, a dialog, a control of a dialog, a command ...), and a thing has at most one name;
// a command may be named wherever it is used, with the same name.
class NameTable {
public:
    struct Entry {
        std::string strName;
        long lId;
        std::string strGroup; // the data file, as "strings/objects.txt"
    };

    // strThing says what is named ("dialog 1255", "control 1385 of dialog 1255").
    void Add(const std::string& strFile, int iLine, const std::string& strName, const NameKind& kind,
             const std::string& strThing, long lId)
    {
        bool fFits = std::any_of(kind.prefixes.begin(), kind.prefixes.end(),
                                 [&](const std::string& p) { return strName.compare(0, p.size(), p) == 0; });
        if (!fFits) {
            std::string strPrefixes;
            for (const std::string& p : kind.prefixes) strPrefixes += (strPrefixes.empty() ? "" : " or ") + p;
            return Error(strFile, iLine, "the name of a " + std::string(kind.pszWhat) + " starts with " + strPrefixes);
        }
        auto itName = m_things.find(strName);
        if (itName != m_things.end() && itName->second != strThing)
            return Error(strFile, iLine, "name " + strName + " already stands for " + itName->second);
        auto itThing = m_names.find(strThing);
        if (itThing != m_names.end() && itThing->second != strName)
            return Error(strFile, iLine, strThing + " already has the name " + itThing->second);
        if (itName != m_things.end()) return;
        m_things[strName] = strThing;
        m_names[strThing] = strName;
        m_entries.push_back({strName, lId, GroupOf(strFile)});
    }

    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::map<std::string, std::string> m_things; // name -> what it stands for
    std::map<std::string, std::string> m_names;  // thing -> its name
    std::vector<Entry> m_entries;
};

NameTable g_names;

// ---- string tables ----

bool ParseInt(const std::string& s, long& lValue)
{
    if (s.empty()) return false;
    char* pEnd = nullptr;
    lValue = std::strtol(s.c_str(), &pEnd, 0);
    return *pEnd == '\0';
}

void ReadStrings(const std::string& strFile, std::map<long, std::string>& strings)
{
    std::ifstream in(strFile, std::ios::binary);
    if (!in) {
        Error(strFile, 0, "cannot open");
        return;
    }
    std::string strLine;
    int iLine = 0;
    while (std::getline(in, strLine)) {
        ++iLine;
        if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
        if (strLine.empty() || strLine[0] == '#') continue;
        size_t iTab = strLine.find('\t');
        std::string strKey = strLine.substr(0, iTab);
        size_t iBlank = strKey.find(' ');
        std::string strId = strKey.substr(0, iBlank);
        std::string strName = iBlank == std::string::npos ? "" : strKey.substr(iBlank + 1);
        char* pEnd = nullptr;
        long lId = std::strtol(strId.c_str(), &pEnd, 10);
        if (iTab == std::string::npos || strId.empty() || *pEnd != '\0' ||
            (iBlank != std::string::npos && !IsName(strName))) {
            Error(strFile, iLine, "expected <id>[ <name>]<TAB><text>");
            continue;
        }
        if (!strings.emplace(lId, RyUtf8ToCp1252(Unescape(strLine.substr(iTab + 1)))).second)
            Error(strFile, iLine, "duplicate string id " + strId);
        else if (!strName.empty())
            g_names.Add(strFile, iLine, strName, kStringName, "string " + strId, lId);
    }
}

// ---- resource scripts ----

struct Token {
    std::string s;
    bool fQuoted = false;
};

// Splits a line into words and quoted texts; a quoted text takes \" and the string escapes.
bool Tokenize(const std::string& strLine, std::vector<Token>& tokens)
{
    size_t i = 0;
    while (i < strLine.size()) {
        char c = strLine[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (c == '#' && tokens.empty()) return true;
        Token t;
        if (c == '"') {
            t.fQuoted = true;
            std::string raw;
            ++i;
            bool fClosed = false;
            while (i < strLine.size()) {
                if (strLine[i] == '\\' && i + 1 < strLine.size() && strLine[i + 1] == '"') {
                    raw += '"';
                    i += 2;
                } else if (strLine[i] == '\\' && i + 1 < strLine.size()) {
                    raw += strLine.substr(i, 2);
                    i += 2;
                } else if (strLine[i] == '"') {
                    fClosed = true;
                    ++i;
                    break;
                } else {
                    raw += strLine[i++];
                }
            }
            if (!fClosed) return false;
            t.s = RyUtf8ToCp1252(Unescape(raw));
        } else {
            while (i < strLine.size() && strLine[i] != ' ' && strLine[i] != '\t') t.s += strLine[i++];
        }
        tokens.push_back(t);
    }
    return true;
}

struct Control {
    RyResControl c{};
    std::string strLabel;
};

struct Dialog {
    long lId = 0;
    std::string strCaption;
    uint32_t uFlags = 0;
    std::vector<Control> controls;
};

struct MenuItem {
    long lId = 0;
    int iDepth = 0;
    uint16_t uFlags = 0;
    std::string strText;
};

struct Image {
    int iKind = 0;
    long lId = 0;
    int iHotX = 0, iHotY = 0;
    std::string strBytes;
};

struct GridColumn {
    std::string strTitle;
    int iLength = 0;
    int iWidth = 0;
    std::string strKind;
    int iFlags = 0;
};

struct Grid {
    std::string strKind; // "IH" or "GH"
    std::vector<GridColumn> columns;
};

// The grid layouts' limits and stored values.
constexpr int kGridUserData = 4;     // the hidden first column: the row's user data
constexpr int kGridMaxRecord = 1076; // the longest record a grid handles
constexpr int kGridHidden = 1;
constexpr int kGridReadOnly = 4;
const std::set<std::string> kGridKinds = {"ss", "nW", "bW", "bh", "hh", "ms"};

// The display width of a column that names none: 7 pixels for each character of its field
// (without the terminating zero), at least 3 and at most 40 characters, and 8 of margin.
int GridDefaultWidth(int iLength) { return 7 * std::clamp(iLength - 1, 3, 40) + 8; }

struct Tables {
    std::map<std::string, Grid> grids;
    std::map<long, Dialog> dialogs;
    std::map<long, std::vector<MenuItem>> menus;
    std::map<long, std::vector<std::pair<std::string, long>>> accels;
    struct ToolBar {
        int iWidth = 0, iHeight = 0;
        std::vector<long> commands;
    };
    std::map<long, ToolBar> toolBars;
    std::map<std::pair<int, long>, Image> images;
    // Ids named ahead of their resources: the tool bars.
    std::set<long> reservedToolBars;
};

const std::map<std::string, RyResControlKind> kKinds = {
    {"button", RYC_BUTTON},       {"check", RYC_CHECK},       {"radio", RYC_RADIO},       {"edit", RYC_EDIT},
    {"multiedit", RYC_MULTIEDIT}, {"numedit", RYC_NUMEDIT},   {"dateedit", RYC_DATEEDIT}, {"text", RYC_TEXT},
    {"icon", RYC_ICON},           {"combo", RYC_COMBO},       {"list", RYC_LIST},         {"richedit", RYC_RICHEDIT},
    {"group", RYC_GROUP},         {"progress", RYC_PROGRESS},
};

struct FlagInfo {
    uint32_t uBit;
    std::set<int> kinds; // empty: every kind
};

const std::map<std::string, FlagInfo> kControlFlags = {
    {"disabled", {RYF_DISABLED, {}}},
    {"hidden", {RYF_HIDDEN, {}}},
    {"default", {RYF_DEFAULT, {RYC_BUTTON}}},
    {"password", {RYF_PASSWORD, {RYC_EDIT}}},
    {"readonly", {RYF_READONLY, {RYC_EDIT, RYC_MULTIEDIT, RYC_NUMEDIT, RYC_RICHEDIT}}},
    {"number", {RYF_NUMBER, {RYC_EDIT}}},
    {"dropdown", {RYF_DROPDOWN, {RYC_COMBO}}},
    {"sort", {RYF_SORT, {RYC_COMBO, RYC_LIST}}},
    {"multisel", {RYF_MULTISEL, {RYC_LIST}}},
    {"ownerdraw", {RYF_OWNERDRAW, {RYC_COMBO, RYC_LIST}}},
    {"newgroup", {RYF_NEWGROUP, {RYC_RADIO}}},
    {"right", {RYF_RIGHT, {RYC_TEXT}}},
    {"center", {RYF_CENTER, {RYC_TEXT}}},
    {"bitmap", {RYF_BITMAP, {RYC_ICON}}},
    {"beside", {RYF_BESIDE, {}}},
};

const std::map<std::string, uint32_t> kDialogFlags = {{"page", RYF_PAGE}, {"sizable", RYF_SIZABLE}};

// Kinds whose label stands beside them in a label column.
bool IsLabelledField(int iKind)
{
    return iKind == RYC_EDIT || iKind == RYC_MULTIEDIT || iKind == RYC_NUMEDIT || iKind == RYC_DATEEDIT ||
           iKind == RYC_COMBO || iKind == RYC_LIST || iKind == RYC_RICHEDIT;
}

bool ParsePair(const std::string& s, int& a, int& b)
{
    size_t iComma = s.find(',');
    if (iComma == std::string::npos) return false;
    long la = 0, lb = 0;
    if (!ParseInt(s.substr(0, iComma), la) || !ParseInt(s.substr(iComma + 1), lb)) return false;
    if (la < 0 || lb < 0 || la > 200 || lb > 200) return false;
    a = static_cast<int>(la);
    b = static_cast<int>(lb);
    return true;
}

bool IsValidKeyName(const std::string& strKey)
{
    static const std::set<std::string> kNamed = {"Del", "Ins",  "Home",  "End", "PgUp", "PgDown",    "Left", "Right",
                                                 "Up",  "Down", "Enter", "Esc", "Tab",  "Backspace", "Space"};
    std::string s = strKey;
    std::set<std::string> seen;
    for (;;) {
        size_t iPlus = s.find('+');
        if (iPlus == std::string::npos || iPlus + 1 == s.size()) break;
        std::string strMod = s.substr(0, iPlus);
        if ((strMod != "Ctrl" && strMod != "Shift" && strMod != "Alt") || !seen.insert(strMod).second) return false;
        s = s.substr(iPlus + 1);
    }
    if (s.size() == 1) return (s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= '0' && s[0] <= '9') || s[0] == '+';
    if (s.size() >= 2 && s[0] == 'F') {
        long lF = 0;
        return ParseInt(s.substr(1), lF) && lF >= 1 && lF <= 24;
    }
    return kNamed.count(s) > 0;
}

class ScriptReader {
public:
    ScriptReader(const std::string& strFile, Tables& tables) : m_strFile(strFile), m_tables(tables) {}

    void Read()
    {
        std::ifstream in(m_strFile, std::ios::binary);
        if (!in) {
            Error(m_strFile, 0, "cannot open");
            return;
        }
        std::string strLine;
        while (std::getline(in, strLine)) {
            ++m_iLine;
            if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
            std::vector<Token> tokens;
            if (!Tokenize(strLine, tokens)) {
                Fail("unterminated quoted text");
                continue;
            }
            if (tokens.empty()) continue;
            NamedLine(tokens);
        }
        if (m_eBlock != Block::None) Fail("missing \"end\" at the end of the file");
    }

private:
    enum class Block { None, Dialog, Menu, Accel, ToolBar, Grid };

    void Fail(const std::string& strWhat) { Error(m_strFile, m_iLine, strWhat); }

    bool Id(const Token& t, long& lId, const char* pszWhat)
    {
        if (t.fQuoted || !ParseInt(t.s, lId) || lId < 0 || lId > 0x7FFFFFFF) {
            Fail(std::string("expected ") + pszWhat + ", found '" + t.s + "'");
            return false;
        }
        return true;
    }

    // A name stands right after the id it names. The line is read without its names; when it
    // is sound, its names join the table.
    void NamedLine(std::vector<Token> t)
    {
        std::vector<std::pair<size_t, std::string>> names; // index of the named id, name
        for (size_t i = 1; i < t.size(); ++i) {
            if (t[i].fQuoted || !IsName(t[i].s)) continue;
            names.emplace_back(i - 1, t[i].s);
            t.erase(t.begin() + static_cast<std::ptrdiff_t>(i--));
        }
        Block eBlock = m_eBlock;
        long lDialog = m_lCurrent;
        int iErrors = g_iErrors;
        Line(t);
        if (g_iErrors != iErrors) return;
        for (const auto& [iAt, strName] : names) {
            const NameKind* pKind = NameKindAt(eBlock, t, iAt);
            long lId = 0;
            if (!pKind || t[iAt].fQuoted || !ParseInt(t[iAt].s, lId))
                return Fail("nothing before " + strName + " takes a name");
            std::string strThing = std::string(pKind->pszWhat) + " " + t[iAt].s;
            if (pKind == &kControlName) strThing += " of dialog " + std::to_string(lDialog);
            g_names.Add(m_strFile, m_iLine, strName, *pKind, strThing, lId);
        }
    }

    // What the id at index iAt of a line stands for, or null when it is no id that takes a name.
    static const NameKind* NameKindAt(Block eBlock, const std::vector<Token>& t, size_t iAt)
    {
        const std::string& w = t[0].s;
        switch (eBlock) {
        case Block::None: {
            if (w == "reserve" && iAt == 2) return t[1].s == "toolbar" ? &kToolBarName : &kCommandName;
            if (iAt != 1) return nullptr;
            static const std::map<std::string, const NameKind*> kTopLevel = {
                {"dialog", &kDialogName},   {"menu", &kMenuName},     {"accelerators", &kAccelName},
                {"toolbar", &kToolBarName}, {"bitmap", &kBitmapName}, {"icon", &kIconName},
                {"cursor", &kCursorName}};
            auto it = kTopLevel.find(w);
            return it == kTopLevel.end() ? nullptr : it->second;
        }
        case Block::Dialog: return w != "end" && (iAt == 1 || t[iAt - 1].s == "label") ? &kControlName : nullptr;
        case Block::Menu: return w == "item" && iAt == 1 ? &kCommandName : nullptr;
        case Block::Accel: return iAt == 1 ? &kCommandName : nullptr;
        case Block::ToolBar: return w == "button" && iAt == 1 ? &kCommandName : nullptr;
        case Block::Grid: return nullptr;
        }
        return nullptr;
    }

    void Line(const std::vector<Token>& t)
    {
        const std::string& strWord = t[0].s;
        if (t[0].fQuoted) return Fail("a line starts with a keyword");
        switch (m_eBlock) {
        case Block::None: return TopLevel(t);
        case Block::Dialog: return DialogLine(t);
        case Block::Menu: return MenuLine(t);
        case Block::Accel:
            if (strWord == "end") {
                m_eBlock = Block::None;
                return;
            }
            return AccelLine(t);
        case Block::ToolBar:
            if (strWord == "end") {
                m_eBlock = Block::None;
                return;
            }
            return ToolBarLine(t);
        case Block::Grid: return GridLine(t);
        }
    }

    void TopLevel(const std::vector<Token>& t)
    {
        const std::string& strWord = t[0].s;
        if (strWord == "dialog") {
            if (t.size() < 3 || !t[2].fQuoted) return Fail("expected dialog <id> \"<caption>\" [flags]");
            Dialog d;
            if (!Id(t[1], d.lId, "a dialog id")) return;
            d.strCaption = t[2].s;
            for (size_t i = 3; i < t.size(); ++i) {
                auto it = kDialogFlags.find(t[i].s);
                if (t[i].fQuoted || it == kDialogFlags.end()) return Fail("unknown dialog flag '" + t[i].s + "'");
                d.uFlags |= it->second;
            }
            if (m_tables.dialogs.count(d.lId)) return Fail("duplicate dialog id " + t[1].s);
            m_lCurrent = d.lId;
            m_tables.dialogs.emplace(d.lId, d);
            m_groups.clear();
            m_eBlock = Block::Dialog;
        } else if (strWord == "menu") {
            long lId = 0;
            if (t.size() != 2) return Fail("expected menu <id>");
            if (!Id(t[1], lId, "a menu id")) return;
            if (m_tables.menus.count(lId)) return Fail("duplicate menu id " + t[1].s);
            m_tables.menus[lId];
            m_lCurrent = lId;
            m_iDepth = 0;
            m_eBlock = Block::Menu;
        } else if (strWord == "accelerators") {
            long lId = 0;
            if (t.size() != 2) return Fail("expected accelerators <id>");
            if (!Id(t[1], lId, "an accelerator table id")) return;
            if (m_tables.accels.count(lId)) return Fail("duplicate accelerator table id " + t[1].s);
            m_tables.accels[lId];
            m_lCurrent = lId;
            m_eBlock = Block::Accel;
        } else if (strWord == "toolbar") {
            long lId = 0, lW = 0, lH = 0;
            if (t.size() != 4 || !ParseInt(t[2].s, lW) || !ParseInt(t[3].s, lH) || lW <= 0 || lH <= 0 || lW > 256 ||
                lH > 256)
                return Fail("expected toolbar <id> <button width> <button height>");
            if (!Id(t[1], lId, "a tool bar id")) return;
            if (m_tables.toolBars.count(lId)) return Fail("duplicate tool bar id " + t[1].s);
            m_tables.toolBars[lId] = {static_cast<int>(lW), static_cast<int>(lH), {}};
            m_lCurrent = lId;
            m_eBlock = Block::ToolBar;
        } else if (strWord == "reserve") {
            // Names an id whose resource the library does not hold yet, or a command that no
            // menu, accelerator table or tool bar carries; it adds nothing to the tables.
            long lId = 0;
            if (t.size() != 3 || (t[1].s != "toolbar" && t[1].s != "command"))
                return Fail("expected reserve toolbar|command <id> <name>");
            if (!Id(t[2], lId, "an id")) return;
            if (t[1].s == "toolbar" && !m_tables.reservedToolBars.insert(lId).second)
                return Fail("duplicate reserved tool bar id " + t[2].s);
        } else if (strWord == "grid") {
            if (t.size() != 3 || !t[1].fQuoted || t[1].s.empty() || (t[2].s != "IH" && t[2].s != "GH"))
                return Fail("expected grid \"<name>\" IH|GH");
            if (m_tables.grids.count(t[1].s)) return Fail("duplicate grid layout " + t[1].s);
            Grid g;
            g.strKind = t[2].s;
            g.columns.push_back({"", kGridUserData, 0, "nW", kGridHidden});
            m_strGrid = t[1].s;
            m_tables.grids.emplace(m_strGrid, g);
            m_eBlock = Block::Grid;
        } else if (strWord == "bitmap" || strWord == "icon" || strWord == "cursor") {
            ImageLine(t);
        } else {
            Fail("unknown resource kind '" + strWord + "'");
        }
    }

    void ImageLine(const std::vector<Token>& t)
    {
        Image img;
        img.iKind = t[0].s == "bitmap" ? RYI_BITMAP : t[0].s == "icon" ? RYI_ICON : RYI_CURSOR;
        size_t nWanted = img.iKind == RYI_CURSOR ? 5 : 3;
        if (t.size() != nWanted || !t[2].fQuoted)
            return Fail(img.iKind == RYI_CURSOR ? "expected cursor <id> \"<file>\" <hot x> <hot y>"
                                                : "expected " + t[0].s + " <id> \"<file>\"");
        if (!Id(t[1], img.lId, "an image id")) return;
        if (img.iKind == RYI_CURSOR) {
            long lX = 0, lY = 0;
            if (!ParseInt(t[3].s, lX) || !ParseInt(t[4].s, lY) || lX < 0 || lY < 0 || lX > 255 || lY > 255)
                return Fail("bad cursor hot spot");
            img.iHotX = static_cast<int>(lX);
            img.iHotY = static_cast<int>(lY);
        }
        std::filesystem::path path = std::filesystem::path(m_strFile).parent_path() / t[2].s;
        // Images drawn at build time (the tool bar strips) are not in the source tree.
        if (!g_strDrawnImages.empty() && !std::filesystem::exists(path))
            path = std::filesystem::path(g_strDrawnImages) / path.filename();
        std::ifstream in(path, std::ios::binary);
        if (!in) return Fail("cannot open image file " + path.string());
        std::ostringstream bytes;
        bytes << in.rdbuf();
        img.strBytes = bytes.str();
        if (img.strBytes.size() < 8 || img.strBytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
            return Fail("not a PNG file: " + path.string());
        if (!m_tables.images.emplace(std::make_pair(img.iKind, img.lId), img).second)
            Fail("duplicate " + t[0].s + " id " + t[1].s);
    }

    void DialogLine(const std::vector<Token>& t)
    {
        Dialog& d = m_tables.dialogs[m_lCurrent];
        if (t[0].s == "end") {
            if (m_groups.empty())
                m_eBlock = Block::None;
            else
                m_groups.pop_back();
            return;
        }
        auto itKind = kKinds.find(t[0].s);
        if (itKind == kKinds.end()) return Fail("unknown control kind '" + t[0].s + "'");
        Control ctl;
        RyResControl& c = ctl.c;
        c.iKind = itKind->second;
        c.iParent = static_cast<int16_t>(m_groups.empty() ? -1 : m_groups.back());
        c.iRow = -1;
        c.iRowSpan = 1;
        c.iColSpan = 1;
        c.iLabelId = -1;
        size_t i = 1;
        if (i >= t.size()) return Fail("expected a control id after '" + t[0].s + "'");
        long lId = -1;
        if (t[i].s != "-" || t[i].fQuoted) {
            if (!Id(t[i], lId, "a control id or '-'")) return;
        }
        c.iId = static_cast<int32_t>(lId);
        ++i;
        if (i < t.size() && t[i].fQuoted) ctl.strLabel = t[i++].s;
        for (; i < t.size(); ++i) {
            const std::string& w = t[i].s;
            if (t[i].fQuoted) return Fail("unexpected text \"" + w + "\"");
            int a = 0, b = 0;
            long l = 0;
            if (w == "at" || w == "span") {
                if (i + 1 >= t.size() || !ParsePair(t[i + 1].s, a, b) || (w == "span" && (a == 0 || b == 0)))
                    return Fail("expected " + w + " <row>,<column>");
                if (w == "at") {
                    c.iRow = static_cast<int16_t>(a);
                    c.iCol = static_cast<int16_t>(b);
                } else {
                    c.iRowSpan = static_cast<int16_t>(a);
                    c.iColSpan = static_cast<int16_t>(b);
                }
                ++i;
            } else if (w == "label" || w == "image" || w == "width" || w == "lines") {
                if (i + 1 >= t.size() || !ParseInt(t[i + 1].s, l) || l < 0 || l > 0x7FFFFFFF)
                    return Fail("expected a number after '" + w + "'");
                if (w == "label") {
                    if (!IsLabelledField(c.iKind)) return Fail("'label' is for fields with a label column");
                    c.iLabelId = static_cast<int32_t>(l);
                } else if (w == "image") {
                    if (c.iKind != RYC_ICON) return Fail("'image' is for picture frames");
                    c.iImage = static_cast<int32_t>(l);
                } else if (l > 400) {
                    return Fail("'" + w + "' out of range");
                } else if (w == "width") {
                    c.iWidth = static_cast<int16_t>(l);
                } else {
                    c.iLines = static_cast<int16_t>(l);
                }
                ++i;
            } else {
                auto itFlag = kControlFlags.find(w);
                if (itFlag == kControlFlags.end()) return Fail("unknown control flag '" + w + "'");
                if (!itFlag->second.kinds.empty() && !itFlag->second.kinds.count(c.iKind))
                    return Fail("flag '" + w + "' does not apply to a " + t[0].s);
                c.uFlags |= itFlag->second.uBit;
            }
        }
        if ((c.uFlags & RYF_BESIDE) && c.iRow >= 0) return Fail("'beside' and 'at' exclude each other");
        std::vector<int32_t> used;
        for (const Control& other : d.controls) used.insert(used.end(), {other.c.iId, other.c.iLabelId});
        used.push_back(c.iId);
        for (int32_t iNew : {c.iId, c.iLabelId}) {
            if (iNew < 0) continue;
            if (std::count(used.begin(), used.end(), iNew) > (iNew == c.iId ? 1 : 0))
                return Fail("duplicate control id " + std::to_string(iNew) + " in dialog " + std::to_string(d.lId));
        }
        if (c.iKind == RYC_GROUP) m_groups.push_back(static_cast<int>(d.controls.size()));
        d.controls.push_back(ctl);
    }

    void MenuLine(const std::vector<Token>& t)
    {
        std::vector<MenuItem>& items = m_tables.menus[m_lCurrent];
        const std::string& w = t[0].s;
        MenuItem item;
        item.iDepth = m_iDepth;
        if (w == "end") {
            if (t.size() != 1) return Fail("unexpected words after 'end'");
            if (m_iDepth == 0)
                m_eBlock = Block::None;
            else
                --m_iDepth;
            return;
        }
        size_t i = 1;
        if (w == "popup") {
            if (t.size() < 2 || !t[1].fQuoted) return Fail("expected popup \"<text>\"");
            item.uFlags = RYM_POPUP;
            item.strText = t[1].s;
            i = 2;
            ++m_iDepth;
        } else if (w == "item") {
            if (t.size() < 3 || !t[2].fQuoted) return Fail("expected item <id> \"<text>\" [checked] [grayed]");
            if (!Id(t[1], item.lId, "a command id")) return;
            if (item.lId == 0) return Fail("command id 0 is not allowed");
            item.strText = t[2].s;
            i = 3;
        } else if (w == "separator") {
            item.uFlags = RYM_SEPARATOR;
        } else {
            return Fail("unknown menu line '" + w + "'");
        }
        for (; i < t.size(); ++i) {
            if (t[i].s == "checked" && !t[i].fQuoted && w == "item")
                item.uFlags |= RYM_CHECKED;
            else if (t[i].s == "grayed" && !t[i].fQuoted && w != "separator")
                item.uFlags |= RYM_GRAYED;
            else
                return Fail("unknown menu flag '" + t[i].s + "'");
        }
        items.push_back(item);
    }

    void AccelLine(const std::vector<Token>& t)
    {
        auto& entries = m_tables.accels[m_lCurrent];
        long lId = 0;
        if (t.size() != 2 || t[0].fQuoted) return Fail("expected <key> <command id>");
        if (!IsValidKeyName(t[0].s)) return Fail("unknown key '" + t[0].s + "'");
        if (!Id(t[1], lId, "a command id")) return;
        for (const auto& e : entries)
            if (e.first == t[0].s) return Fail("duplicate key " + t[0].s);
        entries.emplace_back(t[0].s, lId);
    }

    void ToolBarLine(const std::vector<Token>& t)
    {
        auto& bar = m_tables.toolBars[m_lCurrent];
        long lId = 0;
        if (t[0].s == "separator" && t.size() == 1) {
            bar.commands.push_back(0);
        } else if (t[0].s == "button" && t.size() == 2) {
            if (!Id(t[1], lId, "a command id")) return;
            if (lId == 0) return Fail("command id 0 is not allowed");
            bar.commands.push_back(lId);
        } else {
            Fail("expected button <command id> or separator");
        }
    }

    // column "<title>" <field length> <kind code> [width <pixels>] [hidden] [readonly]
    void GridLine(const std::vector<Token>& t)
    {
        Grid& g = m_tables.grids[m_strGrid];
        if (t[0].s == "end" && t.size() == 1) {
            m_eBlock = Block::None;
            if (g.columns.size() == 1) return Fail("grid layout " + m_strGrid + " has no columns");
            int iRecord = 0;
            for (const GridColumn& c : g.columns) iRecord += c.iLength;
            if (iRecord > kGridMaxRecord)
                return Fail("grid layout " + m_strGrid + ": a record of " + std::to_string(iRecord) +
                            " bytes exceeds " + std::to_string(kGridMaxRecord));
            return;
        }
        long lLength = 0;
        if (t[0].s != "column" || t.size() < 4 || !t[1].fQuoted || t[2].fQuoted || !ParseInt(t[2].s, lLength) ||
            lLength < 1 || lLength > kGridMaxRecord)
            return Fail("expected column \"<title>\" <field length> <kind code> [width <pixels>] [hidden] [readonly]");
        GridColumn c;
        c.strTitle = t[1].s;
        c.iLength = static_cast<int>(lLength);
        c.iWidth = GridDefaultWidth(c.iLength);
        c.strKind = t[3].s;
        if (t[3].fQuoted || !kGridKinds.count(c.strKind)) return Fail("unknown grid kind code '" + c.strKind + "'");
        for (size_t i = 4; i < t.size(); ++i) {
            long lWidth = 0;
            if (t[i].s == "hidden" && !t[i].fQuoted)
                c.iFlags |= kGridHidden;
            else if (t[i].s == "readonly" && !t[i].fQuoted)
                c.iFlags |= kGridReadOnly;
            else if (t[i].s == "width" && i + 1 < t.size() && ParseInt(t[i + 1].s, lWidth) && lWidth >= 0 &&
                     lWidth <= 0x7FFF)
                c.iWidth = static_cast<int>(lWidth), ++i;
            else
                return Fail("unknown column flag '" + t[i].s + "'");
        }
        g.columns.push_back(c);
    }

    std::string m_strFile;
    Tables& m_tables;
    std::string m_strGrid;
    int m_iLine = 0;
    Block m_eBlock = Block::None;
    long m_lCurrent = 0;
    int m_iDepth = 0;
    std::vector<int> m_groups; // indexes of the open groups of the current dialog
};

// After all files: every tool bar needs its bitmap, every picture frame its image, and a
// reserved tool bar id stays free.
void CheckReferences(const Tables& tables)
{
    for (long lId : tables.reservedToolBars)
        if (tables.toolBars.count(lId))
            Error("ryrc", 0, "tool bar " + std::to_string(lId) + " is reserved and defined");
    for (const auto& [lId, bar] : tables.toolBars)
        if (!tables.images.count({RYI_BITMAP, lId}))
            Error("ryrc", 0, "tool bar " + std::to_string(lId) + " has no bitmap of the same id");
}

// With --prompts: every command a menu carries has its hint (the first line of the string of
// its id), and every tool bar button its tool tip (the second line).
void CheckPrompts(const Tables& tables, const std::map<long, std::string>& strings)
{
    for (const auto& [lMenu, items] : tables.menus)
        for (const MenuItem& item : items) {
            if (item.lId == 0) continue;
            auto it = strings.find(item.lId);
            if (it == strings.end() || it->second.empty() || it->second[0] == '\n')
                Error("ryrc", 0,
                      "command " + std::to_string(item.lId) + " of menu " + std::to_string(lMenu) + " has no hint");
        }
    for (const auto& [lBar, bar] : tables.toolBars)
        for (long lCommand : bar.commands) {
            if (lCommand == 0) continue;
            auto it = strings.find(lCommand);
            size_t iBreak = it == strings.end() ? std::string::npos : it->second.find('\n');
            if (iBreak == std::string::npos || iBreak + 1 == it->second.size())
                Error("ryrc", 0,
                      "button " + std::to_string(lCommand) + " of tool bar " + std::to_string(lBar) +
                          " has no tool tip");
        }
}

// The stored form of a grid layout, little-endian (docs/grid-layout.md).
std::string GridBytes(const Grid& g)
{
    std::string b;
    auto fnPut16 = [&b](int v) {
        b += static_cast<char>(v & 0xFF);
        b += static_cast<char>((v >> 8) & 0xFF);
    };
    auto fnText = [&](const std::string& s) {
        fnPut16(static_cast<int>(s.size()));
        b += s;
    };
    b += g.strKind;
    fnPut16(0); // grid attribute bits
    fnPut16(0);
    for (int i = 0; i < 4; ++i) fnPut16(0);
    fnText("HGrid");
    if (g.strKind == "IH") b.append(6, '\0');
    fnPut16(static_cast<int>(g.columns.size()));
    for (const GridColumn& c : g.columns) {
        fnPut16(c.iFlags);
        fnPut16(c.iWidth);
        fnPut16(100);
        fnPut16(c.iLength);
        b += c.strKind;
        for (int i = 0; i < 3; ++i) fnPut16(0); // cell attributes
        b += '\0';
        fnText(c.strTitle);
        fnText("");
    }
    return b;
}

void WriteBytes(std::ostream& out, const std::string& strName, const std::string& strBytes)
{
    out << "const unsigned char " << strName << "[] = {";
    for (size_t i = 0; i < strBytes.size(); ++i)
        out << (i % 24 == 0 ? "\n    " : "") << static_cast<unsigned>(static_cast<unsigned char>(strBytes[i])) << ",";
    out << "\n};\n";
}

void WriteTables(std::ostream& out, const Tables& tables)
{
    for (const auto& [lId, d] : tables.dialogs) {
        if (d.controls.empty()) continue;
        out << "const RyResControl kDlg" << lId << "[] = {\n";
        for (const Control& ctl : d.controls) {
            const RyResControl& c = ctl.c;
            out << "    {" << c.iId << ", " << c.iKind << ", " << c.iParent << ", " << CLiteral(ctl.strLabel) << ", "
                << c.uFlags << "u, " << c.iRow << ", " << c.iCol << ", " << c.iRowSpan << ", " << c.iColSpan << ", "
                << c.iLabelId << ", " << c.iImage << ", " << c.iWidth << ", " << c.iLines << "},\n";
        }
        out << "};\n";
    }
    if (!tables.dialogs.empty()) {
        out << "const RyResDialog kDialogs[] = {\n";
        for (const auto& [lId, d] : tables.dialogs)
            out << "    {" << lId << ", " << CLiteral(d.strCaption) << ", " << d.uFlags << "u, "
                << (d.controls.empty() ? "nullptr" : "kDlg" + std::to_string(lId)) << ", " << d.controls.size()
                << "},\n";
        out << "};\n";
    }
    for (const auto& [lId, items] : tables.menus) {
        if (items.empty()) continue;
        out << "const RyResMenuItem kMenu" << lId << "[] = {\n";
        for (const MenuItem& m : items)
            out << "    {" << m.lId << ", " << m.iDepth << ", " << m.uFlags << ", " << CLiteral(m.strText) << "},\n";
        out << "};\n";
    }
    if (!tables.menus.empty()) {
        out << "const RyResMenu kMenus[] = {\n";
        for (const auto& [lId, items] : tables.menus)
            out << "    {" << lId << ", " << (items.empty() ? "nullptr" : "kMenu" + std::to_string(lId)) << ", "
                << items.size() << "},\n";
        out << "};\n";
    }
    for (const auto& [lId, entries] : tables.accels) {
        if (entries.empty()) continue;
        out << "const RyResAccelEntry kAccel" << lId << "[] = {\n";
        for (const auto& [strKey, lCmd] : entries) out << "    {" << CLiteral(strKey) << ", " << lCmd << "},\n";
        out << "};\n";
    }
    if (!tables.accels.empty()) {
        out << "const RyResAccelTable kAccels[] = {\n";
        for (const auto& [lId, entries] : tables.accels)
            out << "    {" << lId << ", " << (entries.empty() ? "nullptr" : "kAccel" + std::to_string(lId)) << ", "
                << entries.size() << "},\n";
        out << "};\n";
    }
    for (const auto& [lId, bar] : tables.toolBars) {
        if (bar.commands.empty()) continue;
        out << "const int32_t kBar" << lId << "[] = {";
        for (long lCmd : bar.commands) out << lCmd << ", ";
        out << "};\n";
    }
    if (!tables.toolBars.empty()) {
        out << "const RyResToolBar kToolBars[] = {\n";
        for (const auto& [lId, bar] : tables.toolBars)
            out << "    {" << lId << ", " << bar.iWidth << ", " << bar.iHeight << ", "
                << (bar.commands.empty() ? "nullptr" : "kBar" + std::to_string(lId)) << ", " << bar.commands.size()
                << "},\n";
        out << "};\n";
    }
    for (const auto& [key, img] : tables.images)
        WriteBytes(out, "kImg" + std::to_string(img.iKind) + "_" + std::to_string(img.lId), img.strBytes);
    if (!tables.images.empty()) {
        out << "const RyResImage kImages[] = {\n";
        for (const auto& [key, img] : tables.images)
            out << "    {" << img.iKind << ", " << img.iHotX << ", " << img.iHotY << ", " << img.lId << ", kImg"
                << img.iKind << "_" << img.lId << ", " << img.strBytes.size() << "},\n";
        out << "};\n";
    }
    // The map keeps the names in bytewise order, as the look-up expects.
    int iGrid = 0;
    for (const auto& [strName, g] : tables.grids) WriteBytes(out, "kGrid" + std::to_string(iGrid++), GridBytes(g));
    if (!tables.grids.empty()) {
        out << "const RyResNamed kNamed[] = {\n";
        iGrid = 0;
        for (const auto& [strName, g] : tables.grids)
            out << "    {" << kRyResGridLayout << ", " << CLiteral(strName) << ", kGrid" << iGrid++ << ", "
                << GridBytes(g).size() << "},\n";
        out << "};\n";
    }
}

// A generated header is written only when its text changes, so that a new text in a data file,
// or a new name in another file, rebuilds no source that uses the names.
bool WriteIfChanged(const std::filesystem::path& path, const std::string& strText)
{
    std::ifstream old(path, std::ios::binary);
    std::ostringstream oldText;
    oldText << old.rdbuf();
    if (old && oldText.str() == strText) return true;
    std::ofstream file(path, std::ios::binary);
    file << strText;
    return static_cast<bool>(file);
}

// The header of a data file's names, beside the one of all names in "ids/": "ids/objects.h" for
// strings/objects.txt, "ids/ui/login.h" for ui/login.rys (a script and a string table may share
// a name).
std::string IdsHeaderOf(const std::filesystem::path& dataFile)
{
    return (dataFile.extension() == ".rys" ? "ids/ui/" : "ids/") + dataFile.stem().string() + ".h";
}

// One header of named ids per data file, so that a file's new name rebuilds only the sources that
// use that file's names, and the header of all names, which includes them in the order of the
// files. On failure, names the header it could not write.
bool WriteIds(const std::filesystem::path& header, const std::vector<std::string>& dataFiles, std::string& strFailed)
{
    const std::filesystem::path folder = header.parent_path();
    std::map<std::string, std::string> headers; // "strings/objects.txt" -> its header's text
    std::ostringstream all;
    all << "// Generated by ryrc from the resource data files; do not edit. The names that the data files\n"
        << "// give their ids (docs/resources.md), one header a data file.\n#pragma once\n\n";
    for (const std::string& strFile : dataFiles) {
        headers[GroupOf(strFile)] = "// Generated by ryrc from " + GroupOf(strFile) +
                                    "; do not edit. The names it gives its ids\n" +
                                    "// (docs/resources.md).\n#pragma once\n\n#include <cstdint>\n\n";
        all << "#include \"" << folder.filename().string() << "/" << IdsHeaderOf(strFile) << "\"\n";
    }
    for (const NameTable::Entry& e : g_names.Entries())
        headers[e.strGroup] += "constexpr int32_t " + e.strName + " = " + std::to_string(e.lId) + ";\n";
    std::error_code ec;
    std::filesystem::create_directories(folder / "ids" / "ui", ec);
    for (const std::string& strFile : dataFiles) {
        std::filesystem::path out = folder / IdsHeaderOf(strFile);
        if (!WriteIfChanged(out, headers[GroupOf(strFile)])) {
            strFailed = out.string();
            return false;
        }
    }
    strFailed = header.string();
    return WriteIfChanged(header, all.str());
}

std::string Html(const std::string& strCp1252)
{
    std::string strOut;
    for (char c : RyCp1252ToUtf8(strCp1252)) {
        if (c == '&')
            strOut += "&amp;";
        else if (c == '<')
            strOut += "&lt;";
        else if (c == '>')
            strOut += "&gt;";
        else
            strOut += c;
    }
    return strOut;
}

// "kMenuModelEditorPopup" -> "Model Editor Popup".
std::string MenuTitle(long lId)
{
    for (const NameTable::Entry& e : g_names.Entries()) {
        if (e.lId != lId || e.strName.compare(0, 5, "kMenu") != 0) continue;
        std::string strTitle;
        for (size_t i = 5; i < e.strName.size(); ++i) {
            char c = e.strName[i];
            if (i > 5 && std::isupper(static_cast<unsigned char>(c)) &&
                !std::isupper(static_cast<unsigned char>(e.strName[i - 1])))
                strTitle += ' ';
            strTitle += c;
        }
        return strTitle;
    }
    return "Menu " + std::to_string(lId);
}

// The help index: each window's menu, its commands with their keys and hints. Each menu and
// the first row of each command is the entry "h<id>" that help on that window or command opens.
bool WriteHelp(const char* pszPage, const Tables& tables, const std::map<long, std::string>& strings)
{
    std::set<long> entries;
    for (const auto& [lId, items] : tables.menus) entries.insert(lId);
    std::ostringstream out;
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>QZ Tarn Help</title>\n"
        << "<style>body{font-family:sans-serif;margin:2em;max-width:60em}td{padding:2px 1em 2px 0;"
           "vertical-align:top}h2{border-bottom:1px solid #ccc}.key{color:#555}</style>\n</head>\n<body>\n"
        << "<h1>QZ Tarn Help</h1>\n<p>The windows of the workbench, their menus and what each command does.</p>\n"
        << "<ul>\n";
    for (const auto& [lId, items] : tables.menus)
        out << "<li><a href=\"#h" << lId << "\">" << Html(MenuTitle(lId)) << "</a></li>\n";
    out << "</ul>\n";
    for (const auto& [lId, items] : tables.menus) {
        out << "<h2 id=\"h" << lId << "\">" << Html(MenuTitle(lId)) << "</h2>\n<table>\n";
        std::vector<std::string> path;
        for (const MenuItem& item : items) {
            std::string strText = item.strText, strKey;
            if (size_t iTab = strText.find('\t'); iTab != std::string::npos) {
                strKey = strText.substr(iTab + 1);
                strText.resize(iTab);
            }
            strText.erase(std::remove(strText.begin(), strText.end(), '&'), strText.end());
            path.resize(static_cast<size_t>(item.iDepth));
            if (item.lId == 0) {
                if (strText.empty()) continue;
                path.push_back(strText);
                continue;
            }
            std::string strMenu;
            for (const std::string& strPart : path) strMenu += strPart + " > ";
            std::string strHint;
            if (auto it = strings.find(item.lId); it != strings.end())
                strHint = it->second.substr(0, it->second.find('\n'));
            out << (entries.insert(item.lId).second ? "<tr id=\"h" + std::to_string(item.lId) + "\">" : "<tr>")
                << "<td>" << Html(strMenu) << "<b>" << Html(strText) << "</b></td><td class=\"key\">" << Html(strKey)
                << "</td><td>" << Html(strHint) << "</td></tr>\n";
        }
        out << "</table>\n";
    }
    out << "</body>\n</html>\n";
    std::ofstream file(pszPage, std::ios::binary);
    file << out.str();
    return static_cast<bool>(file);
}

std::string TableRef(bool fEmpty, const char* pszName, size_t n)
{
    return fEmpty ? "nullptr, 0" : std::string(pszName) + ", " + std::to_string(n);
}
} // namespace

int main(int argc, char** argv)
{
    std::string strEntry = RY_RES_ENTRY_NAME;
    const char* pszIds = nullptr;
    const char* pszHelp = nullptr;
    bool fPrompts = false;
    int iArg = 1;
    for (;;) {
        std::string strOption = iArg + 1 < argc ? argv[iArg] : "";
        if (strOption == "--prompts") {
            fPrompts = true;
            ++iArg;
            continue;
        }
        if (strOption == "--entry")
            strEntry = argv[iArg + 1];
        else if (strOption == "--ids")
            pszIds = argv[iArg + 1];
        else if (strOption == "--help")
            pszHelp = argv[iArg + 1];
        else if (strOption == "--images")
            g_strDrawnImages = argv[iArg + 1];
        else
            break;
        iArg += 2;
    }
    if (argc - iArg < 2) {
        std::cerr << "usage: ryrc [--entry <function name>] [--ids <header>] [--images <folder>] [--help <page>] "
                     "[--prompts] <output.cpp> <data files...>\n";
        return 2;
    }
    const char* pszOutput = argv[iArg++];
    std::map<long, std::string> strings;
    Tables tables;
    std::vector<std::string> dataFiles(argv + iArg, argv + argc);
    for (const std::string& strFile : dataFiles) {
        if (std::filesystem::path(strFile).extension() == ".rys")
            ScriptReader(strFile, tables).Read();
        else
            ReadStrings(strFile, strings);
    }
    CheckReferences(tables);
    if (fPrompts) CheckPrompts(tables, strings);
    if (g_iErrors) return 1;
    std::string strFailed;
    if (pszIds && !WriteIds(pszIds, dataFiles, strFailed)) {
        std::cerr << strFailed << ": error: cannot write\n";
        return 1;
    }

    if (pszHelp && !WriteHelp(pszHelp, tables, strings)) {
        std::cerr << pszHelp << ": error: cannot write\n";
        return 1;
    }

    std::ostringstream out;
    out << "// Generated by ryrc from the resource data files; do not edit.\n"
        << "#include \"platform/ryutil/ryresmodule.h\"\n\nnamespace {\n";
    if (!strings.empty()) {
        out << "const RyResString kStrings[] = {\n";
        for (const auto& [lId, strText] : strings) out << "    {" << lId << ", " << CLiteral(strText) << "},\n";
        out << "};\n";
    }
    WriteTables(out, tables);
    out << "const RyResModule kModule = {3, \"ryres\", " << TableRef(strings.empty(), "kStrings", strings.size())
        << ", " << TableRef(tables.dialogs.empty(), "kDialogs", tables.dialogs.size()) << ", "
        << TableRef(tables.menus.empty(), "kMenus", tables.menus.size()) << ", "
        << TableRef(tables.accels.empty(), "kAccels", tables.accels.size()) << ", "
        << TableRef(tables.toolBars.empty(), "kToolBars", tables.toolBars.size()) << ", "
        << TableRef(tables.images.empty(), "kImages", tables.images.size()) << ", "
        << TableRef(tables.grids.empty(), "kNamed", tables.grids.size()) << "};\n}\n\n"
        << "extern \"C\" __attribute__((visibility(\"default\"))) const RyResModule* " << strEntry
        << "() { return &kModule; }\n";
    std::ofstream file(pszOutput, std::ios::binary);
    file << out.str();
    return file ? 0 : 1;
}
