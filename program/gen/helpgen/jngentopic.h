// The help topic generator base: what the topic generators share (a topic's title and
// keywords, style keys and references found in topic text, the names of topics in generated
// files), and the choice of the topic type, the set of paragraph styles, of a generation run.
#pragma once

#include "program/gen/base/jngnr.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <string>
#include <vector>

class JnLargeProperty;
class JnObj;
class JnTopicStyle;
class JnTopicType;
class JnVerb;

// Chooses the topic type of a help generation run: the build option "HelpText"/"TopicStyle"
// when "HelpText"/"Default" is set and names a type, else the one type of the open model's
// group model, else the user's choice in "Select Topic Type". Nonzero when one was chosen.
int fChooseTopicType();
// The type the last choice chose; null when none.
JnTopicType* pkGetChosenTopicType();
// Character 8 stands for a blank in topic type, style and diagram type texts: in place,
// answering the text.
char* pszDecodeBlanks(char* pszText);
char* pszEncodeBlanks(char* pszText);
// The same on a copy; a null text gives "".
std::string DecodeBlanks(const char* psz);
std::string EncodeBlanks(std::string str);
// The topic types of the group model of the alias, sorted by name.
std::vector<JnTopicType*> TopicTypesOfGroupModel(int iAlias);

class JnGenTopic : public JnGnr {
public:
    JnGenTopic(JnLargeProperty* pTopicText, JnObj* pTopic, JnTopicType* pType);
    ~JnGenTopic() override;

    JnVerb* pkGetFileNameVerb() override;
    JnVerb* pkGetImplNameVerb() override;
    // Without a type of its own the generator takes the run's chosen type; none fails.
    int Prepare() override;

    // ---- the topic generators' own operations ----
    // Opens the output file and writes the document; the base writes nothing.
    virtual int fWriteTopicFile() { return 0; }
    virtual void WriteTopicText(JnLargeProperty*, char*, JnContainer<JnObj>*) {}
    virtual void WriteDocument() {}
    virtual void WriteTopicBody(JnObj*, JnContainer<JnObj>*) {}
    // An object's narrative, each CR LF as one line end.
    virtual void WriteNarrative(JnObj* pObj);
    virtual void WriteReference(JnContainer<JnObj>*, JnObj*, int /*fName*/, int /*fNarrative*/, int /*fEmbed*/,
                                int /*fJump*/, int /*iStyle*/)
    {
    }
    virtual void ApplyStyle(JnTopicStyle*, int /*iStyle*/) {}
    virtual void WriteNameClose(JnObj*) {}
    virtual void WriteJump(JnObj*) {}
    virtual void WriteEmbedded(JnObj*, JnContainer<JnObj>*) {}
    virtual void WriteParagraphBreak() {}

    // Loads the topic; a title that is not empty and the keywords are kept. Whether it loaded.
    int fLoadTitle();
    // With a topic type: the title loaded, then the file written. Whether the file was
    // written.
    int WriteTopic();
    // Closes the output; whether the file is on disk (not when the close failed or the run
    // was cancelled).
    int fCloseTopicFile();
    // The style whose key begins the text, the first in the type's list; its place in the list
    // (from 1) in *piStyle. Null when none matches.
    JnTopicStyle* pkFindStyle(const char* pszText, int* piStyle);
    // A stored reference resolved against the large property; null when unresolved.
    JnObj* pkFindReference(JnLargeProperty* pProp, const char* pszStored);
    // At a reference (a marker and "<"): writes it through WriteReference, or logs E-TPC-1031
    // when it does not resolve, and answers the position after its closing marker. Without a
    // ">" the text goes on after the "<".
    const char* pszWriteReferenceAt(const char* p, JnLargeProperty* pProp, JnContainer<JnObj>* pTopics, int iStyle);
    // The object's implementation name, else "S" and its surrogate in base 36.
    const char* pszGetTopicName(JnObj* pObj, char* pszBuf);

    static int fIsNameMarker(char c) { return c == '@'; }
    static int fIsNarrativeMarker(char c) { return c == '$'; }
    static int fIsEmbedMarker(char c) { return c == '#'; }
    static int fIsJumpMarker(char c) { return c == '^'; }

    JnTopicType* pkGetTopicType() const { return m_pType; }
    const char* pszGetTitle() const { return m_szTitle; }
    const RyString& rkGetKeywords() const { return m_strKeywords; }

protected:
    JnObj* m_pTopic;
    char m_szTitle[kNameBufLen] = {};
    RyString m_strKeywords;
    JnLargeProperty* m_pTopicText;
    JnTopicType* m_pType;
    JnTopicStyle* m_pCurrentStyle = nullptr;
    // The topics whose output the run writes.
    JnContainer<JnObj> m_topics;
};
