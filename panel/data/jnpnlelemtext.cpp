// Widget texts of panel elements (window text with type format, edit mask, colours and
// button pictures) and the designer's facts derived from an element's model field: the
// sample text of a data control and the value limit of list controls.
#include "panel/data/jnpnlelemgen.h"

#include "panel/data/jnnamedcolour.h"
#include "panel/data/jnpanel.h"

#include "repository/genobj/jngenfld.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/panellib.h"

#include "platform/ryutil/ryprofile.h"
#include "tables/rypnpids.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
std::unique_ptr<JnGenFld> GenFldOf(JnObj* pField)
{
    // A null field gives a null result, which the callers take to mean that there is nothing to
    // format. Otherwise the caller owns the new JnGenFld.
    if (!pField) return nullptr;
    return std::make_unique<JnGenFld>(pField, nullptr, pField->pkGetObjType() == pk_TYPE_Attribute, 1);
}

// A setting of the regional settings, cut to iMax characters.
std::string Regional(const char* pszKey, const char* pszDefault, int iMax)
{
    char sz[256] = {};
    RyGetProfileString(RyGetSystemProfileFile(), "INTL", pszKey, pszDefault, sz, sizeof sz);
    std::string s = sz;
    if (static_cast<int>(s.size()) > iMax) s.resize(static_cast<size_t>(iMax));
    return s;
}

// The number of "#" or "0" in the mask from i up to the next "." or the end.
int DigitsAfter(const std::string& strMask, size_t i)
{
    int n = 0;
    for (; i < strMask.size() && strMask[i] != '.'; ++i)
        if (strMask[i] == '0' || strMask[i] == '#') ++n;
    return n;
}
} // namespace

void GetColorFromString(const RyString& strName, unsigned long& ulColor)
{
    // ulColor is written only when the name is known and marked for edit masks, so callers must
    // give it a value beforehand. Red goes into the low byte: 255, 128, 0 gives 0x0080FF.
    const JnNamedColour* p = pkFindNamedColour(strName.c_str());
    if (p && p->fInEditMask)
        ulColor = static_cast<unsigned long>(p->r) | (static_cast<unsigned long>(p->g) << 8) |
                  (static_cast<unsigned long>(p->b) << 16);
}

void JnGenPnlElem::GetColorFromMask(unsigned long& ulColor)
{
    RyString strMask;
    pszGetEditMask(strMask);
    const std::string& s = strMask.str();
    const size_t iOpen = s.find('[');
    // A bracket counts only when it stands before the first ';'. Without a ';' find returns npos,
    // the largest size_t, so the comparison is false and the search goes on.
    if (iOpen == std::string::npos || s.find(';') < iOpen) return;
    const size_t iClose = s.find(']', iOpen);
    if (iClose == std::string::npos) return;
    GetColorFromString(RyString(s.substr(iOpen + 1, iClose - iOpen - 1)), ulColor);
}

const char* JnGenPnlElem::pszGetWidgetsColor(RyString& str, int iPropId)
{
    // Undoes the packing of GetColorFromString: 0x0080FF becomes "[255,128,0]". A view without the
    // colour gives empty brackets.
    const LONG l = dwGetColor(iPropId);
    if (l == -1)
        str = "[]";
    else
        str.Format("[%d,%d,%d]", static_cast<int>(l & 0xFF), static_cast<int>((l >> 8) & 0xFF),
                   static_cast<int>((l >> 16) & 0xFF));
    return str.c_str();
}

const char* JnGenPnlElem::pszGetWidgetsTypeFormat(RyString& str, JnGenFld* pFld)
{
    if (!pFld) return str.c_str();
    // The two letters follow a percent sign; types without a case keep "%ss", and 'L' gives "%nM".
    // pszGetWidgetsEditMask later looks at the first letter and may change it.
    char c1 = 's', c2 = 's';
    switch (pFld->eGetFieldPCType()) {
    case 'L': c1 = 'n', c2 = 'M'; break;
    case 'a': c1 = 'd', c2 = 'd'; break;
    case 'b':
    case 'd':
    case 'e':
    case 'i':
    case 'l':
    case 's': c1 = 'n', c2 = 'd'; break;
    case 'p': c1 = 'a', c2 = 's'; break;
    case 'z': c1 = 't', c2 = 't'; break;
    default: break;
    }
    str.Format("%%%c%c", c1, c2);
    return str.c_str();
}

