// The RTF help generator: one RTF topic file for a topic and for each topic it references,
// directly or not (title, keyword and context string footnotes, the run's paragraph styles,
// hot spots and hidden jump targets), and one help project (".HPJ") listing the topic files
// and mapping each context string to a number. The help compiler is not run.
#pragma once

#include "program/gen/helpgen/jngentopic.h"

#include "platform/ryutil/rystring.h"

#include <string>
#include <vector>

class JnRTFGenerator : public JnGenTopic {
public:
    JnRTFGenerator(JnLargeProperty* pTopicText, JnObj* pTopic, JnTopicType* pType);
    ~JnRTFGenerator() override;

    // Bytes of 128 and more as "\'" and two hexadecimal digits, while the filter is on.
    void FilterText(RyString& text) override;
    // The topic files and the project; 0 without a topic type.
    int Generate() override;
    int fWriteTopicFile() override;
    void WriteTopicText(JnLargeProperty* pProp, char* pszText, JnContainer<JnObj>* pTopics) override;
    void WriteDocument() override;
    void WriteTopicBody(JnObj* pTopic, JnContainer<JnObj>* pTopics) override;
    void WriteNarrative(JnObj* pObj) override;
    void WriteReference(JnContainer<JnObj>* pTopics, JnObj* pObj, int fName, int fNarrative, int fEmbed, int fJump,
                        int iStyle) override;
    void ApplyStyle(JnTopicStyle* pStyle, int iStyle) override;
    void WriteNameClose(JnObj* pObj) override;
    void WriteJump(JnObj* pObj) override;
    void WriteEmbedded(JnObj* pObj, JnContainer<JnObj>* pTopics) override;
    void WriteParagraphBreak() override;

    // The file name (no folder, no extension) of the topic's file.
    std::string sGetBaseName();

private:
    void WriteProject(const std::vector<std::string>& files);
    // The current style's postamble, as a blank and the text, when it has one.
    void WritePostamble();
    // The context string of a topic: its name, else "S" and its surrogate in hexadecimal.
    std::string sContext(JnObj* pTopic);

    int m_fTextFilter = 1;
    int m_fParagraphEnded = 0;
};

// The topic's generator by its implementation language: RTF for "RTF" or none, UIM for
// "UIM"; null for any other language.
JnGenTopic* pkCreateTopicGenerator(JnLargeProperty* pTopicText, JnObj* pTopic, JnTopicType* pType);
// Generates one topic by its implementation language; 1 without a topic text, 0 for an empty
// or unknown language or a failed run.
int fGenerateTopic(JnObj* pTopic);
