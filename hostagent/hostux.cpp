// The HP-UX host programs of the agent.
#include "hostagent/hostux.h"

#include "hostagent/hostfile.h"
#include "hostagent/hostserve.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

// Answers calls of four host programs, each made with a block of bytes of fixed layout. fCall
// picks the handler by program name and checks the block's size; the handler reads its request
// from fields at fixed offsets and writes its answer into the same block. Transfer stores source
// files sent in several calls and keeps the open file in members between them, Make compiles
// stored sources with g++, Schema runs stored scripts over ODBC, and Retrieve sends a file back in
// pieces. They meet in the application's folder, which UsedFolder derives from a field of the
// block, so one call works on what earlier ones left there.
extern char** environ;

namespace {
namespace fs = std::filesystem;

// Bounds what one file may gather in memory, since Transfer holds all its lines until FILECLOSE.
constexpr size_t kMaxReceived = 64u * 1024 * 1024;
// The data area starts here and takes 3000 bytes, so the line count follows directly at 164 + 3000
// = 3164; the three constants change together.
constexpr int kDataAt = 164;
constexpr int kDataLen = 3000;
constexpr int kCountAt = 3164;

// Reads a text field up to its first null byte, its width or the end of the block, whichever comes
// first. A field that fills its width needs no null, and an offset past the block gives an empty
// string.
std::string Field(const std::vector<unsigned char>& block, size_t iOffset, size_t iWidth)
{
    if (iOffset >= block.size()) return std::string();
    iWidth = std::min(iWidth, block.size() - iOffset);
    const char* p = reinterpret_cast<const char*>(block.data() + iOffset);
    std::string str(p, strnlen(p, iWidth));
    // The schema record's fields stand in blanks.
    while (!str.empty() && str.back() == ' ') str.pop_back();
    return str;
}

// Clears the whole field, so nothing of a longer earlier value stays, then copies at most iWidth -
// 1 bytes to keep a closing null. It does not check the offset against the block: the handlers
// rely on the size test in fCall.
void PutField(std::vector<unsigned char>& block, size_t iOffset, size_t iWidth, const std::string& strText)
{
    std::memset(block.data() + iOffset, 0, iWidth);
    std::memcpy(block.data() + iOffset, strText.data(), std::min(strText.size(), iWidth - 1));
}

// The code is text in a field of two bytes, so one digit fits beside the null: 12 would arrive as
// "1".
void SetCode(std::vector<unsigned char>& block, int iCode) { PutField(block, 0, 2, std::to_string(iCode)); }

bool fMakeFolders(const std::string& strPath)
{
    std::error_code ec;
    fs::create_directories(strPath, ec);
    // The folder itself is asked for, because create_directories also returns false when the
    // folder was already there.
    return fs::is_directory(strPath, ec);
}

// Writes the file whole; a failure is logged with the system's reason.
bool fWriteWhole(const std::string& strPath, const std::string& strText)
{
    std::string strReason;
    if (fHostWriteFile(strPath, strText, strReason)) return true;
    HostLog(strPath + " cannot be written: " + strReason);
    return false;
}

// Adds a line to a log of the application; a line that cannot be added is logged.
void AppendLine(const std::string& strPath, const std::string& strLine)
{
    // O_APPEND puts the line behind whatever a compiler run has written to the same listing.
    // O_NOFOLLOW makes the open fail when the file's name is a symbolic link.
    const int iFile = open(strPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
    const std::string strText = strLine + "\n";
    bool fDone = iFile >= 0 && write(iFile, strText.data(), strText.size()) == static_cast<ssize_t>(strText.size());
    // Kept at once, since the close below may change errno.
    int iError = errno;
    // A failed close counts only when the write went through, so the first error is the one
    // logged.
    if (iFile >= 0 && close(iFile) != 0 && fDone) {
        fDone = false;
        iError = errno;
    }
    if (!fDone) HostLog(strPath + " cannot be added to: " + std::strerror(iError));
}

bool fReadWhole(const std::string& strPath, std::string& strText)
{
    std::ifstream in(strPath, std::ios::binary);
    if (!in) return false;
    std::ostringstream buf;
    buf << in.rdbuf();
    strText = buf.str();
    // An empty file counts as read: inserting nothing sets the fail bit of buf, while the stream
    // tested here is in.
    return !in.bad();
}

// Splits at white space and never yields an empty word, which Make relies on when it looks at a
// word's first character.
std::vector<std::string> Words(const std::string& strText)
{
    std::vector<std::string> words;
    std::istringstream in(strText);
    for (std::string str; in >> str;) words.push_back(str);
    return words;
}

// Whether the folder lies inside one of the folders, links resolved in both.
bool fInsideFolders(const fs::path& folder, const std::vector<fs::path>& folders)
{
    std::error_code ec;
    // The weak form resolves the part of the path that exists and keeps the rest, so a folder not
    // made yet can be judged too.
    const fs::path real = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    for (const fs::path& base : folders) {
        const fs::path realBase = fs::weakly_canonical(base, ec);
        // A base that cannot be resolved allows nothing; the others are still tried.
        if (ec) continue;
        // Compares the paths part by part: with the base /r/app, /r/app/inc is inside but /r/app2
        // is not, though its text starts the same. Reaching the end of the base means the folder
        // is the base or lies below it.
        const auto [itBase, itReal] = std::mismatch(realBase.begin(), realBase.end(), real.begin(), real.end());
        if (itBase == realBase.end()) return true;
    }
    return false;
}

// Whether a word of a make's compile or link options is one of the g++ words that change
// neither what code runs in the compiler nor where its files go; strPassed is the word g++
// gets: a folder of "-I" or "-L" (taken in the first folder when relative) must lie inside
// the folders and is passed resolved. Anything else ("-fplugin=", "-specs=", "-B", "-wrapper",
// "-Wl,", "-o", "@FILE") is left out.
bool fAllowedCompilerWord(const std::string& strWord, const std::vector<fs::path>& folders, std::string& strPassed)
{
    // These match as whole words; an option that carries a value needs a branch of its own below.
    static const std::set<std::string> kWords = {"-w",
                                                 "-pedantic",
                                                 "-pedantic-errors",
                                                 "-ansi",
                                                 "-pthread",
                                                 "-g",
                                                 "-ggdb",
                                                 "-g0",
                                                 "-g1",
                                                 "-g2",
                                                 "-g3",
                                                 "-O",
                                                 "-O0",
                                                 "-O1",
                                                 "-O2",
                                                 "-O3",
                                                 "-Os",
                                                 "-Og",
                                                 "-Ofast",
                                                 "-fPIC",
                                                 "-fpic",
                                                 "-fexceptions",
                                                 "-fno-exceptions",
                                                 "-frtti",
                                                 "-fno-rtti",
                                                 "-fpermissive",
                                                 "-fsigned-char",
                                                 "-funsigned-char",
                                                 "-fno-strict-aliasing",
                                                 "-m32",
                                                 "-m64",
                                                 "-s",
                                                 "-fvisibility=hidden",
                                                 "-fvisibility=default"};
    // True for a text that is not empty and holds only letters, digits and the characters of
    // pszMore. The test of c itself is needed because strchr also finds the closing null.
    auto Plain = [](const std::string& str, const char* pszMore) {
        return !str.empty() && std::all_of(str.begin(), str.end(), [&](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || (c && std::strchr(pszMore, c));
        });
    };
    strPassed = strWord;
    if (kWords.count(strWord)) return true;
    const std::string strHead = strWord.substr(0, 2), strTail = strWord.size() > 2 ? strWord.substr(2) : "";
    if (strWord.rfind("-std=", 0) == 0) return Plain(strWord.substr(5), "+");
    if (strHead == "-D" || strHead == "-U") {
        // The name ends at "=" or, without one, at the end of the word: "-DMAX=10" gives the name
        // MAX. For "-U" the name must be the whole rest, so "-UMAX=10" fails. Plain is tested
        // first, since it refuses an empty name before its first character is read.
        const std::string strName = strTail.substr(0, strTail.find('='));
        return Plain(strName, "_") && !std::isdigit(static_cast<unsigned char>(strName[0])) &&
               (strHead == "-D" || strName == strTail) && std::none_of(strTail.begin(), strTail.end(), [](char c) {
                   return static_cast<unsigned char>(c) < 0x20;
               });
    }
    // "-Wl,", "-Wa," and "-Wp," hand words to other programs: a comma is no warning's.
    if (strHead == "-W") return Plain(strTail, "-=_+");
    // Neither "/" nor ":" passes, so a library is given by name and not by path.
    if (strHead == "-l") return Plain(strTail, "-_.+");
    if ((strHead == "-I" || strHead == "-L") && !strTail.empty() && !folders.empty()) {
        // With /r/app as the first folder, "-Iinc" stands for /r/app/inc, while "-I../other"
        // resolves to /r/other and is refused unless another folder of the list holds it.
        const fs::path folder = fs::path(strTail).is_absolute() ? fs::path(strTail) : folders.front() / strTail;
        if (!fInsideFolders(folder, folders)) return false;
        std::error_code ec;
        // g++ gets the full path because it runs in the agent's working directory, where a
        // relative one would mean another folder.
        strPassed = strHead + fs::weakly_canonical(folder, ec).string();
        return !ec;
    }
    return false;
}

// The identity tags "(S<n> S<n> S<n>)" a script's names carry, taken out; the first is kept.
std::string TakeOutTags(std::string& strScript)
{
    // The blank before a tag is part of the match, so none is left behind: "ORDERS (S12 S3 S_4)"
    // becomes "ORDERS" and "(S12 S3 S_4)" is returned. The search has to come before the
    // replacement, which removes every tag.
    static const std::regex tag(R"( ?\(S_?[0-9]+ S_?[0-9]+ S_?[0-9]+\))");
    std::smatch match;
    std::string strFirst;
    if (std::regex_search(strScript, match, tag)) {
        strFirst = match.str();
        while (!strFirst.empty() && strFirst.front() == ' ') strFirst.erase(0, 1);
    }
    strScript = std::regex_replace(strScript, tag, "");
    return strFirst;
}

// The statements of a script: ";" or a line of "/" ends one; "--" and "REM" lines go.
std::vector<std::string> Statements(const std::string& strScript)
{
    std::vector<std::string> statements;
    std::string strCurrent;
    // Closes the current statement, without its leading white space. One that holds only white
    // space is dropped, so a "/" line right after a ";" adds no empty statement.
    auto End = [&]() {
        const size_t i = strCurrent.find_first_not_of(" \t\r\n");
        if (i != std::string::npos) statements.push_back(strCurrent.substr(i));
        strCurrent.clear();
    };
    std::istringstream in(strScript);
    for (std::string strLine; std::getline(in, strLine);) {
        if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
        const size_t i = strLine.find_first_not_of(" \t");
        const std::string strTrim = i == std::string::npos ? "" : strLine.substr(i);
        // REM must stand alone or before a blank, so a line starting with a longer word such as
        // REMARK stays. Only whole lines go; a "--" further along a line remains in the statement.
        if (strTrim.rfind("--", 0) == 0 || strTrim.rfind("REM ", 0) == 0 || strTrim == "REM") continue;
        if (strTrim == "/") {
            End();
            continue;
        }
        bool fQuoted = false;
        for (char c : strLine) {
            // A doubled quote switches twice and so leaves the state as it was: in 'it''s; ok' the
            // semicolon is still quoted.
            if (c == '\'') fQuoted = !fQuoted;
            if (c == ';' && !fQuoted) {
                End();
                continue;
            }
            strCurrent += c;
        }
        strCurrent += '\n';
    }
    // Takes a last statement that has no ";" or "/" behind it.
    End();
    return statements;
}

// The unixODBC driver manager, loaded when a script runs.
class Odbc {
public:
    using Handle = void*;
    // Releases in the reverse order of fConnect. The library goes last because the function
    // pointers lead into it. A handle that was never obtained is null and skipped, so a pointer
    // that was not found is not called here.
    ~Odbc()
    {
        if (m_hDbc) {
            m_pfnDisconnect(m_hDbc);
            m_pfnFree(2, m_hDbc);
        }
        if (m_hEnv) m_pfnFree(1, m_hEnv);
        if (m_hLibrary) dlclose(m_hLibrary);
    }
    // Loads the library, looks up its entries, then makes the environment and the connection. On
    // failure it returns with whatever it already holds, and the destructor releases that. Call it
    // once per object, before fExec: a second call would overwrite the handles of the first.
    bool fConnect(const std::string& strConnection, std::string& strError)
    {
        // Loading at run time lets the agent start on a host without unixODBC; there only the
        // scripts fail, with this error.
        m_hLibrary = dlopen("libodbc.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!m_hLibrary) m_hLibrary = dlopen("libodbc.so", RTLD_NOW | RTLD_LOCAL);
        if (!m_hLibrary) {
            strError = "the ODBC driver manager cannot be loaded";
            return false;
        }
        m_pfnAlloc = reinterpret_cast<AllocFn>(dlsym(m_hLibrary, "SQLAllocHandle"));
        m_pfnFree = reinterpret_cast<FreeFn>(dlsym(m_hLibrary, "SQLFreeHandle"));
        m_pfnSetEnv = reinterpret_cast<SetEnvFn>(dlsym(m_hLibrary, "SQLSetEnvAttr"));
        m_pfnConnect = reinterpret_cast<ConnectFn>(dlsym(m_hLibrary, "SQLDriverConnect"));
        m_pfnExec = reinterpret_cast<ExecFn>(dlsym(m_hLibrary, "SQLExecDirect"));
        m_pfnDiag = reinterpret_cast<DiagFn>(dlsym(m_hLibrary, "SQLGetDiagRec"));
        m_pfnDisconnect = reinterpret_cast<DisconnectFn>(dlsym(m_hLibrary, "SQLDisconnect"));
        if (!m_pfnAlloc || !m_pfnFree || !m_pfnSetEnv || !m_pfnConnect || !m_pfnExec || !m_pfnDiag ||
            !m_pfnDisconnect) {
            strError = "the ODBC driver manager lacks an entry";
            return false;
        }
        // The order is fixed: the attribute is set on the new environment before a connection
        // handle is taken from it. The "||" stops at the first step that fails, so no later call
        // gets a handle that was not made.
        if (!fOk(m_pfnAlloc(1, nullptr, &m_hEnv)) ||
            !fOk(m_pfnSetEnv(m_hEnv, 200, reinterpret_cast<void*>(static_cast<intptr_t>(3)), 0)) ||
            !fOk(m_pfnAlloc(2, m_hEnv, &m_hDbc))) {
            strError = "no ODBC environment";
            return false;
        }
        const short sRc = m_pfnConnect(m_hDbc, nullptr, reinterpret_cast<const unsigned char*>(strConnection.c_str()),
                                       -3, nullptr, 0, nullptr, 0);
        if (!fOk(sRc)) {
            strError = Diagnostics(2, m_hDbc);
            // The handle is freed after its diagnostics were read, and set to null so that the
            // destructor does not disconnect a connection that never came about.
            m_pfnFree(2, m_hDbc);
            m_hDbc = nullptr;
            return false;
        }
        return true;
    }
    // Runs one statement on a handle of its own, which is freed whether the statement succeeds or
    // fails, so a long script does not pile up handles.
    bool fExec(const std::string& strStatement, std::string& strError)
    {
        Handle hStmt = nullptr;
        if (!fOk(m_pfnAlloc(3, m_hDbc, &hStmt))) {
            strError = "no statement handle";
            return false;
        }
        const short sRc =
            m_pfnExec(hStmt, reinterpret_cast<const unsigned char*>(strStatement.c_str()), static_cast<int>(-3));
        // 100 is accepted here beside the 0 and 1 of fOk, so a statement answered with it does not
        // stop the script.
        const bool fDone = fOk(sRc) || sRc == 100;
        // The diagnostics belong to the statement handle and must be read before it is freed.
        if (!fDone) strError = Diagnostics(3, hStmt);
        m_pfnFree(3, hStmt);
        return fDone;
    }

private:
    using AllocFn = short (*)(short, Handle, Handle*);
    using FreeFn = short (*)(short, Handle);
    using SetEnvFn = short (*)(Handle, int, void*, int);
    using ConnectFn = short (*)(Handle, void*, const unsigned char*, short, unsigned char*, short, short*,
                                unsigned short);
    using ExecFn = short (*)(Handle, const unsigned char*, int);
    using DiagFn = short (*)(short, Handle, short, unsigned char*, int*, unsigned char*, short, short*);
    using DisconnectFn = short (*)(Handle);
    static bool fOk(short s) { return s == 0 || s == 1; }
    // Gives the first diagnostic record only, as its state, a blank and its text, cut to the
    // buffer. The type has to be that of the handle: 2 for the connection, 3 for a statement.
    std::string Diagnostics(short sType, Handle h)
    {
        unsigned char szState[8] = "", szText[512] = "";
        int iNative = 0;
        short sLen = 0;
        if (!fOk(m_pfnDiag(sType, h, 1, szState, &iNative, szText, sizeof szText, &sLen))) return "no diagnostics";
        return std::string(reinterpret_cast<char*>(szState)) + " " + reinterpret_cast<char*>(szText);
    }
    void* m_hLibrary = nullptr;
    Handle m_hEnv = nullptr;
    Handle m_hDbc = nullptr;
    AllocFn m_pfnAlloc = nullptr;
    FreeFn m_pfnFree = nullptr;
    SetEnvFn m_pfnSetEnv = nullptr;
    ConnectFn m_pfnConnect = nullptr;
    ExecFn m_pfnExec = nullptr;
    DiagFn m_pfnDiag = nullptr;
    DisconnectFn m_pfnDisconnect = nullptr;
};

// An ODBC connection string value: as it stands, or in braces with "}" doubled when it holds
// ";", "{" or "}".
std::string Braced(const std::string& str)
{
    // Without braces a ";" would end the value and start a new key. The value "a;b}c" becomes
    // "{a;b}}c}".
    if (str.find_first_of(";{}") == std::string::npos) return str;
    std::string strOut = "{";
    for (char c : str) strOut += c == '}' ? std::string("}}") : std::string(1, c);
    return strOut + "}";
}
} // namespace

HostUx::HostUx(std::string strRoot, std::string strRuntime, std::string strOdbcDriver)
    : m_strRoot(std::move(strRoot)), m_strRuntime(std::move(strRuntime)), m_strOdbcDriver(std::move(strOdbcDriver))
{
}

HostUx::~HostUx() = default;

// A name that passes is a single path part, so it can be put behind a folder without leaving it.
// The characters are taken as unsigned so that bytes from 0x80 up pass; as signed ones they would
// count as below 0x20.
bool HostUx::fValidFileName(const std::string& strName)
{
    if (strName.empty() || strName.size() > 31 || strName == "." || strName == "..") return false;
    for (unsigned char c : strName)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    return true;
}

// Maps the folder of a request to a path under the root without touching the disk. "/users/app1/"
// and "users//app1" both give root/users/app1. An empty string means refused, for a "." or ".."
// part as well as for "/" alone, so the root itself is never an application's folder.
std::string HostUx::ApplicationFolder(const std::string& strApplDir) const
{
    std::string strPath = m_strRoot;
    int nParts = 0;
    std::istringstream in(strApplDir);
    for (std::string strPart; std::getline(in, strPart, '/');) {
        if (strPart.empty()) continue;
        if (strPart == "." || strPart == "..") return std::string();
        for (unsigned char c : strPart)
            if (c < 0x20 || c == 0x7f || c == '\\') return std::string();
        strPath += "/" + strPart;
        ++nParts;
    }
    return nParts ? strPath : std::string();
}

std::string HostUx::UsedFolder(const std::string& strApplDir)
{
    std::string strFolder = ApplicationFolder(strApplDir);
    // The insert succeeds only the first time this object meets the folder, so the clean-up runs
    // once and not on each call. A folder that does not exist yet is marked as well.
    if (!strFolder.empty() && m_swept.insert(strFolder).second && fs::is_directory(strFolder))
        iHostRemoveLeftovers(strFolder);
    return strFolder;
}

// The result tells whether the program is known, not whether it succeeded: a refused block or a
// failed request also returns true, with its code in the block.
bool HostUx::fCall(const std::string& strProgram, std::vector<unsigned char>& block)
{
    // Matches the stem alone or followed by digits only: "librymkapp" and "librymkapp2" pass,
    // "librymkappx" does not.
    auto Is = [&](const char* pszStem) {
        const size_t n = std::strlen(pszStem);
        if (strProgram.compare(0, n, pszStem) != 0) return false;
        return std::all_of(strProgram.begin() + static_cast<long>(n), strProgram.end(),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    // The size must match exactly, as the handlers use their offsets without further tests. A
    // block below two bytes has no room for the code and stays as it is.
    auto Sized = [&](size_t n) {
        if (block.size() == n) return true;
        HostLog("refused a block of " + std::to_string(block.size()) + " bytes for " + strProgram);
        if (block.size() >= 2) SetCode(block, 2);
        return false;
    };
    if (Is("libryxfrsrc")) {
        if (Sized(kTransferLen)) Transfer(block);
    } else if (Is("librymkapp")) {
        if (Sized(kMakeLen)) Make(block);
    } else if (Is("libryschbld")) {
        if (Sized(kSchemaLen)) Schema(block);
    } else if (Is("libryrtvlst")) {
        if (Sized(kRetrieveLen)) Retrieve(block);
    } else {
        return false;
    }
    return true;
}

// One file passes through FILEOPEN, any number of FILETRANSFER calls and FILECLOSE. The lines stay
// in memory until FILECLOSE, so a transfer broken off leaves an earlier file of that name as it
// was.
void HostUx::Transfer(std::vector<unsigned char>& block)
{
    const std::string strCommand = Field(block, 2, 20);
    // Each refusal also gives up the open file: later FILETRANSFER and FILECLOSE calls are refused
    // until a new FILEOPEN. Code 1 stands for a folder or file that could not be set up or
    // written, 2 for the other refusals.
    auto Refuse = [&](const std::string& strWhy, int iCode) {
        HostLog("libryxfrsrc refused: " + strWhy);
        m_fOpen = false;
        m_lines.clear();
        SetCode(block, iCode);
    };
    if (strCommand == "FILEOPEN") {
        const std::string strName = Field(block, 22, 32);
        const std::string strKind = Field(block, 54, 10);
        const std::string strFolder = UsedFolder(Field(block, 64, 100));
        if (!fValidFileName(strName)) return Refuse("the file name '" + strName + "' is not valid", 2);
        if (strKind != "src" && strKind != "sql") return Refuse("the kind '" + strKind + "' is not valid", 2);
        if (strFolder.empty() || !fMakeFolders(strFolder + "/" + strKind))
            return Refuse("the application folder '" + Field(block, 64, 100) + "' cannot be set up", 1);
        // A FILEOPEN while another file is open drops the lines of that one, unwritten.
        m_fOpen = true;
        m_strTarget = strFolder + "/" + strKind + "/" + strName;
        m_lines.clear();
        m_nBytes = 0;
        SetCode(block, 0);
    } else if (strCommand == "FILETRANSFER") {
        if (!m_fOpen) return Refuse("FILETRANSFER without FILEOPEN", 2);
        // The count is two digits, 01 to 99: "07" passes, "7" and "00" do not. The digits are
        // checked first, so stoi cannot throw.
        const std::string strCount = Field(block, kCountAt, 3);
        if (strCount.size() != 2 || !std::isdigit(static_cast<unsigned char>(strCount[0])) ||
            !std::isdigit(static_cast<unsigned char>(strCount[1])) || strCount == "00")
            return Refuse("the line count '" + strCount + "' is not valid", 2);
        const int nLines = std::stoi(strCount);
        size_t iAt = 0;
        std::vector<std::string> lines;
        for (int i = 0; i < nLines; ++i) {
            // The lines stand one behind the other, each closed by a null. With "AB", null, "C",
            // null, 0x04 and a count of 2, iAt goes from 0 to 3 to 5, and the byte at 5 must be
            // the end mark.
            const char* p = reinterpret_cast<const char*>(block.data() + kDataAt + iAt);
            const size_t n = strnlen(p, kDataLen - iAt);
            // Reaching the end of the area means the line has no closing null in it.
            if (iAt + n >= static_cast<size_t>(kDataLen)) return Refuse("a line runs past the record's data", 2);
            lines.emplace_back(p, n);
            iAt += n + 1;
        }
        // The range is tested before the byte is read. A mark found elsewhere than right behind
        // the last line shows that the count and the data disagree.
        if (iAt >= static_cast<size_t>(kDataLen) || block[kDataAt + iAt] != 0x04)
            return Refuse("the record's lines do not end with 0x04", 2);
        // iAt counts one null per line, as FILECLOSE writes one line feed per line, so the sum is
        // the size the file will have.
        m_nBytes += iAt;
        if (m_nBytes > kMaxReceived) return Refuse("the file is longer than 64 MB", 2);
        for (auto& str : lines) m_lines.push_back(std::move(str));
        SetCode(block, 0);
    } else if (strCommand == "FILECLOSE") {
        if (!m_fOpen) return Refuse("FILECLOSE without FILEOPEN", 2);
        std::string strText;
        for (const std::string& str : m_lines) strText += str + "\n";
        m_fOpen = false;
        if (!fWriteWhole(m_strTarget, strText)) return Refuse(m_strTarget + " cannot be written", 1);
        HostLog("stored " + m_strTarget + " (" + std::to_string(m_lines.size()) + " lines)");
        m_lines.clear();
        SetCode(block, 0);
    } else {
        Refuse("the command '" + strCommand + "' is not known", 2);
    }
}

// Runs a program, waits for it and returns its exit code, or -1 when the output cannot be opened,
// the program cannot be started or a signal ended it. The words go to the program directly,
// without a shell, so blanks and quotes in them have no special meaning.
int HostUx::iRun(const std::vector<std::string>& args, const std::string& strOutput)
{
    // Opened to append, so the link's messages follow those of the compile in the same listing.
    const int iOut = open(strOutput.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (iOut < 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The copies at 1 and 2 stay open in the program, while iOut itself closes there because of
    // O_CLOEXEC.
    posix_spawn_file_actions_adddup2(&actions, iOut, 1);
    posix_spawn_file_actions_adddup2(&actions, iOut, 2);
    std::vector<char*> argv;
    // These pointers lead into args, which must not change before the program is started.
    for (const std::string& str : args) argv.push_back(const_cast<char*>(str.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int iSpawn = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(iOut);
    if (iSpawn != 0) return -1;
    int iStatus = 0;
    // A signal may interrupt the wait; it is taken up again, or the program's exit code would be
    // lost.
    while (waitpid(pid, &iStatus, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
}

// Mode "1" only asks whether a make runs; mode "0" compiles and links each member of a function
// list. Answer writes the status at 0 and a message of up to 255 characters at 2.
void HostUx::Make(std::vector<unsigned char>& block)
{
    const std::string strMode = Field(block, 534, 2);
    // One make at a time for the user: the lock is held while it runs.
    fMakeFolders(m_strRoot);
    const std::string strLock = m_strRoot + "/.librymkapp.lock";
    // O_CLOEXEC keeps g++ from inheriting the descriptor, which would hold the lock for as long as
    // that process has it open.
    const int iLock = open(strLock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // LOCK_NB returns at once when another make holds the lock, so the caller gets an answer
    // instead of waiting.
    const bool fFree = iLock >= 0 && flock(iLock, LOCK_EX | LOCK_NB) == 0;
    // Closing the file gives up the lock, so each way out ends with one call of this and does no
    // more work after it.
    auto Answer = [&](const std::string& strStatus, const std::string& strError) {
        if (iLock >= 0) close(iLock);
        PutField(block, 0, 2, strStatus);
        PutField(block, 2, 256, strError);
    };
    if (strMode == "1") {
        HostLog(std::string("librymkapp checked: ") + (fFree ? "no make runs" : "a make runs"));
        return Answer(fFree ? "0" : "2", "");
    }
    if (strMode != "0") return Answer("1", "The make mode '" + strMode + "' is not known");
    if (!fFree) return Answer("2", "A make is running on this host: please wait, then try again");
    const std::string strFolder = UsedFolder(Field(block, 300, 100));
    const std::string strList = Field(block, 258, 32);
    const std::string strSource = Field(block, 290, 10);
    if (strFolder.empty()) return Answer("1", "The application folder '" + Field(block, 300, 100) + "' is not valid");
    if (!fValidFileName(strList) || (strSource != "src" && strSource != "sql"))
        return Answer("1", "The function list '" + strList + "' is not valid");
    const std::string strSrc = strFolder + "/" + strSource;
    std::string strText;
    if (!fReadWhole(strSrc + "/" + strList, strText))
        return Answer("1", "The function list " + strList + " is missing");
    std::vector<std::string> compile = {"g++", "-std=c++17", "-fPIC", "-Wno-write-strings"};
    if (Field(block, 500, 2) == "1") compile.push_back("-g");
    // "--no-undefined" makes a missing function an error of the link here, instead of one when the
    // library is loaded.
    std::vector<std::string> link = {"g++", "-shared", "-Wl,--no-undefined"};
    // Words that are no option of this compiler (HP-UX words such as "+DD64"), and options
    // outside the allow-list: both are left out and named.
    std::vector<std::string> ignored, refused;
    // The application's folder comes first because relative "-I" and "-L" folders are taken in it.
    const std::vector<fs::path> folders = {strFolder, m_strRuntime};
    // Sorts the words three ways: "-O2" goes to the command, "+DD64" to ignored for lack of a "-",
    // and "-o" to refused.
    auto Take = [&](const std::string& strWords, std::vector<std::string>& into) {
        for (const std::string& str : Words(strWords)) {
            std::string strPassed;
            if (str[0] != '-')
                ignored.push_back(str);
            else if (fAllowedCompilerWord(str, folders, strPassed))
                into.push_back(strPassed);
            else
                refused.push_back(str);
        }
    };
    // These follow the fixed options, and g++ lets the last of several "-std=" words count, so the
    // request can choose another standard.
    Take(Field(block, 400, 100), compile);
    std::vector<std::string> linkWords;
    Take(Field(block, 502, 32), linkWords);
    auto Joined = [](const std::vector<std::string>& words) {
        std::string str;
        for (const std::string& strWord : words) str += " " + strWord;
        return str;
    };
    if (!refused.empty()) HostLog("librymkapp left out options not allowed on this host:" + Joined(refused));
    const std::string strLog = strSrc + "/build.log";
    // The log starts anew with each make. Schema adds its results to the same file, so those of
    // earlier scripts go as well.
    std::remove(strLog.c_str());
    int nMembers = 0, nFailed = 0;
    std::istringstream in(strText);
    for (std::string strMember; std::getline(in, strMember);) {
        if (!strMember.empty() && strMember.back() == '\r') strMember.pop_back();
        if (strMember.empty()) continue;
        ++nMembers;
        // 27 characters and a suffix of four, such as ".cpp" or ".lst", make 31, the longest name
        // Transfer and Retrieve accept. A bad name counts as a failed function, and the make goes
        // on with the next.
        if (!fValidFileName(strMember) || strMember.size() > 27) {
            HostLog("librymkapp refused the member name '" + strMember + "'");
            AppendLine(strLog, "member '" + strMember + "': build failed, the name is not valid");
            ++nFailed;
            continue;
        }
        const std::string strListing = strSrc + "/" + strMember + ".lst";
        std::remove(strListing.c_str());
        if (!ignored.empty())
            AppendLine(strListing, "not options of this host's compiler, left out:" + Joined(ignored));
        if (!refused.empty()) AppendLine(strListing, "options not allowed on this host, left out:" + Joined(refused));
        // A fresh copy for each member, so the file names of one do not reach the next.
        std::vector<std::string> args = compile;
        const std::string strObject = strSrc + "/" + strMember + ".o";
        const std::string strLibrary = strFolder + "/" + strMember + ".so";
        // These folders come after those of the request, and g++ searches "-I" folders in the
        // order given, so the request's are looked in first.
        args.insert(args.end(), {"-I", strSrc, "-I", m_strRuntime + "/INCLUDE", "-c", strSrc + "/" + strMember + ".cpp",
                                 "-o", strObject});
        int iExit = iRun(args, strListing);
        if (iExit == 0) {
            args = link;
            args.insert(args.end(), {"-o", strLibrary, strObject, m_strRuntime + "/LIB/libryrt.a"});
            // Libraries go behind the object and the runtime library, because the linker resolves
            // from left to right and may pass over a library nothing has asked for yet.
            args.insert(args.end(), linkWords.begin(), linkWords.end());
            iExit = iRun(args, strListing);
        }
        std::remove(strObject.c_str());
        if (iExit == 0) {
            AppendLine(strListing, strMember + ": build succeeded");
            AppendLine(strLog, strMember + ": build succeeded");
        } else {
            // Also removes the library of an earlier make, so that an old version is not taken for
            // the one that just failed.
            std::remove(strLibrary.c_str());
            AppendLine(strListing, strMember + ": build failed");
            AppendLine(strLog, strMember + ": build failed, see " + strMember + ".lst");
            ++nFailed;
        }
        HostLog("librymkapp made " + strMember + (iExit == 0 ? "" : " with errors"));
    }
    // The status is still "0", as the make ran to its end; only the message tells of failures, for
    // example 2 of 5 functions.
    if (nFailed)
        return Answer("0", "The make of " + std::to_string(nFailed) + " of " + std::to_string(nMembers) +
                               " functions failed: see build.log");
    Answer("0", "");
}

// Works out the statements for the command first, then runs them in one connection and reports to
// the logs and the block. CRTONLY, and a DELETE that finds nothing to drop, return before any
// connection is made.
void HostUx::Schema(std::vector<unsigned char>& block)
{
    const std::string strCommand = Field(block, 2, 10);
    const std::string strName = Field(block, 12, 32);
    const std::string strFolder = UsedFolder(Field(block, 44, 100));
    std::string strUser = Field(block, 144, 32);
    std::string strPassword = Field(block, 176, 32);
    // The password is not kept in the answer.
    std::memset(block.data() + 176, 0, 32);
    if (strFolder.empty() || !fValidFileName(strName)) {
        HostLog("libryschbld refused the file '" + strName + "' in '" + Field(block, 44, 100) + "'");
        return SetCode(block, 1);
    }
    const std::string strScript = strFolder + "/sql/" + strName;
    const size_t iDot = strName.rfind('.');
    // Without a dot, rfind gives npos and substr keeps the whole name: "orders.sql" and "orders"
    // both lead to "orders.lst".
    const std::string strListing = strFolder + "/sql/" + strName.substr(0, iDot) + ".lst";
    const std::string strLog = strFolder + "/src/build.log";
    std::string strText;
    // Not an error by itself: a DELETE goes on with an empty text, finds nothing to drop and
    // answers 0.
    const bool fScript = fReadWhole(strScript, strText);
    // Done before the text is split or searched, so the database never gets a tag; the first one
    // goes into the result line.
    const std::string strTag = TakeOutTags(strText);
    std::vector<std::string> statements;
    if (strCommand == "CREATE") {
        if (!fScript) {
            HostLog("libryschbld: " + strScript + " is missing");
            return SetCode(block, 1);
        }
        statements = Statements(strText);
    } else if (strCommand == "CRTONLY") {
        // An Oracle function is kept for the host's database; none runs it here.
        std::remove(strListing.c_str());
        AppendLine(strListing,
                   fScript ? strName + " stored; no Oracle database runs it on this host" : strName + " is missing");
        return SetCode(block, fScript ? 0 : 1);
    } else if (strCommand == "DELETE") {
        // What the script creates goes; a script never sent has made nothing.
        static const std::regex create(R"(CREATE\s+(?:OR\s+REPLACE\s+)?(TABLE|VIEW)\s+([A-Za-z0-9_$#."]+))",
                                       std::regex::icase);
        for (auto it = std::sregex_iterator(strText.begin(), strText.end(), create); it != std::sregex_iterator();
             ++it) {
            std::string strKind = (*it)[1].str();
            for (char& c : strKind) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            statements.push_back("DROP " + strKind + " IF EXISTS " + (*it)[2].str());
        }
        // Drops in the reverse order of creation: for a table A and then a view B on it, B goes
        // before A. "IF EXISTS" lets a delete be repeated.
        std::reverse(statements.begin(), statements.end());
        if (statements.empty()) return SetCode(block, 0);
    } else {
        HostLog("libryschbld: the command '" + strCommand + "' is not known");
        return SetCode(block, 1);
    }
    std::string strError;
    Odbc odbc;
    // The result line goes to src/build.log, and this folder may not exist when only scripts were
    // sent.
    fMakeFolders(strFolder + "/src");
    const std::string strConnection = "Driver=" + Braced(m_strOdbcDriver) +
                                      ";Database=" + Braced(strFolder + "/application.db") + ";UID=" + Braced(strUser) +
                                      ";PWD=" + Braced(strPassword) + ";";
    std::fill(strPassword.begin(), strPassword.end(), '\0');
    std::string strOut;
    bool fDone = odbc.fConnect(strConnection, strError);
    if (!fDone) strOut += "the database cannot be reached: " + strError + "\n";
    // A failed connection skips the loop, and the first failed statement ends it. This code does
    // not undo the statements before it; the listing numbers them from 1.
    for (size_t i = 0; fDone && i < statements.size(); ++i) {
        if (odbc.fExec(statements[i], strError)) {
            strOut += "statement " + std::to_string(i + 1) + " done\n";
        } else {
            strOut += "statement " + std::to_string(i + 1) + " failed: " + strError + "\n" + statements[i] + "\n";
            fDone = false;
        }
    }
    const std::string strWhat = strCommand == "DELETE" ? "delete" : "create";
    // Reads, for example, "orders.sql (S1 S2 S3): create succeeded".
    const std::string strResult =
        strName + (strTag.empty() ? "" : " " + strTag) + ": " + strWhat + (fDone ? " succeeded" : " failed");
    // A DELETE leaves the listing of the last create in place and only adds to the log.
    if (strCommand == "CREATE") fWriteWhole(strListing, strOut + strResult + "\n");
    AppendLine(strLog, strResult);
    HostLog("libryschbld: " + strResult);
    SetCode(block, fDone ? 0 : 1);
}

// Sends up to 2000 bytes from the start the caller names, with their count and whether more
// follows. Nothing is kept between calls, so the caller adds the count to its start: a file of
// 4500 bytes takes the starts 0, 2000 and 4000, and the last answer carries 500 bytes and "0" for
// no more.
void HostUx::Retrieve(std::vector<unsigned char>& block)
{
    const std::string strName = Field(block, 4, 36);
    const std::string strKind = Field(block, 40, 10);
    const std::string strFolder = UsedFolder(Field(block, 50, 100));
    const std::string strStart = Field(block, 2158, 8);
    auto Refuse = [&](const std::string& strWhy) {
        HostLog("libryrtvlst refused: " + strWhy);
        SetCode(block, 1);
        PutField(block, 2, 2, "0");
        PutField(block, 2150, 8, "0");
    };
    if (!fValidFileName(strName) || (strKind != "src" && strKind != "sql") || strFolder.empty())
        return Refuse("the file '" + strName + "' of kind '" + strKind + "' is not valid");
    // At most seven digits, so stoll below can neither throw nor overflow.
    if (strStart.empty() || strStart.size() > 7 ||
        !std::all_of(strStart.begin(), strStart.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return Refuse("the start '" + strStart + "' is not valid");
    const std::string strPath = strFolder + "/" + strKind + "/" + strName;
    std::ifstream in(strPath, std::ios::binary);
    if (!in) return Refuse(strPath + " is missing");
    in.seekg(0, std::ios::end);
    const long long llSize = static_cast<long long>(in.tellg());
    const long long llStart = std::stoll(strStart);
    // A start equal to the size is allowed and gives 0 bytes with nothing to follow, which is also
    // the answer for an empty file.
    if (llStart > llSize) return Refuse("the start " + strStart + " is past the end");
    const long long llChunk = std::min<long long>(2000, llSize - llStart);
    in.seekg(llStart);
    // Clears the area up to the count field at 2150, so a short last piece does not carry bytes of
    // the request. A full piece has no closing null; the count tells its length.
    std::memset(block.data() + 150, 0, 2000);
    in.read(reinterpret_cast<char*>(block.data() + 150), llChunk);
    // A file that became shorter after its size was taken ends here instead of being sent with a
    // wrong count.
    if (in.gcount() != llChunk) return Refuse(strPath + " cannot be read");
    HostLog("libryrtvlst sent " + strName + " from " + strStart + " (" + std::to_string(llChunk) + " bytes)");
    SetCode(block, 0);
    PutField(block, 2, 2, llStart + llChunk < llSize ? "1" : "0");
    PutField(block, 2150, 8, std::to_string(llChunk));
}