const char* JnGenPnlElem::pszGetWidgetsEditMask(RyString& strMask, RyString& strTypeFormat, const char* pszPicture,
                                                JnGenFld* pFld, int fDigitX)
{
    if (!pFld) return strMask.c_str();
    RyString strRead;
    pszGetEditMask(strRead);
    const std::string strEdit = strRead.str();
    const int iDec = std::max(pFld->iGetDecimalsLength(), 0);
    // The length is taken to include the decimals, so 9 with 2 decimals leaves 7 integer digits.
    // Negative results are raised to 0.
    const int iInt = std::max(pFld->iGetLength() - iDec, 0);
    const std::string strPicture = pszPicture ? pszPicture : "";
    const int eType = pFld->eGetFieldType();
    if (eType == FLD_CHARACTER) {
        if (strEdit.empty()) {
            // A picture that starts with a digit would run into the count before it, so an "x"
            // goes in between: length 20 and picture "5A" give "20x5A", not "205A". A varying
            // field gets no count. The cast matters because isdigit is undefined for negative char
            // values.
            const bool fDigit =
                fDigitX && !strPicture.empty() && std::isdigit(static_cast<unsigned char>(strPicture[0]));
            if (pFld->fIsVarying())
                strMask = (fDigit ? "x" : "") + strPicture;
            else
                strMask = std::to_string(std::min(iInt, 256)) + (fDigit ? "x" : "") + strPicture;
        } else {
            strMask = strEdit;
            std::string& tf = strTypeFormat.str();
            // An edit mask on a character field changes the first format letter from 's' to 'm',
            // so "%ss" becomes "%ms". strTypeFormat must therefore be filled before this call and
            // joined to the mask after it.
            if (tf.size() > 1 && tf[1] == 's') tf[1] = 'm';
        }
        return strMask.c_str();
    }
    if (eType != FLD_NUMERIC) {
        strMask = strEdit;
        return strMask.c_str();
    }
    if (strEdit.empty()) {
        // Seven integer digits and two decimals give "######0.00". With no integer digits the mask
        // starts at the decimal point.
        std::string s = iInt > 0 ? std::string(static_cast<size_t>(iInt - 1), '#') + "0" : "";
        if (iDec > 0) s += "." + std::string(static_cast<size_t>(iDec), '0');
        strMask = s;
        return strMask.c_str();
    }
    if (strEdit.find('*') == std::string::npos) {
        strMask = strEdit;
        return strMask.c_str();
    }
    // A "*" fills the part it stands in with "#" up to the field's digits, grouped by
    // commas in the integer part when the mask asks for them.
    bool fCommas = strEdit.find("*,") != std::string::npos;
    bool fDecimal = false;
    bool fSkip = false;
    std::string out;
    for (size_t i = 0; i < strEdit.size(); ++i) {
        const char c = strEdit[i];
        // Drops the character after the star, the mask's own comma, since the grouping has already
        // put one in its place.
        if (fSkip) {
            fSkip = false;
            continue;
        }
        if (c == '.') {
            fDecimal = true;
            out += c;
        } else if (c == ';') {
            // The section after a ';' starts with its integer part again.
            fDecimal = false;
            out += c;
        } else if (c == '*') {
            int n = 0;
            // Zeros directly before the star count as places already filled, as do the digits
            // after it: "0.00*" with 4 decimals has 2, so two "#" are added and "0.00##" results.
            for (size_t j = i; j > 1 && strEdit[j - 1] == '0'; --j) ++n;
            n += DigitsAfter(strEdit, i + 1);
            const int k = (fDecimal ? iDec : iInt) - n;
            if (k <= 0) {
                out += '#';
            } else if (fCommas && !fDecimal) {
                // The digits are put in front, right to left, and j counts those in the current
                // group. For "*,##0" and 7 digits, 3 follow the star, so 4 are missing. As 3 is a
                // full group a comma goes in first, then "###", a comma and "#", which gives
                // "#,###,". The mask's comma is skipped and "##0" follows: "#,###,##0".
                bool fInserted = false;
                int j = n % 3;
                if (j == 0 && n != 0) {
                    out.insert(out.begin(), ',');
                    fInserted = true;
                }
                for (int t = 0; t < k; ++t) {
                    if (j == 3) {
                        out.insert(out.begin(), ',');
                        j = 0;
                        fInserted = true;
                    }
                    out.insert(out.begin(), '#');
                    ++j;
                }
                if (fInserted) {
                    fSkip = true;
                    fCommas = false;
                }
            } else {
                out.append(static_cast<size_t>(k), '#');
            }
        } else {
            out += c;
        }
    }
    strMask = out;
    return strMask.c_str();
}

