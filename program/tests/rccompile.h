// The resource compiler's check of a generated resource script as a user takes it: the script
// and the headers the generator copied beside it, alone in a fresh folder, compiled there
// with the panel resources made (RY_PNL_RES_MAKE) and no include folder or forced header.
#pragma once

#include "program/tests/programfixture.h"

#include "testsupport/commandoutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The resource compiler's output; it ends with "compiled" when the script compiled. Only the
// default icon comes from the program's images, as a user's own icons would.
inline std::string CompileResourceScript(const std::string& strScript, const std::string& strScratch)
{
    namespace fs = std::filesystem;
    const fs::path script(strScript);
    const fs::path alone = fs::path(strScratch) / ("alone-" + script.stem().string());
    std::error_code ec;
    fs::remove_all(alone, ec);
    fs::create_directories(alone, ec);
    fs::copy_file(script, alone / script.filename(), ec);
    for (const char* pszFile : {"ryrc.h", "widgets.h", "windows.h", "rystyleflags.rch", "ryapp.ico"})
        if (fs::exists(script.parent_path() / pszFile))
            fs::copy_file(script.parent_path() / pszFile, alone / pszFile, ec);
    const std::string strOut = script.stem().string() + ".res";
    return TarnCommandOutput("cd '" + alone.string() +
                             "' && i686-w64-mingw32-windres --preprocessor=cpp -DRY_PNL_RES_MAKE -i '" +
                             script.filename().string() + "' -o '" + strOut + "' 2>&1 && echo compiled");
}
