// The reader of custom control property texts.
#include "panel/win/ryvbxparser.h"

#include <cctype>

namespace {

bool fIsNameChar(char c)
{
    // std::isalnum is only defined for values of unsigned char and EOF, so a negative char has to
    // be converted first.
    const unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_';
}

bool fIsSpace(char c) { return c != '\0' && std::isspace(static_cast<unsigned char>(c)); }

// States: between items, in a name, after a name, after "=", in a quoted value, in a plain
// value, after a quote inside a quoted value.
enum : int { kBetween = -1, kName = 0, kAfterName = 1, kAfterEquals = 2, kQuoted = 3, kPlain = 4, kAfterQuote = 5 };

} // namespace

void RyVBXPropertyParser::DropItem()
{
    ResetToken();
    m_strName.Empty();
    m_pPending.reset();
}

// Whether a pair is pending decides what the token is. In width = 12 the first token finds none
// and becomes m_strName; the second fills the pending pair, which moves into m_pairs.
void RyVBXPropertyParser::FlushToken(const RyString& strToken)
{
    if (m_pPending) {
        m_pPending->strValue = strToken;
        m_pairs.push_back(std::move(*m_pPending));
        m_pPending.reset();
        m_strName.Empty();
    } else {
        m_strName = strToken;
    }
}

int RyVBXPropertyParser::HandleChar(char c, int iState)
{
    // The first character of a new text throws away the pairs and any half-read item of the parse
    // before, so one parser can read several texts.
    if (iState == kBetween && iGetPos() == 0) {
        m_pairs.clear();
        DropItem();
    }
    switch (iState) {
    case kBetween:
        if (fIsNameChar(c)) {
            StartToken();
            return kName;
        }
        return kBetween;
    case kName:
        if (c == '=') {
            EndToken();
            return kAfterEquals;
        }
        if (fIsSpace(c)) {
            EndToken();
            return kAfterName;
        }
        if (fIsNameChar(c)) return kName;
        DropItem();
        return kBetween;
    case kAfterName:
        if (c == '=') return kAfterEquals;
        if (fIsSpace(c)) return kAfterName;
        DropItem();
        return kBetween;
    case kAfterEquals:
        if (c == '"') {
            // The pair must exist before the value's token ends, since FlushToken would otherwise
            // take the value for a name.
            m_pPending = std::make_unique<RyVBXPropertyPair>(RyVBXPropertyPair{m_strName, RyString()});
            StartToken();
            SkipThisCharacter();
            return kQuoted;
        }
        if (fIsSpace(c)) return kAfterEquals;
        if (fIsNameChar(c)) {
            m_pPending = std::make_unique<RyVBXPropertyPair>(RyVBXPropertyPair{m_strName, RyString()});
            StartToken();
            return kPlain;
        }
        DropItem();
        return kBetween;
    case kQuoted:
        if (c == '"') {
            SkipThisCharacter();
            return kAfterQuote;
        }
        if (c != '\0') return kQuoted;
        // The text ended inside the quotes, so the unfinished item is dropped and not appended.
        DropItem();
        return kBetween;
    case kPlain:
        if (fIsNameChar(c)) return kPlain;
        EndToken();
        return kBetween;
    case kAfterQuote:
        // The first of two quotes was skipped and this one is kept in the token, so "a""b" gives
        // a"b.
        if (c == '"') return kQuoted;
        EndToken();
        return kBetween;
    default: DropItem(); return kBetween;
    }
}
