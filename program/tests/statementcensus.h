// The instruction forms of the statement census (tables/statement-census.md), for the census
// tests of the generators: every instruction form (block 2011, a keyword without "+") with its
// parameter types, and the forms the census lists as having no C++ writer (W-BLD-1529).
#pragma once

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

struct StatementCensus {
    // The instruction's id and its parameter types ("1,3").
    std::map<int, std::string> instructions;
    std::set<int> withoutCppWriter;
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
            census.withoutCppWriter.insert(std::atoi(cells[0].c_str()));
        if (strSection != "## Forms") continue;
        if (cells.size() < 4 || cells[1] != "2011" || cells[0].empty() || cells[0][0] == '+') continue;
        census.instructions.emplace(std::atoi(cells[2].c_str()), cells[3]);
    }
    return census;
}
