// The resource compiler's check of a generated resource script, as a build hands it on: the
// stub run time's headers and the panel resources made (RY_PNL_RES_MAKE), the style flags
// of the panel library handed to the preprocessor as macros.
#pragma once

#include "program/tests/programfixture.h"

#include "testsupport/commandoutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

// The resource compiler's output; it ends with "compiled" when the script compiled. The
// flags file is written into the scratch folder once.
inline std::string CompileResourceScript(const std::string& strScript, const std::string& strScratch)
{
    namespace fs = std::filesystem;
    const std::string strFlags = strScratch + "/rcinc";
    if (!fs::exists(strFlags + "/rystyleflags.rch")) {
        fs::create_directories(strFlags);
        std::string strDefines;
        const std::string strHeader = ReadFileBytes(std::string(TARN_SOURCE_ROOT) + "/panel/data/rystyleflags.h");
        const std::regex flag(R"(inline constexpr uint32_t (\w+) = (\w+);)");
        for (std::sregex_iterator it(strHeader.begin(), strHeader.end(), flag), end; it != end; ++it)
            strDefines += "#define " + (*it)[1].str() + " " + (*it)[2].str() + "\n";
        WriteFileBytes(strFlags + "/rystyleflags.rch", strDefines);
    }
    const std::string strOut = strScratch + "/" + fs::path(strScript).stem().string() + ".res";
    return TarnCommandOutput(std::string("i686-w64-mingw32-windres --preprocessor=cpp -DRY_PNL_RES_MAKE") + " -I '" +
                             TARN_RTSTUB_DIR + "' -I '" + TARN_RTSTUB_DIR + "/rc' -I '" + TARN_RCIMAGES_DIR +
                             "' --preprocessor-arg=-include --preprocessor-arg='" + strFlags +
                             "/rystyleflags.rch' -i '" + strScript + "' -o '" + strOut + "' 2>&1 && echo compiled");
}