const char* JnGenPnlElem::pszGetButtonText(RyString& str)
{
    RyString strText;
    pszGetString(strText, kPropText);
    if (fGetFlag(kPropTabButtonSet)) {
        str = strText;
        return str.c_str();
    }
    // An alignment that reads as -1 is written as 4: the values 0, -1 and 1 give "041;".
    auto alignment = [this](int iPropId) {
        const LONG l = lGetEnumProp(iPropId);
        return l == -1 ? 4L : static_cast<long>(l);
    };
    RyString s;
    s.Format("%ld%ld%ld;", alignment(292), alignment(293), alignment(294));
    std::string out = s.str();
    const LONG lColour = dwGetColor(kPropTextColour);
    if (lColour != -1) {
        s.Format("[%d, %d, %d]", static_cast<int>(lColour & 0xFF), static_cast<int>((lColour >> 8) & 0xFF),
                 static_cast<int>((lColour >> 16) & 0xFF));
        out += s.str();
    }
    if (strText.str().rfind('^', 0) == 0) out += ' ';
    out += strText.str() + ";";
    RyString strFirst, strSecond;
    // The returned pointers are kept just to test for null; the names go into strFirst and
    // strSecond. A null for the second picture counts only when the first one has a name.
    const char* pszFirst = pszGetWidgetsFileName(strFirst, kPropElementName);
    out += strFirst.str() + ";";
    const char* pszSecond = pszGetWidgetsFileName(strSecond, kPropSecondImage);
    out += strSecond.str();
    str = out;
    // A missing picture makes the text count as a missing resource file; the text is
    // built all the same.
    if (!pszFirst || (!strFirst.IsEmpty() && !pszSecond)) return nullptr;
    return str.c_str();
}

const char* JnGenPnlElem::pszGetWindowText(RyString& str, int fDigitX)
{
    // Several cases below return str untouched, so its earlier content would pass for the window
    // text. For a button the result can be null even though str has been filled.
    if (!m_pElem) return str.c_str();
    if (m_eCtrlType == CT_BUTTON) return pszGetButtonText(str);
    if (m_eCtrlType == CT_GRID || m_eCtrlType == CT_SITE) return str.c_str();
    RyString strText;
    pszGetString(strText, kPropText);
    if (m_eType == 2) {
        str = strText;
        return str.c_str();
    }
    RyString strColour;
    switch (m_eCtrlType) {
    case CT_EDIT: {
        if (lReadOf(m_pElem, kPropMultiLine, 0) != 0) break;
        std::unique_ptr<JnGenFld> pFld = GenFldOf(m_pField);
        if (!pFld) break;
        RyString strFormat, strMask;
        pszGetWidgetsTypeFormat(strFormat, pFld.get());
        pszGetWidgetsEditMask(strMask, strFormat, strText.c_str(), pFld.get(), fDigitX);
        std::string out = strFormat.str() + strMask.str();
        // A mask with a complete pair of brackets already carries its colour; the element's text
        // colour is added just when there is none.
        const size_t iOpen = strMask.str().find('[');
        if (iOpen == std::string::npos || strMask.str().find(']', iOpen) == std::string::npos)
            out += pszGetWidgetsColor(strColour, kPropTextColour);
        str = out;
        break;
    }
    case CT_STATIC: {
        RyString strBack;
        pszGetWidgetsColor(strColour, kPropTextColour);
        pszGetWidgetsColor(strBack, kPropBackgroundColour);
        if (lGetEnumProp(kPropDataKind) == 3) pszGetFileName(strText, kPropElementName);
        str = strColour.str() + ";" + strBack.str() + ";" + strText.str();
        break;
    }
    case CT_LISTBOX:
    case CT_COMBOBOX: {
        if (fIsValueMapped()) {
            str = pszGetWidgetsColor(strColour, kPropTextColour);
            break;
        }
        std::unique_ptr<JnGenFld> pFld = GenFldOf(m_pField);
        if (!pFld) break;
        RyString strFormat, strMask;
        pszGetWidgetsTypeFormat(strFormat, pFld.get());
        pszGetWidgetsEditMask(strMask, strFormat, strText.c_str(), pFld.get(), 0);
        str = strFormat.str() + strMask.str() + pszGetWidgetsColor(strColour, kPropTextColour);
        break;
    }
    case CT_RADIO:
    case CT_CHECKBOX: str = std::string(pszGetWidgetsColor(strColour, kPropTextColour)) + strText.str(); break;
    default: break;
    }
    return str.c_str();
}

