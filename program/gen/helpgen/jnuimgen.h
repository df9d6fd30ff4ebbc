// The UIM help generator: host help as a UIM panel group source, one help module per topic
// (its title, index search entries and synonyms from its keywords, the topics it references
// as sub-topics, its text with the topic markup turned into UIM tags and symbols, links to
// other topics), for one help topic or for the help of a display file and its elements.
#pragma once

#include "program/gen/base/jngendriver.h"
#include "program/gen/helpgen/jngentopic.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <string>
#include <unordered_set>
#include <vector>

class JnGenObj;

class JnUIMGenerator : public JnGenTopic {
public:
    // Output lines are sorted by these keys once written.
    enum : int32_t { kKeyHeader = 1000, kKeyGroup = 2000, kKeySynonyms = 4000, kKeyModules = 5000, kKeyEnd = 9000 };
    // The writer's margin; a line may pass it by an escape or "&CONT.".
    static constexpr int kMargin = 74;
    static constexpr int kModuleNameLen = 10;
    static constexpr int kMaxRoots = 50;
    static constexpr size_t kMaxLinkText = 60;

    JnUIMGenerator(JnLargeProperty* pTopicText, JnObj* pTopic, JnTopicType* pType);
    ~JnUIMGenerator() override;

    // In panel-group mode the name the topic's generation object gives the panel object.
    char* pszGetFileName() override;
    void WriteCommentPrefix() override;
    void WriteRuleLine() override;
    int Prepare() override;
    // The topic's panel group; 0 without a topic type or when the file cannot be opened.
    int Generate() override;
    // The panel group of a display file: a help module for the help topic of each device
    // object's panel, then for its elements' topics and the topics those reference. The
    // file is named for pPanel. 0 without a topic type or when the file cannot be opened.
    int fGeneratePanelGroup(JnObj* pPanel, JnContainer<JnGenObj>* pGenObjects);
    // The file name the panel group for the function takes (pszGetFileName's rule).
    std::string PanelGroupFileName(JnObj* pPanel);

    int fWriteTopicFile() override;
    void WriteTopicText(JnLargeProperty* pProp, char* pszText, JnContainer<JnObj>* pTopics) override;
    void WriteDocument() override;
    void WriteTopicBody(JnObj* pTopic, JnContainer<JnObj>* pTopics) override;
    void WriteReference(JnContainer<JnObj>* pTopics, JnObj* pObj, int fName, int fNarrative, int fEmbed, int fJump,
                        int iStyle) override;
    void ApplyStyle(JnTopicStyle* pStyle, int iStyle) override;
    void WriteJump(JnObj* pObj) override;
    void WriteEmbedded(JnObj* pObj, JnContainer<JnObj>* pTopics) override;
    void WriteParagraphBreak() override;

    // The help topic of a panel (its root element's), null when none.
    static JnObj* pobjPanelHelpTopic(JnObj* pPanel);
    // The distinct help topics of a panel's controls, then of its events.
    static std::vector<JnObj*> PanelElementTopics(JnObj* pPanel);

private:
    void WriteModule(JnObj* pTopic);
    void WriteIndexEntries(JnObj* pTopic, const std::vector<std::string>& keywords);
    void WriteSynonyms(const std::vector<std::string>& keywords);
    void WriteSubTopics(JnObj* pTopic);
    // The help modules of the topic list, including topics added while it is walked.
    void WriteListedModules();
    void AddElementTopics(JnObj* pPanel);
    // The text as written, without line ends of its own.
    void WriteRaw(const std::string& str);
    void NewLine();
    // Starts a piece at column 0.
    void StartLine();
    // The escaping character writer: the character at p (both bytes of a double-byte one);
    // pEnd ends the text it is taken from. How many bytes it took.
    int WriteEscaped(const char* p, const char* pEnd);
    void WriteWithEscape(const char* p, const char* pEnd, int nBytes);
    void WriteEscapedText(const std::string& str);
    void WriteCurrentPostambleLine();

    RyString m_strPendingEnd;
    JnContainer<JnObj> m_panelTopics;
    JnObj* m_pPanel = nullptr;
    int m_fPanelGroup = 0;
    char m_szFileName[260] = {};
    RyString m_strLinkText;
    int m_fInGroup = 0;
    // The topics whose modules are written.
    std::unordered_set<JnObj*> m_written;
    // The margin the character writer measures against.
    int m_iMargin = kMargin;
};

// The UIM generator as the generation driver runs it for a display file's help.
class JnUIMPanelGroupStep : public JnPanelGroupStep {
public:
    explicit JnUIMPanelGroupStep(JnObj* pTopic);
    void ChooseTopicType() override;
    // pDevices: the JnContainer<JnGenObj> of the function's device objects.
    int fGeneratePanelGroup(JnObj* pFunction, void* pDevices) override;
    std::string PanelGroupFile(JnObj* pFunction) override;
    int iGetErrorCount() override { return m_gen.iGetErrorCount(); }

private:
    JnUIMGenerator m_gen;
};

// Whether the topic's texts load, and whether it has a topic text at all.
int fLoadPanelHelpTopic(JnObj* pTopic, int& fHasText);
