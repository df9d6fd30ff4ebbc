// The HP-UX host programs of the agent, served over OpenSSH: sources are stored in the
// application folder's "src" and "sql", the function list is made with g++ against the run
// time of generated programs, database scripts run through unixODBC, and files go back in
// chunks of 2000 bytes (docs/host-protocol.md).
#pragma once

#include <set>
#include <string>
#include <vector>

class HostUx {
public:
    // Sizes of the programs' blocks.
    static constexpr int kTransferLen = 3167;
    static constexpr int kMakeLen = 536;
    static constexpr int kSchemaLen = 208;
    static constexpr int kRetrieveLen = 2166;

    // strRoot: where application folders lie ("/opt/orders" is strRoot/opt/orders);
    // strRuntime: the folder with the run time's "INCLUDE" and "LIB/libryrt.a";
    // strOdbcDriver: the ODBC driver of the application's database.
    HostUx(std::string strRoot, std::string strRuntime, std::string strOdbcDriver);
    ~HostUx();
    HostUx(const HostUx&) = delete;
    HostUx& operator=(const HostUx&) = delete;

    // Serves the program's block in place (the answer is the block); false when no such
    // program is served here. The digits after a program's name are the client's version.
    bool fCall(const std::string& strProgram, std::vector<unsigned char>& block);

    // A file name the host takes: 1 to 31 characters, no "/", "\", control character, and
    // neither "." nor "..".
    static bool fValidFileName(const std::string& strName);
    // The application folder below the root; empty when a component is "." or "..", holds a
    // control character or "\", or the folder is empty.
    std::string ApplicationFolder(const std::string& strApplDir) const;

private:
    // The application folder of a request; the first use in the conversation removes the
    // leftover temporaries of writers that are gone.
    std::string UsedFolder(const std::string& strApplDir);
    void Transfer(std::vector<unsigned char>& block);
    void Make(std::vector<unsigned char>& block);
    void Schema(std::vector<unsigned char>& block);
    void Retrieve(std::vector<unsigned char>& block);
    // Runs the argument vector with its output into the file; its exit code, -1 when it
    // could not start.
    static int iRun(const std::vector<std::string>& args, const std::string& strOutput);

    std::string m_strRoot;
    std::string m_strRuntime;
    std::string m_strOdbcDriver;
    std::set<std::string> m_swept;
    // The file being received: its place, its lines so far.
    bool m_fOpen = false;
    std::string m_strTarget;
    std::vector<std::string> m_lines;
    size_t m_nBytes = 0;
};