// ---- Facts of the designer

int JnPnlElem::SetDataControlDisplayString(RyString& strText)
{
    RyGenCppPnlElem view(0, this);
    JnObj* pField = view.pobjGetField();
    if (!pField) return 0;
    JnGenFld fld(pField, nullptr, pField->pkGetObjType() == pk_TYPE_Attribute, 1);
    constexpr size_t kMaxWalk = 200;
    RyString strMask;
    // Numeric samples and masked character samples are appended to the text passed in, while date
    // and time samples replace it. A result of 0 leaves strText unchanged, since out is stored
    // just before returning 1.
    std::string out = strText.str();
    switch (fld.eGetFieldPCType()) {
    case 'L':
    case 'b':
    case 'd':
    case 'e':
    case 'f':
    case 'i':
    case 'l':
    case 's': {
        view.pszGetEditMask(strMask);
        const std::string& m = strMask.str();
        if (m.empty()) {
            // Length 7 with 2 decimals gives "99999", the regional decimal sign and "99". The
            // clamp limits the integer part to 200 digits.
            const int iDec = std::max(fld.iGetDecimalsLength(), 0);
            const int iInt = std::clamp(fld.iGetLength() - iDec, 0, 200);
            out.append(static_cast<size_t>(iInt), '9');
            if (iDec > 0) {
                out += Regional("sDecimal", ".", 1);
                out.append(static_cast<size_t>(iDec), '9');
            }
        } else {
            // The part before the first ';' is copied with digit places shown as 9: "#,##0.00;-#"
            // gives "9,999.99". A backslash is dropped and the next character taken literally; the
            // index test keeps a trailing backslash from reading past the end.
            for (size_t i = 0; i < m.size() && i < kMaxWalk; ++i) {
                const char c = m[i];
                if (c == ';') break;
                if (c == '\\') {
                    if (++i < m.size() && i < kMaxWalk) out += m[i];
                } else
                    out += (c == '#' || c == '0') ? '9' : c;
            }
        }
        break;
    }
    case 'a': out = Regional("sShortDate", "dd/mm/yy", 15); break;
    case 'c': {
        view.pszGetEditMask(strMask);
        const std::string& m = strMask.str();
        if (m.empty()) return 0;
        // Here ';' is an ordinary character, and '@' shows as X: "##-@@" gives "99-XX".
        for (size_t i = 0; i < m.size() && i < kMaxWalk; ++i) {
            const char c = m[i];
            if (c == '\\') {
                if (++i < m.size() && i < kMaxWalk) out += m[i];
            } else
                out += c == '#' ? '9' : c == '@' ? 'X' : c;
        }
        break;
    }
    case 'p': out = Regional("sShortDate", "dd/mm/yy", 31) + " " + Regional("sTimeFormat", "hh:mm:ss", 15); break;
    case 'z': out = Regional("sTimeFormat", "hh:mm:ss", 15); break;
    default: return 0;
    }
    strText = out;
    return 1;
}

void JnPnlElem::TestListControlsValuesLimit()
{
    constexpr int kMaxValues = 128;
    // Walks down by type: a 3 asks its 23 children, a 23 its 37 children, and a 37 checks itself.
    // Called on another type it does nothing.
    switch (m_eType) {
    case 3:
        for (JnPnlElem* p : m_children)
            if (p->eGetType() == 23) p->TestListControlsValuesLimit();
        break;
    case 23:
        for (JnPnlElem* p : m_children)
            if (p->eGetType() == 37) p->TestListControlsValuesLimit();
        break;
    case 37: {
        std::unique_ptr<JnStoreValue> pStyle = ReadValue(kPropListStyle);
        const LONG lStyle = pStyle ? pStyle->lGetValue() : -1;
        // Styles 0 and 1 are the ones ClassOf shows as list and combo; a missing style reads as -1
        // and is not tested. 128 elements pass, 129 are reported.
        if ((lStyle == 0 || lStyle == 1) && iGetNumberOfElements() > kMaxValues)
            if (pkRepoCallbacks()) pkRepoCallbacks()->ErrorLog(kMsgPnlListValuesLimit, Name(PN_PATH).c_str());
        break;
    }
    default: break;
    }
}
