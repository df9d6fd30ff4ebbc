// A started program with an open model whose build file names the database keys' folders, and
// the objects of tables made in it.
#pragma once

#include "program/tests/programfixture.h"

#include "repository/object/jnobj.h"
#include "platform/ryutil/rytextlines.h"

#include <string>
#include <utility>
#include <vector>

class DbfModelTest : public OpenedProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string BuildFile() const;
    std::string Src() const;
    // Sets keys of a section of the build file ("" removes nothing: it is written as the
    // value) and reloads the build options.
    void Options(const char* pszSection, std::vector<std::pair<std::string, std::string>> keys);

    JnObj* Sys(const char* pszName);
    JnObj* Field(const char* pszName, const char* pszType, const char* pszLength = nullptr,
                 const char* pszDecimals = nullptr);
    // A table of the entity in the language, its file and implementation name given.
    JnObj* Table(JnObj* pEntity, const char* pszName, const char* pszLanguage, const char* pszFile);
    // A value of the field and a state of it.
    JnObj* Value(JnObj* pField, const char* pszValue);

    // The messages of the store whose text holds the part; the texts.
    std::vector<std::string> Messages(const char* pszPart);
    std::string m_strBuild;
};

// "BLD-9056" of the store's "BLD9056".
std::string JnMessageCode(const std::string& strId);
// The lines after the header, whose lines all begin with the prefix.
std::vector<std::string> AfterHeader(const std::string& strFile, const std::string& strPrefix);
std::string JoinLines(const std::vector<std::string>& lines);
