// The session bus as the automation server sees it: one connection, well-known names owned
// and released, a tree of objects under one root path whose calls reach a handler, and the
// peers whose leaving the handler wants to hear of. Qt DBus stays inside.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A value of a call or a reply, in the bus types the server uses: "i", "d", "s", "o", "ai",
// "as" and "av" (a list of values, each sent as a variant).
struct RyBusValue {
    std::string strType = "i";
    int32_t i = 0;
    double d = 0;
    std::u16string str; // "s" and "o"
    std::vector<int32_t> ai;
    std::vector<std::u16string> as;
    std::vector<RyBusValue> av;

    static RyBusValue Int(int32_t iValue);
    static RyBusValue Double(double dValue);
    static RyBusValue Text(std::u16string strValue);
    static RyBusValue Path(const std::string& strPath);
    static RyBusValue Ints(std::vector<int32_t> aiValues);
    static RyBusValue Values(std::vector<RyBusValue> avValues);
};

// One method call on an object under the root.
struct RyBusCall {
    std::string strPath;
    std::string strInterface;
    std::string strMember;
    std::string strSignature; // of the arguments
    std::string strSender;    // the caller's unique name
    std::vector<RyBusValue> args;
};

// What the handler makes of a call: a reply with values, or one of the bus's errors. For
// Failed the reply's one value is the error's text.
enum class RyBusAnswer { Reply, UnknownObject, UnknownInterface, UnknownMethod, InvalidArgs, AccessDenied, Failed };

class RyBusHandler {
public:
    virtual ~RyBusHandler() = default;
    // The whole introspection document of an object for the caller (strSender, its unique
    // name); UnknownObject when there is none at the path, AccessDenied when the caller may
    // not see it.
    virtual RyBusAnswer Introspect(const std::string& strPath, const std::string& strSender, std::string& strXml) = 0;
    // Introspection calls never come here.
    virtual RyBusAnswer Call(const RyBusCall& call, std::vector<RyBusValue>& reply) = 0;
    // A peer this handler watches has left the bus.
    virtual void PeerGone(const std::string& strPeer) = 0;
};

class RyBusServer {
public:
    explicit RyBusServer(RyBusHandler* pHandler);
    ~RyBusServer();
    RyBusServer(const RyBusServer&) = delete;
    RyBusServer& operator=(const RyBusServer&) = delete;

    // Connects to the user's session bus and serves the root path and every path below it;
    // false when there is no session bus or the path is taken.
    bool fStart(const std::string& strRoot);
    void Stop();
    bool fIsStarted() const;
    // Owns a well-known name, never queued behind another owner; false when it is taken.
    bool fOwnName(const std::string& strName);
    void ReleaseName(const std::string& strName);
    // The handler hears once when the peer leaves.
    void WatchPeer(const std::string& strPeer);
    void UnwatchPeer(const std::string& strPeer);
    // The unix user id of a peer, as the bus daemon knows it; false when the daemon cannot
    // tell (the peer has left, or it connected without a user id).
    bool fPeerUid(const std::string& strPeer, uint32_t& uid) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};

// The text of a bus error a failed call gets, for the answers other than a reply.
const char* RyBusErrorName(RyBusAnswer answer);
