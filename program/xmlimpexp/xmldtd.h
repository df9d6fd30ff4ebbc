// The DTD document of the XML model files: an XML declaration, a document type declaration
// of the file with comments on how each part is filled, and comment tables of the open
// model's and the program's vocabulary, ending in an empty "Model" element. Its form and
// the choices made for it are in docs/xml-model-file.md.
#pragma once

#include "platform/ryutil/rystring.h"

#include <functional>
#include <string>

class JnVerb;
class JnTypeStore;
class JnTypeInfo;

// Tools > Export > XML Export DTD...: asks for the file ("TarnDTD.xml" beside the model)
// and writes it; Cancel writes nothing.
void XMLExportDTD();
// Writes the document to the path, whole or not at all: a temporary beside it renamed over
// it at the end. False, with 7894 logged, when the folder cannot be written.
bool fXMLWriteDTD(const char* pszPath);
// The bytes the writers put out while fn runs, instead of a file.
std::string XMLCaptureDTD(const std::function<void()>& fn);

// ---- the vocabulary tables, each a run of comment lines ----
void WriteDTDTypesTable(bool fWithTriple);
// "( a | b | ... )" of the verb ids (fIds) or names, in the verb table's walk order.
RyString BuildDTDVerbEnumeration(bool fIds);
// An attribute of an enumerated type: one line when the enumeration takes at most 255
// characters, else the name, the enumeration and the default on three lines.
void WriteDTDEnumAttribute(const char* pszName, const RyString& strEnum, const char* pszDefault);
void WriteDTDVerbTable();
// The continuation rows under the verb; a verb already on the walk's path is not followed
// again.
void WriteDTDContinuationVerbs(JnVerb* pVerb, int iDepth);
void WriteDTDActionDiagramTables();
void WriteDTDElementTypeTrees();
void WriteDTDElementTypeTree(JnTypeStore* pStore, JnTypeInfo* pType, bool fWindows, int iDepth, bool fStop);
void WriteDTDElementPropertyTables();
void WriteDTDElementProperties(JnTypeStore* pStore, JnTypeInfo* pType, bool fWindows, int iDepth, bool fStop);
// The description of a property value type; null for one the tables do not list.
const char* pszGetValueTypeText(int eValueType);
void WriteDTDTopicStyles();
void WriteDTDDiagramTypes();
void WriteDTDFormsTypes();
void WriteDTDDiagramElements();

// A comment line's text as it is written: "--" becomes "- -" and a final "-" gets a blank
// after it, so the comment is well-formed whatever the model holds.
std::string XMLDTDCommentText(const std::string& strText);
