// The generation object of a help topic: its text (body, title and keywords) loaded from and
// stored into the topic large property, its stored references turned into full names, and the
// topic flattened into plain text with the topics it embeds.
//
// Body text markup: an object reference is a marker ("@" name, "^" jump, "$" narrative, "#"
// embed), "<", the reference, ">" and one more character (normally the marker again). Stored, a
// reference is the surrogate in signed decimal, a vertical tab and the type id; edited, it is
// the object's full name.
#pragma once

#include "repository/genobj/jngenobj.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <string>
#include <vector>

class JnLargeProperty;
class JnObj;
class JnQrySto;

// The properties of a topic's text set.
enum : int { kTopicBodyProp = 1, kTopicTitleProp = 2, kTopicKeywordsProp = 3 };
// Ends each keyword of the keywords text.
inline constexpr char kTopicKeywordEnd = '\v';

// Whether the character marks an object reference.
bool fIsTopicMarker(char c);

// A stored reference ("%ld\v%d") resolved against the large property it was read from: its
// surrogate mapped through the property's alias table and shifted by its surrogate shift, then
// the object of that surrogate in the type of that id. Null when unresolved.
JnObj* pkResolveStoredReference(JnLargeProperty* pProp, const char* pszStored);

class JnGenTpc : public JnGenObj {
public:
    JnGenTpc(JnObj* pTopic, JnQrySto* pStore);
    ~JnGenTpc() override;

    // Empties the texts and loads them; 0 without a topic property, when the set cannot be read
    // (E-DGM-1275) or its body text is empty. A blank title is reported and still loads.
    int fLoadTopic();
    // Stores the texts, the body's full names turned back into stored references; 0 when the
    // topic has no topic property or a step failed.
    int fSaveTopic();
    // The body text with every stored reference that resolves in edited form; each object
    // resolved is appended to pFound when given. Empty without a topic property.
    RyString& ResolveReferences(RyString& rOut, JnContainer<JnObj>* pFound);
    // The topic flattened into plain text, with the topics it embeds and references.
    const RyString& pszBuildText();
    // A stored reference resolved against the topic's own property; null when unresolved.
    JnObj* pkFindReference(const char* pszStored);
    // The name a reader sees for a name reference: of a topic, the object its name triple
    // (TpcNameNme) names, else the topic; of that object its qualifier's name when it is
    // named by its qualifier, else its own name (never the type's name before it).
    static std::string sReferenceName(JnObj* pObj);

    RyString& rGetBodyText() { return m_strBody; }
    RyString& rGetTitle() { return m_strTitle; }
    RyString& rGetKeywords() { return m_strKeywords; }

private:
    // The real object, or else the base real object of the query object.
    JnObj* pobjGetTopic();
    JnLargeProperty* pkGetTopicProp();
    // Appends a text to the built text, CR LF as one newline and apostrophes doubled.
    void AppendQuoted(const char* psz);
    // Appends the text flattened to the built text; embedded topics enter the list.
    void FlattenText(const char* pszText, JnLargeProperty* pProp, std::vector<JnObj*>& embedded);
    void Embed(JnObj* pTopic, std::vector<JnObj*>& embedded);

    RyString m_strBody;
    RyString m_strTitle;
    RyString m_strKeywords;
    RyString m_strBuilt;
};

// The body text with each edited reference (a full name) in stored form: each name is looked
// for among the candidates, from the position of the last match to the end, then from the
// start (a match of a name reference leaves the position on it, for the jump that follows),
// else resolved by name. A found object is referenced; a name that does not resolve, and a
// reference without ">", stays as it is.
RyString TopicTextToStored(const char* pszEdited, const std::vector<JnObj*>& candidates);
