// The instruction forms of the statement census (tables/statement-census.md), for the census
// tests of the generators: every instruction form (block 2011, a keyword without "+") with its
// keyword and parameter types, the meta statement forms, the forms the census lists as having
// no writer in each language (W-BLD-1529), and the judge that holds what a writer made of each
// form against its language's list.
#pragma once

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// A form by its id and keyword, as a row of the census names it.
using CensusFormName = std::pair<int, std::string>;

struct StatementCensus {
    // The instruction's id and its parameter types ("1,3").
    std::map<int, std::string> instructions;
    std::map<int, std::string> keywords;
    // The meta statement forms (a keyword with "+"), by id: their keywords.
    std::map<int, std::string> metaKeywords;
    // By language ("C++", "C#", "Java", "RPG", "RPG IV"): the forms it has no writer for.
    std::map<std::string, std::set<CensusFormName>> withoutWriter;
    bool fRead = false;
};

inline StatementCensus ReadStatementCensus(const std::string& strSourceRoot)
{
    StatementCensus census;
    std::ifstream in(strSourceRoot + "/tables/statement-census.md");
    census.fRead = in.good();
    std::string strSection;
    for (std::string strLine; std::getline(in, strLine);) {
        if (strLine.rfind("## ", 0) == 0) strSection = strLine;
        if (strLine.rfind("| ", 0) != 0) continue;
        std::vector<std::string> cells;
        std::stringstream line(strLine.substr(1));
        for (std::string strCell; std::getline(line, strCell, '|');) {
            const size_t iFrom = strCell.find_first_not_of(' ');
            const size_t iTo = strCell.find_last_not_of(' ');
            cells.push_back(iFrom == std::string::npos ? "" : strCell.substr(iFrom, iTo - iFrom + 1));
        }
        if (strSection == "## Instructions the sample leaves out" && cells.size() >= 3 &&
            cells[2].find("no writer") != std::string::npos && cells[2].find("W-BLD-1529") != std::string::npos)
            census.withoutWriter["C++"].emplace(std::atoi(cells[0].c_str()), cells[1]);
        if (strSection == "## Instructions without a writer in C#, Java and RPG" && cells.size() >= 3) {
            std::stringstream languages(cells[2]);
            for (std::string strLanguage; std::getline(languages, strLanguage, ',');) {
                strLanguage.erase(0, strLanguage.find_first_not_of(' '));
                census.withoutWriter[strLanguage].emplace(std::atoi(cells[0].c_str()), cells[1]);
            }
        }
        if (strSection != "## Forms") continue;
        if (cells.size() >= 4 && cells[1] == "2011" && !cells[0].empty() && cells[0][0] == '+')
            census.metaKeywords.emplace(std::atoi(cells[2].c_str()), cells[0]);
        if (cells.size() < 4 || cells[1] != "2011" || cells[0].empty() || cells[0][0] == '+') continue;
        const int iId = std::atoi(cells[2].c_str());
        census.instructions.emplace(iId, cells[3]);
        census.keywords.emplace(iId, cells[0]);
    }
    return census;
}

// One form a census generates alone: the ids the writers dispatch on, the keyword that names
// it, the parameter types the fixture gives it.
struct CensusForm {
    int iId = 0;
    std::string strKeyword;
    std::string strTypes;
};

// The census's instruction forms but those the predicate leaves to other tests.
template <class Skip> std::vector<CensusForm> CensusForms(const StatementCensus& census, Skip fnSkip)
{
    std::vector<CensusForm> forms;
    for (const auto& [iId, strTypes] : census.instructions)
        if (!fnSkip(iId)) forms.push_back({iId, census.keywords.at(iId), strTypes});
    return forms;
}

// The ids, each after a blank: a list a failure shows whole.
inline std::string CensusIds(const std::set<int>& ids)
{
    std::string str;
    for (int iId : ids) str += " " + std::to_string(iId);
    return str;
}

// What a writer made of a form generated alone.
enum class CensusReading {
    // Its code, or a message that says why it has none.
    Written,
    // An error: the function fails (also a form whose parameter the fixture cannot give).
    Refused,
    // No code, only what a writer writes for a form it does not know, and its warning.
    NoWriter,
    // No code and no message; each census names the forms that may rightly do so.
    Silent,
};

// The judge of a language's census: a form without a writer that the language's list does not
// name, and a listed form that got a writer, each named by its id and keyword. A refused form
// stops before its writer and a silent one is its census's own question: neither is judged here.
inline std::vector<std::string> CensusComplaints(const std::string& strLanguage, const std::vector<CensusForm>& forms,
                                                 const std::map<int, CensusReading>& readings,
                                                 const std::set<CensusFormName>& listed)
{
    std::vector<std::string> complaints;
    for (const CensusForm& form : forms) {
        const auto it = readings.find(form.iId);
        const std::string strForm = std::to_string(form.iId) + " " + form.strKeyword;
        if (it == readings.end()) {
            complaints.push_back(strForm + ": not generated");
            continue;
        }
        const bool fListed = listed.count({form.iId, form.strKeyword}) != 0;
        if (it->second == CensusReading::NoWriter && !fListed)
            complaints.push_back(strForm + ": no " + strLanguage + " writer, and the census does not list it");
        else if (it->second == CensusReading::Written && fListed)
            complaints.push_back(strForm + ": written in " + strLanguage +
                                 ", and the census lists it without a writer (take it off the list)");
    }
    return complaints;
}
