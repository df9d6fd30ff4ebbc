// Writes "TarnAPI.xml", the description of the automation interfaces, whole or not at all.
#include "program/main/rytarnapi.h"

#include <cstdio>
#include <string>

// Writes the interface description to a neighbouring ".new" file and renames it over the target
// only when the open, the write and the close all succeeded; otherwise it removes the ".new" file
// and returns 1, and a wrong argument count returns 2.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file>\n", argv[0]);
        return 2;
    }
    const std::string strPath = argv[1];
    const std::string strTemp = strPath + ".new";
    const std::string strText = RyTarnApiIntrospection();
    std::FILE* pFile = std::fopen(strTemp.c_str(), "wb");
    bool fOk = pFile && std::fwrite(strText.data(), 1, strText.size(), pFile) == strText.size();
    if (pFile) fOk = std::fclose(pFile) == 0 && fOk;
    if (fOk && std::rename(strTemp.c_str(), strPath.c_str()) == 0) return 0;
    std::remove(strTemp.c_str());
    std::perror(strPath.c_str());
    return 1;
}
